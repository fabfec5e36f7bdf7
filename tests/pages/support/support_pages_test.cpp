/*
 * Opens the support pages as real widgets in a window and checks what they show, request and save.
 * A page is built from the fixture's services, placed in the area and then waited on until its
 * state holds the first answer. Only after that do the tests pull, click or resize, so the first
 * load can't be mistaken for the reaction. The pages reach the fake panel through the client of
 * the base fixture, which also loads the English texts that one test uses to find a button.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_indicator.h"
#include "pages/support/info_card_delegate.h"
#include "pages/support/invite_page.h"
#include "pages/support/invite_qr_dialog.h"
#include "pages/support/link_tile_grid.h"
#include "pages/support/more_page.h"
#include "pages/support/ticket_detail_page.h"
#include "pages/support/ticket_detail_page_state.h"
#include "pages/support/tickets_page.h"
#include "pages/support/traffic_log_page.h"
#include "pages/support/traffic_log_page_state.h"
#include "pull_down.h"
#include "state/provider_container.h"
#include "support_fixture.h"

namespace {

using namespace std::chrono_literals;

// The pages shown in a window with its overlays, over the stand-in panel.
class SupportPages : public SupportPanel {
 protected:
  SupportPages() {
    window.resize(480, 760);
    area = new QWidget(&window);
    area->resize(window.size());
    overlay = std::make_unique<OverlayHost>(&window, container);
    navigator = std::make_unique<Navigator>(*overlay);
    window.show();
  }

  SupportServices services() { return {client, *overlay, *navigator, container}; }

  // Reparenting hides a widget, so show() has to come last. From here on the area owns the page,
  // and a page that a test doesn't delete goes with the window.
  void show(QWidget* page) {
    page->setParent(area);
    page->resize(area->size());
    page->show();
  }

  // Writes the widget's picture to $QUORVANE_SCREENSHOTS/<name> when that is set.
  void screenshot(QWidget* widget, const char* name) {
    // An unset or empty variable skips the picture, so ordinary runs write no files.
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) widget->grab().save(QDir(folder).filePath(QString::fromUtf8(name)));
  }

  // The order of these members matters: the overlay is built from the window and the container,
  // and the navigator from the overlay. They are destroyed in reverse, so neither loses what it
  // was built on.
  ProviderContainer container;
  QWidget window;
  QWidget* area;
  std::unique_ptr<OverlayHost> overlay;
  std::unique_ptr<Navigator> navigator;
};

TEST_F(SupportPages, TicketsPageListsTheDemoTicketAndStopsPollingWhenClosed) {
  auto* page = new TicketsPage(services(), SheetType::page, timing());
  show(page);
  ASSERT_TRUE(waitUntil([&] { return page->state().tickets().size() == 1; }));
  auto* view = page->findChild<QAbstractItemView*>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->model()->rowCount(), 1);
  EXPECT_TRUE(view->isVisible());
  spinFor(50ms);
  screenshot(page, "tickets.png");
  EXPECT_TRUE(page->state().polling());
  // The page goes while its 60 ms poll is running. The 150 ms that follow cover two periods, so a
  // timer or answer still tied to the page would show itself here.
  delete page;
  spinFor(150ms);  // no poll reaches a page that is gone
}

TEST_F(SupportPages, TrafficAndMorePagesShowTheirContent) {
  auto* traffic = new TrafficLogPage(services(), SheetType::page, timing());
  show(traffic);
  ASSERT_TRUE(waitUntil([&] { return traffic->state().logs().size() == 3; }));
  spinFor(50ms);
  screenshot(traffic, "traffic-detail.png");
  delete traffic;

  // The remote configuration is in place before the page opens, as the wait below needs the page
  // to find its links.
  loadRemoteConfig();
  auto* more = new MorePage(
      services(), [](const QUrl&) { return true; }, timing());
  show(more);
  ASSERT_TRUE(waitUntil([&] { return more->state().linksConfig().has_value(); }));
  spinFor(50ms);
  const QList<LinkTileGrid*> grids = more->findChildren<LinkTileGrid*>();
  ASSERT_EQ(grids.size(), 1);
  for (const auto& [width, columns] : {std::pair{380, 3}, {381, 4}, {700, 5}}) {
    // The count is read straight after the resize without running the event loop, so the grid has
    // to know its columns from the new width by then.
    grids[0]->resize(width, 200);
    EXPECT_EQ(grids[0]->columnCount(), columns) << width;
  }
  screenshot(more, "more-page.png");
}

// The list of the page that pulls to refresh: the one whose scroll area has the name, or the
// page's only one.
QAbstractScrollArea* pulledList(QWidget* page, const QString& name = {}) {
  for (PullToRefresh* pull : page->findChildren<PullToRefresh*>()) {
    // The pull helper is a child of the scroll area it serves, which is how the list is found. A
    // helper with another kind of parent is passed over.
    auto* area = qobject_cast<QAbstractScrollArea*>(pull->parent());
    if (area && (name.isEmpty() || area->objectName() == name)) return area;
  }
  return nullptr;
}

// Every list of the support pages reloads when the wheel pulls it down past its top; its
// indicator turns until the answer is in and then goes.
TEST_F(SupportPages, EveryListReloadsWhenTheWheelPullsItDown) {
  loadRemoteConfig();
  // Polls would ask for some of the same paths and spoil the count of requests, so they are an
  // hour apart.
  const SupportTiming noPolls = timing(1h);
  // One row for each list: how to open its page, when the first load is in, the object name of the
  // list (empty where the page has just one) and the path whose requests are counted. The casts in
  // ready rely on open in the same row making that very page type.
  const struct {
    const char* name;
    std::function<QWidget*()> open;
    std::function<bool(QWidget*)> ready;
    const char* list;
    const char* path;
  } cases[] = {
      {"tickets", [&] { return new TicketsPage(services(), SheetType::page, noPolls); },
       [](QWidget* page) { return static_cast<TicketsPage*>(page)->state().tickets().size() == 1; },
       "", "/api/v1/user/ticket/fetch"},
      {"ticket detail",
       [&] { return new TicketDetailPage(services(), 1, SheetType::page, noPolls); },
       [](QWidget* page) {
         return static_cast<TicketDetailPage*>(page)->state().ticket().has_value();
       },
       "", "/api/v1/user/ticket/fetch"},
      {"traffic", [&] { return new TrafficLogPage(services(), SheetType::page, noPolls); },
       [](QWidget* page) { return static_cast<TrafficLogPage*>(page)->state().logs().size() == 3; },
       "", "/api/v1/user/stat/getTrafficLog"},
      {"more",
       [&] {
         return new MorePage(
             services(), [](const QUrl&) { return true; }, noPolls);
       },
       [](QWidget* page) {
         return static_cast<MorePage*>(page)->state().linksConfig().has_value();
       },
       "", "/more/links.json"},
      {"invite page", [&] { return new InvitePage(services(), SheetType::page, noPolls); },
       [](QWidget* page) {
         return static_cast<InvitePage*>(page)->state().inviteData().has_value();
       },
       "inviteContent", "/api/v1/user/invite/fetch"},
      {"invitation codes", [&] { return new InvitePage(services(), SheetType::page, noPolls); },
       [](QWidget* page) {
         return static_cast<InvitePage*>(page)->state().inviteData().has_value();
       },
       "inviteCodeList", "/api/v1/user/invite/fetch"},
      {"commission records",
       [&] {
         auto* page = new InvitePage(services(), SheetType::page, noPolls);
         // The records are on the second tab, and a list on a hidden tab would never become
         // visible for the pull.
         page->findChild<QTabWidget*>(QStringLiteral("inviteTabs"))->setCurrentIndex(1);
         return page;
       },
       [](QWidget* page) {
         // The response is absent until it has loaded, so it is tested before its data is read.
         const auto& records = static_cast<InvitePage*>(page)->state().recordsResponse();
         return records && !records->data.isEmpty();
       },
       "commissionRecordList", "/api/v1/user/invite/details"},
  };
  // Tall enough that the invitation page's lists are in sight with the page at its top.
  window.resize(480, 1200);
  // No layout ties the area to the window, so it is resized by hand; show() then takes the page's
  // size from it.
  area->resize(window.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* page = c.open();
    show(page);
    // The first load must be over before the requests are counted, or it could pass for the
    // reload.
    ASSERT_TRUE(waitUntil([&] { return c.ready(page); }));
    QAbstractScrollArea* list = pulledList(page, QString::fromUtf8(c.list));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->isVisible(); }));
    spinFor(50ms);
    const int before = requestCount(c.path);
    pullDown(*list);
    // The pull has to add one request to the count taken just before it.
    EXPECT_TRUE(waitUntil([&] { return requestCount(c.path) == before + 1; }));
    RefreshIndicator* indicator = list->findChild<RefreshIndicator*>();
    // A list with no indicator left counts the same as one whose indicator is hidden.
    EXPECT_TRUE(waitUntil([&] { return !indicator || !indicator->isVisible(); }));
    // Deleted within the loop so that the next page has the area and the request count to itself.
    delete page;
  }
}

TEST_F(SupportPages, QrImageGoesThroughTheSaveDialog) {
  QTemporaryDir dir;
  QString suggested;
  const QString target = dir.filePath(QStringLiteral("qr.png"));
  // Stands in for the system's save dialog: it notes the suggested name and answers with a path in
  // the temporary folder. The name is taken by value because a coroutine keeps its own copy of
  // such a parameter, while a reference could dangle once it is suspended.
  SaveFileChooser chooser = [&](QString name, QString) -> QCoro::Task<std::optional<QString>> {
    suggested = name;
    const std::optional<QString> chosen = target;
    co_return chosen;
  };
  loadRemoteConfig();
  auto* page = new InvitePage(services(), SheetType::page, timing(), chooser);
  show(page);
  ASSERT_TRUE(waitUntil([&] { return page->state().inviteData().has_value(); }));
  spinFor(50ms);
  screenshot(page, "invite-page.png");
  auto* dialog = new InviteQrDialog(page->state(), QStringLiteral("DEMO2024"));
  overlay->openDialog(dialog, page);
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  screenshot(dialog, "invite-qr.png");
  QPushButton* save = nullptr;
  // The button is found by its English label, so a changed translation fails the assertion below
  // rather than the click.
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("Save")) save = button;
  ASSERT_TRUE(save);
  save->click();
  // The save runs as a task after the click, so the file is waited for.
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(target); }));
  EXPECT_EQ(suggested, QStringLiteral("invite_code_DEMO2024.png"));
  const QImage image(target);
  // The size is read back from the written file; one that can't be decoded would load as an empty
  // image and fail here.
  EXPECT_EQ(image.size(), QSize(232, 232));
}

}  // namespace
