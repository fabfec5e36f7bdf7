// A group of 10,000 proxies in its grid, offscreen: the time to paint the visible cards per
// scroll step, and the longest UI-thread slice while 1,000 delay results arrive one by one and
// while the group list is replaced by one with one proxy changed.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>
#include <vector>

#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/grid_scroll_positions.h"
#include "pages/proxy/proxy_grid_view.h"
#include "pages/proxy/proxy_group_tab_view.h"
#include "slice_report.h"
#include "state/provider_container.h"

namespace {

constexpr int kNodes = 10000;
constexpr int kDelays = 1000;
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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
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

  const QString url = container.read(realTestUrlProvider(std::nullopt));
  std::vector<qint64> delays;
  for (int i = 0; i < kDelays; ++i) {
    timer.start();
    container.notifier(delayDataSourceProvider)
        .updateDelay(Delay{group.all.at(i).name, url, 40 + i % 700});
    QCoreApplication::processEvents();
    delays.push_back(timer.nsecsElapsed());
  }
  reportSlices("one delay result (store, model, repaint)", delays);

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
  return 0;
}
