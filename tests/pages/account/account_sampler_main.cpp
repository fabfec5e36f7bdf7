// Renders the account page's three cards for a demo subscription: account_sampler <out.png>
#include <QApplication>
#include <QDateTime>
#include <QVBoxLayout>

#include "controls/page_title_bar.h"
#include "controls/theme.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"
#include "pages/account/account_menu_card.h"
#include "pages/account/logout_card.h"
#include "pages/account/subscription_card.h"
#include "panel/account_badges.h"

// Exits with 0 when the picture was saved, 1 when saving failed and 2 when the argument count is
// wrong. Messages and theme are set before the first widget is built.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  loadMessages(*parseLocale(QStringLiteral("en")));
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
  // One moment serves both the expiry date and the card, so the 40 days left do not depend on how
  // long the building takes.
  const QDateTime now = QDateTime::currentDateTime();
  AccountPageState state;
  state.userInfo = UserInfo{QStringLiteral("demo@quorvane.test"), 1250, 1250};
  SubscribeInfo info;
  info.expiredAt = now.addDays(40).toSecsSinceEpoch();
  // LL makes the product 64-bit: 78 × 1073741824 is 83751862272, far past a 32-bit int.
  info.d = 78LL * 1073741824;
  info.transferEnable = 100LL * 1073741824;
  info.plan = {3, QStringLiteral("Pro"), std::nullopt};
  info.resetDay = 12;
  info.deviceLimit = 3;
  info.aliveIp = 1;
  state.subscribeInfo = info;
  state.isLoading = false;
  state.showFullEmail = false;
  // Declared before the window, so it still exists when the window and its cards are destroyed.
  AccountBadges badges;
  badges.setUnpaidOrderCount(2);
  badges.setHasRepliedTicket(true);
  QWidget window;
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageTitleBar(&AppMessages::my, false, &window));
  auto* cards = new QVBoxLayout;
  cards->setContentsMargins(16, 8, 16, 16);
  cards->setSpacing(16);
  cards->addWidget(new SubscriptionCard(state, now, &window));
  cards->addWidget(new AccountMenuCard(
      {std::nullopt, state.userInfo, QStringLiteral("¥"), false, {}}, badges, &window));
  cards->addWidget(new LogoutCard(&window));
  cards->addStretch();
  layout->addLayout(cards);
  // The height comes from the size hint, so all cards must be in the layout by now.
  window.resize(420, window.sizeHint().height());
  window.show();
  // Lets pending layout and paint events run before the window is grabbed.
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
