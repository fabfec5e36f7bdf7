#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "pages/support/info_card_delegate.h"
#include "pages/support/invite_page.h"
#include "pages/support/invite_qr_dialog.h"
#include "pages/support/link_tile_grid.h"
#include "pages/support/more_page.h"
#include "pages/support/tickets_page.h"
#include "pages/support/traffic_log_page.h"
#include "pages/support/traffic_log_page_state.h"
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

  void show(QWidget* page) {
    page->setParent(area);
    page->resize(area->size());
    page->show();
  }

  // Writes the widget's picture to $QUORVANE_SCREENSHOTS/<name> when that is set.
  void screenshot(QWidget* widget, const char* name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) widget->grab().save(QDir(folder).filePath(QString::fromUtf8(name)));
  }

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

  loadRemoteConfig();
  auto* more = new MorePage(
      services(), [](const QUrl&) { return true; }, timing());
  show(more);
  ASSERT_TRUE(waitUntil([&] { return more->state().linksConfig().has_value(); }));
  spinFor(50ms);
  const QList<LinkTileGrid*> grids = more->findChildren<LinkTileGrid*>();
  ASSERT_EQ(grids.size(), 1);
  for (const auto& [width, columns] : {std::pair{380, 3}, {381, 4}, {700, 5}}) {
    grids[0]->resize(width, 200);
    EXPECT_EQ(grids[0]->columnCount(), columns) << width;
  }
  screenshot(more, "more-page.png");
}

TEST_F(SupportPages, QrImageGoesThroughTheSaveDialog) {
  QTemporaryDir dir;
  QString suggested;
  const QString target = dir.filePath(QStringLiteral("qr.png"));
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
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("Save")) save = button;
  ASSERT_TRUE(save);
  save->click();
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(target); }));
  EXPECT_EQ(suggested, QStringLiteral("invite_code_DEMO2024.png"));
  const QImage image(target);
  EXPECT_EQ(image.size(), QSize(232, 232));
}

}  // namespace
