/*
 * Builds the window, overlay, navigator and page context that page tests run in. A test then
 * places its page in the area through show. Groups are put straight into the provider container,
 * without asking a core.
 */
#include "proxy_pages_fixture.h"

#include <QVBoxLayout>

ProxyPagesTest::ProxyPagesTest()
    : area(new QWidget(&window)),
      overlay(std::make_unique<OverlayHost>(&window, container)),
      navigator(std::make_unique<Navigator>(*overlay)),
      context{container, controller, *client,     *navigator, *overlay, routes, shell,  panel,
              session,   signIn,     accountData, runtime,    routes,   routes, routes, routes} {
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  new QVBoxLayout(area);
  area->layout()->setContentsMargins(0, 0, 0, 0);
  window.resize(900, 700);
  window.show();
}

ProxyPagesTest::~ProxyPagesTest() {
  // The navigator was built over the overlay, so it goes first, and both go while the window still
  // exists.
  navigator.reset();
  overlay.reset();
}

void ProxyPagesTest::show(QWidget* page) {
  // The layout reparents the page to the area, so the window owns it and tests need no delete.
  area->layout()->addWidget(page);
  page->show();
  QCoreApplication::processEvents();
}

void ProxyPagesTest::setGroups(const QList<Group>& groups) {
  container.notifier(groupsProvider).setState(groups);
}

Group group(const QString& name, GroupType type, const QStringList& members) {
  Group made;
  made.name = name;
  made.type = type;
  made.hidden = false;
  for (const QString& member : members)
    made.all.append(Proxy{member, QStringLiteral("Shadowsocks"), {}});
  return made;
}
