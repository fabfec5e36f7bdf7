/*
 * Checks how the text of a customer service setting picks a chat service and its parameters. A
 * table of settings runs through one parser, and each result is compared by target and by message.
 */
#include "pages/support/customer_service_setting.h"

#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"

namespace {

class CustomerServiceSettingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    loadMessages(AppLocale{QStringLiteral("en"), std::nullopt, std::nullopt});
  }
};

TEST_F(CustomerServiceSettingTest, PrefixDispatch) {
  // A row expects either a target with an empty message or no target with a reason.
  struct Case {
    std::optional<QString> setting;
    std::optional<ChatTarget> target;
    QString message;
  };
  const QList<Case> cases{
      {std::nullopt, std::nullopt, QStringLiteral("No found subscription")},
      {QString(), std::nullopt, QStringLiteral("No found subscription")},
      {QStringLiteral("CHATWOOT://Host/Tok"),
       ChatwootTarget{QStringLiteral("https://Host"), QStringLiteral("Tok")},
       {}},
      {QStringLiteral("chatwoot://Host"), std::nullopt,
       QStringLiteral("Chatwoot configuration format error")},
      {QStringLiteral("chatwoot://Host/"),
       ChatwootTarget{QStringLiteral("https://Host"), QString()},
       {}},
      {QStringLiteral("chatwoot://Host/a/b"),
       ChatwootTarget{QStringLiteral("https://Host"), QStringLiteral("a/b")},
       {}},
      {QStringLiteral("chatwoot://http:/h/t"),
       ChatwootTarget{QStringLiteral("http:"), QStringLiteral("h/t")},
       {}},
      {QStringLiteral("chatwoot://https-host/t"),
       ChatwootTarget{QStringLiteral("https-host"), QStringLiteral("t")},
       {}},
      {QStringLiteral("salesmartly://"), std::nullopt,
       QStringLiteral("Salesmartly configuration format error")},
      {QStringLiteral("salesmartly://x"), SalesmartlyTarget{QStringLiteral("x")}, {}},
      {QStringLiteral("SalesMartly:///x"), SalesmartlyTarget{QStringLiteral("/x")}, {}},
      {QStringLiteral(" chatwoot://Host/Tok"),
       CrispTarget{QStringLiteral(" chatwoot://Host/Tok")},
       {}},
      {QStringLiteral("site-\"id\""), CrispTarget{QStringLiteral("site-\"id\"")}, {}},
  };
  for (const auto& c : cases) {
    const auto result = CustomerServiceSetting::of(c.setting);
    // Keeps a missing setting apart from an empty one in failure output.
    const std::string label = c.setting.value_or(QStringLiteral("<none>")).toStdString();
    EXPECT_EQ(result.target, c.target) << label;
    EXPECT_EQ(result.message, c.message) << label;
  }
}

}  // namespace
