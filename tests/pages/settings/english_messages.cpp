#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"

namespace {

// The pages show their texts in English unless a test chooses another language.
class EnglishMessages : public testing::Environment {
 public:
  void SetUp() override { loadMessages(*parseLocale(QStringLiteral("en"))); }
};

const testing::Environment* const englishMessages =
    testing::AddGlobalTestEnvironment(new EnglishMessages);

}  // namespace
