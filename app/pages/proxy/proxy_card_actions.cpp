/*
 * Carries out the two taps of a proxy card: choose stores the proxy through the controller and
 * passes the name it returns on to the core runtime, while measure starts a delay test without
 * waiting for its result.
 */
#include "pages/proxy/proxy_card_actions.h"

#include "core/app_controller.h"
#include "core/app_shell.h"
#include "core/core_runtime.h"
#include "core/latency_tester.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "state/provider_container.h"

namespace {

// The parameters are taken by value so that the coroutine owns them; references could dangle once
// measure has returned.
QCoro::Task<> measureWith(std::shared_ptr<const LatencyTester> tester, QString proxyName,
                          std::optional<QString> groupTestUrl) {
  co_await tester->testProxyDelay(std::move(proxyName), std::move(groupTestUrl));
}

}  // namespace

ProxyCardActions::ProxyCardActions(Services services) : services_(std::move(services)) {}

void ProxyCardActions::choose(const QString& groupName, GroupType groupType, const Proxy& proxy) {
  if (groupType != GroupType::Selector && !isCoreSelectedGroupType(groupType)) {
    services_.shell.showAppMessage(appMessages().notSelectedTip());
    return;
  }
  QString name = proxy.name;
  // Only core-selected types clear the name; in a Selector group, tapping the stored proxy sends
  // its name again.
  if (isCoreSelectedGroupType(groupType) &&
      services_.container.read(getProxyNameProvider(groupName)) == name)
    name.clear();
  const QString sent = services_.controller.selectProxyInCurrentProfile(groupName, name);
  services_.runtime.changeProxyOnCore(groupName, sent);
}

void ProxyCardActions::measure(const QString& proxyName,
                               const std::optional<QString>& groupTestUrl) {
  auto running = measureWith(services_.tester, proxyName, groupTestUrl);
}
