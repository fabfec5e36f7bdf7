// A group of 10,000 proxies in its grid, offscreen: the time to paint the visible cards per
// scroll step, the longest UI-thread slice while 1,000 delay results arrive one by one (for
// cards on screen and off it) and while the group list is replaced by one with one proxy
// changed, and the longest UI-thread slice (one frame's work) while each kind of motion runs
// over the grid.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/stack_slide.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/grid_scroll_positions.h"
#include "pages/proxy/proxy_grid_view.h"
#include "pages/proxy/proxy_group_tab_view.h"
#include "slice_report.h"
#include "state/provider_container.h"
#include "ui_thread_load.h"

namespace {

constexpr int kNodes = 10000;
constexpr int kDelays = 1000;
// Fewer than the grid shows at the top at 900 x 760.
constexpr int kVisibleCards = 16;
constexpr int kFrames = 300;

Group bigGroup() {
  Group group;
  group.name = QStringLiteral("Proxy");
  group.hidden = false;
  for (int i = 0; i < kNodes; ++i)
    group.all.append(Proxy{
        QStringLiteral("🇯🇵 Tokyo relay %1 · premium line").arg(i), QStringLiteral("Trojan"), {}});
  return group;
}

// Times the start of a motion (its pictures taken), then the longest slice of UI-thread work
// between two heartbeats while it plays (one frame's work), then lets it settle: the frame after
// its end is the page's own.
void timeMotion(const char* what, int durationMs, const std::function<void()>& step) {
  QElapsedTimer start;
  start.start();
  step();
  const double startMs = double(start.nsecsElapsed()) / 1e6;
  {
    UiThreadLoad load(true);
    spinEventLoop(std::chrono::milliseconds(durationMs - 20));
    std::printf("%-40s start %7.3f ms  longest frame %7.3f ms  (cpu %7.3f ms)\n", what, startMs,
                load.longestGapMs(), load.longestCpuSliceMs());
  }
  spinEventLoop(std::chrono::milliseconds(300));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  loadMessages(*parseLocale(QStringLiteral("en")));
  ProviderContainer container;
  const Group group = bigGroup();
  container.notifier(groupsProvider).setState({group});
  ProxyGroupTabView view(container, group, Mode::rule,
                         GridScrollPositions::keyFor(std::nullopt, group.name));
  view.resize(900, 760);
  view.setCardStyle(2, ProxyCardType::expand, ProxyCardMetrics::of(view.font()));
  view.show();
  QCoreApplication::processEvents();
  ProxyGridView* grid = view.grid();
  QScrollBar* bar = grid->verticalScrollBar();
  std::printf("grid: %d cards, content height %d px, viewport %dx%d\n", kNodes,
              grid->contentHeight(), grid->viewport()->width(), grid->viewport()->height());

  QElapsedTimer timer;
  std::vector<qint64> frames;
  for (int frame = 0; frame < kFrames; ++frame) {
    bar->setValue(frame * 37 * 7);
    timer.start();
    grid->viewport()->repaint();
    frames.push_back(timer.nsecsElapsed());
  }
  reportSlices("paint of the visible cards per scroll frame", frames);

  // Results for the cards on screen, then for cards off it, each in a turn of its own.
  const QString url = container.read(realTestUrlProvider(std::nullopt));
  const auto timeDelays = [&](const char* what, int firstCard, int cards) {
    std::vector<qint64> delays;
    for (int i = 0; i < kDelays; ++i) {
      timer.start();
      container.notifier(delayDataSourceProvider)
          .updateDelay(Delay{group.all.at(firstCard + i % cards).name, url, 40 + i % 700});
      QCoreApplication::processEvents();
      delays.push_back(timer.nsecsElapsed());
    }
    reportSlices(what, delays);
    std::printf("%-44s %.1f ms of UI time for %d results\n", "",
                double(std::accumulate(delays.begin(), delays.end(), qint64(0))) / 1e6, kDelays);
  };
  bar->setValue(0);
  QCoreApplication::processEvents();
  timeDelays("one delay result on screen (store, repaint)", 0, kVisibleCards);
  timeDelays("one delay result off screen", kNodes - kDelays, kDelays);

  std::vector<qint64> replaces;
  for (int round = 0; round < 20; ++round) {
    Group next = group;
    next.all[round * 17].type = QStringLiteral("Hysteria2");
    timer.start();
    container.notifier(groupsProvider).setState({next});
    view.setGroup(next, Mode::rule);
    QCoreApplication::processEvents();
    replaces.push_back(timer.nsecsElapsed());
  }
  reportSlices("group list replaced, one proxy changed", replaces);

  // The grid as one page of the home stack, with the window's overlays above it.
  container.notifier(viewSizeProvider).setState(Size{420, 760});
  QWidget window;
  window.resize(420, 760);
  auto* stack = new QStackedWidget(&window);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(stack);
  auto* other = new QLabel(QStringLiteral("Profile"));
  stack->addWidget(&view);
  stack->addWidget(other);
  OverlayHost overlays(&window, container);
  Navigator navigator(overlays);
  auto* slide = new StackSlide(stack);
  auto* row = new QLabel(QStringLiteral("Open"), &view);
  row->setGeometry(0, 300, 420, 56);
  window.show();
  spinEventLoop(std::chrono::milliseconds(200));

  timeMotion("page switch slides in", 300, [&] { slide->show(other, true, true); });
  timeMotion("page switch slides back to the grid", 300, [&] { slide->show(&view, true, false); });
  timeMotion("dialog fades and grows in", 150, [&] {
    auto shown = overlays.openDialog(new QLabel(QStringLiteral("Notice")), &view);
  });
  timeMotion("dialog fades out", 75, [&] { navigator.pop(); });
  timeMotion("page slides in over the grid", 300,
             [&] { auto shown = navigator.pushPage(new QLabel(QStringLiteral("Page")), &view); });
  timeMotion("page slides out", 300, [&] { navigator.pop(); });
  timeMotion("row grows into its page", 300, [&] {
    auto shown = navigator.pushPage(new QLabel(QStringLiteral("Page")), &view, row);
  });
  timeMotion("page shrinks back into its row", 300, [&] { navigator.pop(); });
  // The view belongs to this function, not to the window.
  stack->removeWidget(&view);
  view.setParent(nullptr);
  return 0;
}
