/*
 * Checks how a customer service setting becomes either a page or a refusal message. Both ways in,
 * from the signed-in app and from the login screen, give an entry holding a page factory and a
 * message. The factory is called later with the kind of sheet, so a test must check it before
 * calling; a refused setting leaves it empty.
 */
#include "pages/support/customer_service_entry.h"

#include <QTemporaryDir>

#include "chat_web_fixture.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/support/chatwoot_chat_page.h"
#include "pages/support/salesmartly_chat_page.h"
#include "platform/preferences_store.h"

namespace {

class CustomerServiceEntryTest : public ChatWebTest {
 protected:
  static void SetUpTestSuite() {
    ChatWebTest::SetUpTestSuite();
    loadMessages(AppLocale{QStringLiteral("en"), std::nullopt, std::nullopt});
  }

  // The preferences are passed on from the fixture, so they have to outlive the pages built here.
  ChatPageServices services() {
    return {preferences_,
            [] { return std::nullopt; },
            {},
            [](QWidget*) { return QString(); },
            {},
            {},
            {}};
  }

  QTemporaryDir dir_;
  PreferencesStore preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
};

TEST_F(CustomerServiceEntryTest, BothEntriesOpenTheServiceTheSettingNames) {
  const QString setting = server_.url(QStringLiteral("/salesmartly")).toString();
  const UserInfo user{QStringLiteral("ann@example.com"), 0, 0};
  // The second setting has its prefix in capitals and must lead to the same kind of page.
  for (const auto& entry : {CustomerServiceEntry::open(QStringLiteral("salesmartly://") + setting,
                                                       user, std::nullopt, services()),
                            CustomerServiceEntry::openFromLogin(
                                true, QStringLiteral("SALESMARTLY://") + setting, services())}) {
    ASSERT_TRUE(entry.page);
    // The factory hands over a new widget without a parent, which the caller has to delete.
    std::unique_ptr<QWidget> page(entry.page(SheetType::page));
    EXPECT_NE(dynamic_cast<SalesmartlyChatPage*>(page.get()), nullptr);
  }
  const auto chatwoot =
      CustomerServiceEntry::openFromLogin(true, QStringLiteral("chatwoot://h/t"), services());
  std::unique_ptr<QWidget> page(chatwoot.page(SheetType::sideSheet));
  EXPECT_NE(dynamic_cast<ChatwootChatPage*>(page.get()), nullptr);
}

TEST_F(CustomerServiceEntryTest, RefusalsOpenNothing) {
  // The setting is well formed, but the flag says that the configuration has not arrived, and that
  // is enough to refuse.
  const auto loading =
      CustomerServiceEntry::openFromLogin(false, QStringLiteral("chatwoot://h/t"), services());
  EXPECT_FALSE(loading.page);
  EXPECT_EQ(loading.message, QStringLiteral("Configuration is loading, please try again later"));
  const auto broken = CustomerServiceEntry::open(QStringLiteral("chatwoot://h"), std::nullopt,
                                                 std::nullopt, services());
  EXPECT_FALSE(broken.page);
  EXPECT_EQ(broken.message, QStringLiteral("Chatwoot configuration format error"));
}

}  // namespace
