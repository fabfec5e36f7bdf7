#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"

namespace {

// The controls show their texts in English in every test.
class EnglishMessages : public testing::Environment {
 public:
  void SetUp() override { loadMessages(*parseLocale(QStringLiteral("en"))); }
};

const testing::Environment* const englishMessages =
    testing::AddGlobalTestEnvironment(new EnglishMessages);

}  // namespace
