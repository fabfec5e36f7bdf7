#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"

namespace {

// The app's texts are the English ones in every test of a program that links this (start-up
// loads the messages before any page or panel call).
class EnglishMessages : public testing::Environment {
 public:
  void SetUp() override { loadMessages(*parseLocale(QStringLiteral("en"))); }
};

const testing::Environment* const englishMessages =
    testing::AddGlobalTestEnvironment(new EnglishMessages);

}  // namespace
