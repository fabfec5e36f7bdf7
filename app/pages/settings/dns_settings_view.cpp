#include "pages/settings/dns_settings_view.h"

#include <QPointer>

#include "controls/overlay_host.h"
#include "controls/settings_section.h"
#include "controls/tip_dialog.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/settings/member_text.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/settings_rows.h"
#include "pages/settings/settings_validators.h"

namespace {

const QString kIpv6 = QStringLiteral("IPv6");
const QString kPreferH3 = QStringLiteral("PreferH3");
const QString kGeoip = QStringLiteral("Geoip");
const QString kGeosite = QStringLiteral("Geosite");

// A text field of the DNS section: shown as its value, never empty.
ListItem* textRow(SettingsRows& rows, const QString& title,
                  const FieldLens<ClashConfig, QString>& lens) {
  SettingsRows::Input<QString> input;
  input.toText = [](const QString& text) { return text; };
  input.fromText = [](const QString& text) { return text; };
  input.subtitle = [](const QString& text) -> std::optional<QString> { return text; };
  input.validator = settings_validators::notEmpty(title);
  return rows.inputRow(SettingsRows::text(title), patchClashConfigProvider, lens, input);
}

QList<QWidget*> optionsSection(SettingsRows& rows) {
  const AppMessages m = appMessages();
  const auto toggle = [&](const QString& title, const std::optional<QString>& description,
                          bool Dns::*member) -> QWidget* {
    return rows.switchRow(SettingsRows::text(title, description), patchClashConfigProvider,
                          dnsField(member));
  };
  const auto list = [&](const QString& title, const std::optional<QString>& description,
                        QList<QString> Dns::*member, bool fullPage) -> QWidget* {
    return rows.listRow(SettingsRows::text(title, description), patchClashConfigProvider,
                        dnsField(member), fullPage);
  };
  return {
      toggle(m.status(), m.statusDesc(), &Dns::enable),
      textRow(rows, m.listen(), dnsField(&Dns::listen)),
      toggle(m.useHosts(), std::nullopt, &Dns::useHosts),
      toggle(m.useSystemHosts(), std::nullopt, &Dns::useSystemHosts),
      toggle(kIpv6, std::nullopt, &Dns::ipv6),
      toggle(m.respectRules(), m.respectRulesDesc(), &Dns::respectRules),
      toggle(kPreferH3, m.preferH3Desc(), &Dns::preferH3),
      rows.optionsRow(SettingsRows::text(m.dnsMode()), patchClashConfigProvider,
                      dnsField(&Dns::enhancedMode),
                      {DnsMode::normal, DnsMode::fakeIp, DnsMode::redirHost, DnsMode::hosts},
                      memberText<DnsMode>),
      textRow(rows, m.fakeipRange(), dnsField(&Dns::fakeIpRange)),
      list(m.fakeipFilter(), std::nullopt, &Dns::fakeIpFilter, true),
      list(m.defaultNameserver(), m.defaultNameserverDesc(), &Dns::defaultNameserver, false),
      rows.mapRow(SettingsRows::text(m.nameserverPolicy(), m.nameserverPolicyDesc()),
                  patchClashConfigProvider, dnsField(&Dns::nameserverPolicy)),
      list(m.nameserver(), m.nameserverDesc(), &Dns::nameserver, false),
      list(m.fallback(), m.fallbackDesc(), &Dns::fallback, false),
      list(m.proxyNameserver(), m.proxyNameserverDesc(), &Dns::proxyServerNameserver, false),
  };
}

QList<QWidget*> fallbackFilterSection(SettingsRows& rows) {
  const AppMessages m = appMessages();
  const auto list = [&](const QString& title, QList<QString> FallbackFilter::*member,
                        bool fullPage) -> QWidget* {
    return rows.listRow(SettingsRows::text(title), patchClashConfigProvider, fallbackField(member),
                        fullPage);
  };
  return {
      rows.switchRow(SettingsRows::text(kGeoip), patchClashConfigProvider,
                     fallbackField(&FallbackFilter::geoip)),
      textRow(rows, m.geoipCode(), fallbackField(&FallbackFilter::geoipCode)),
      list(kGeosite, &FallbackFilter::geosite, true),
      list(m.ipcidr(), &FallbackFilter::ipcidr, false),
      list(m.domain(), &FallbackFilter::domain, false),
  };
}

}  // namespace

QWidget* dnsSettingsView(PageContext& context) {
  const AppMessages m = appMessages();
  SettingsRows rows(context);
  ListItem* overrideRow =
      rows.switchRow(SettingsRows::text(m.overrideDns(), m.overrideDnsDesc()), overrideDnsProvider,
                     FieldLens<bool, bool>{[](const bool& on) { return on; },
                                           [](bool& on, const bool& value) { on = value; }});
  return paddedListView(QList<QWidget*>{overrideRow} +
                        buildSection(optionsSection(rows), m.options()) +
                        buildSection(fallbackFilterSection(rows), m.fallbackFilter()));
}

QCoro::Task<> resetDnsSettings(PageContext& context, QObject* owner) {
  const QPointer<QObject> guard(owner);
  const AppMessages m = appMessages();
  auto* dialog = new TipDialog(m.resetTip(), m.reset());
  QCoro::Task<std::optional<bool>> asking = context.overlay.showDialog<bool>(dialog, owner);
  const std::optional<bool> answer = co_await std::move(asking);
  if (!guard || answer != true) co_return;
  context.container.notifier(patchClashConfigProvider).updateNotifierState([](ClashConfig patch) {
    patch.dns = Dns{};
    return patch;
  });
}
