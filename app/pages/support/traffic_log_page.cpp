/*
 * Shows the traffic log as a list of cards, one for each entry, and lets the user reload it. The
 * page builds its widgets, connects them to TrafficLogPageState and starts the first load. Each
 * changed() from the state runs showState(), which picks the view and makes the rows read the logs
 * again.
 */
#include "pages/support/traffic_log_page.h"

#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/support/info_card_delegate.h"
#include "pages/support/support_services.h"
#include "pages/support/traffic_log_page_state.h"

TrafficLogPage::TrafficLogPage(SupportServices context, SheetType type, SupportTiming timing,
                               QWidget* parent)
    : QWidget(parent) {
  state_ = new TrafficLogPageState(context.panel, timing, this);
  rows_ = new InfoCardRows([this] { return int(state_->logs().size()); },
                           [this](int row) { return cardOf(row); }, this);
  // The delegate's signals are not connected, so the cards only display.
  QListView* list = makeInfoCardList(rows_, new InfoCardDelegate(this));
  new PullToRefresh(*list, [this] { return state_->loadTrafficLog(); });
  body_ =
      new StatusBody(list, new EmptyStateView(&AppMessages::noTrafficRecord,
                                              new EmptyIllustration(EmptyIllustration::Kind::log)));
  refresh_ = new RefreshAction(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new AdaptiveSheetScaffold(type, body_, &AppMessages::trafficDetail, {refresh_}, this));
  // The toolbar action uses the refresh that also drives its indicator and holds it for a while;
  // pulling the list and retrying call the plain load.
  connect(refresh_, &RefreshAction::triggered, this, [this] { state_->refreshTrafficLog(); });
  connect(body_, &StatusBody::retry, this, [this] { state_->loadTrafficLog(); });
  connect(state_, &TrafficLogPageState::changed, this, &TrafficLogPage::showState);
  // Comes after the connections because the load emits changed() before its first wait.
  state_->loadTrafficLog();
}

InfoCard TrafficLogPage::cardOf(int row) const {
  const AppMessages& m = appMessages();
  const ColorScheme scheme = themeSchemeOf(*this);
  const TrafficLog& log = state_->logs().at(row);
  InfoCard card;
  card.header = formatTrafficDate(log.recordAt);
  // A rate of "1.0" appears as the label followed by ":1.0x"; the rate is text and is shown as
  // received.
  card.headerTrailing =
      m.magnification() + QStringLiteral(":") + log.serverRate + QStringLiteral("x");
  card.headerTint = QColor::fromRgba(scheme.primaryContainer);
  card.headerText = QColor::fromRgba(scheme.onPrimaryContainer);
  // The total is the plain sum, not multiplied by the rate: 1536 up and 512 down read "1.50 KB",
  // "512 B" and "2.00 KB".
  card.body = QStringLiteral("%1 %2   ·   %3 %4   ·   %5 %6")
                  .arg(m.upload(), formatTrafficBytes(log.u), m.download(),
                       formatTrafficBytes(log.d), m.total(), formatTrafficBytes(log.u + log.d));
  card.bodyLines = 2;
  return card;
}

void TrafficLogPage::showState() {
  refresh_->setRefreshing(state_->refreshing());
  // Loading comes first, then an error, so an empty list shows the empty view only after a load
  // without failure.
  if (state_->loading())
    body_->showLoading();
  else if (state_->errorText())
    body_->showError(*state_->errorText());
  else if (state_->logs().isEmpty())
    body_->showEmpty();
  else
    body_->showContent();
  rows_->reload();
}
