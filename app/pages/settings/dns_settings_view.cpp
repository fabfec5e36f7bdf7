/*
 * Builds the DNS page's content and resets the DNS section. The rows below the override switch
 * read and write the core patch through lenses that reach into its DNS section or into the
 * fallback filter nested there. The override switch is separate: it has a provider of its own, and
 * neither the other rows nor the reset touch it. The reset replaces the whole section in one
 * update of the same provider the rows are bound to.
 */
#include "pages/settings/dns_settings_view.h"

#include <QPointer>

#include "controls/overlay_host.h"
#include "controls/settings_section.h"
#include "controls/tip_dialog.h"
#include "model/settings_providers.h"
#include "pages/settings/member_text.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/settings_rows.h"
#include "pages/settings/settings_validators.h"

namespace {

// Fixed texts stay the same in every language; the other titles are catalogue members and are
// translated.
const UiText kIpv6 = UiText::fixed(QStringLiteral("IPv6"));
const UiText kPreferH3 = UiText::fixed(QStringLiteral("PreferH3"));
const UiText kGeoip = UiText::fixed(QStringLiteral("Geoip"));
const UiText kGeosite = UiText::fixed(QStringLiteral("Geosite"));

// A text field of the DNS section: shown as its value, never empty.
ListItem* textRow(SettingsRows& rows, UiText title, const FieldLens<ClashConfig, QString>& lens) {
  // The stored value and the edited text are the same string, so both conversions return their
  // argument. The title also goes to the validator along with being the row's label.
  SettingsRows::Input<QString> input;
  input.toText = [](const QString& text) { return text; };
  input.fromText = [](const QString& text) { return text; };
  input.subtitle = [](const QString& text) -> std::optional<QString> { return text; };
  input.validator = settings_validators::notEmpty(title);
  // Taking the lens from the caller lets one helper serve fields at two depths, such as `listen`
  // in the DNS section and `geoipCode` in the fallback filter.
  return rows.inputRow(SettingsRows::text(title), patchClashConfigProvider, lens, input);
}

// Makes the rows for the DNS section's own fields, in display order. The helpers bind the member
// to the right depth with `dnsField`, so adding a boolean or list setting takes one line in the
// list.
QList<QWidget*> optionsSection(SettingsRows& rows) {
  const auto toggle = [&](UiText title, UiText description, bool Dns::*member) -> QWidget* {
    return rows.switchRow(SettingsRows::text(title, description), patchClashConfigProvider,
                          dnsField(member));
  };
  // `fullPage` is chosen per field and passed on to the list row: true for the fake IP filter,
  // false for the name server lists.
  const auto list = [&](UiText title, UiText description, QList<QString> Dns::*member,
                        bool fullPage) -> QWidget* {
    return rows.listRow(SettingsRows::text(title, description), patchClashConfigProvider,
                        dnsField(member), fullPage);
  };
  return {
      toggle(&AppMessages::status, &AppMessages::statusDesc, &Dns::enable),
      textRow(rows, &AppMessages::listen, dnsField(&Dns::listen)),
      toggle(&AppMessages::useHosts, {}, &Dns::useHosts),
      toggle(&AppMessages::useSystemHosts, {}, &Dns::useSystemHosts),
      toggle(kIpv6, {}, &Dns::ipv6),
      toggle(&AppMessages::respectRules, &AppMessages::respectRulesDesc, &Dns::respectRules),
      toggle(kPreferH3, &AppMessages::preferH3Desc, &Dns::preferH3),
      rows.optionsRow(SettingsRows::text(&AppMessages::dnsMode), patchClashConfigProvider,
                      dnsField(&Dns::enhancedMode),
                      {DnsMode::normal, DnsMode::fakeIp, DnsMode::redirHost, DnsMode::hosts},
                      memberText<DnsMode>),
      textRow(rows, &AppMessages::fakeipRange, dnsField(&Dns::fakeIpRange)),
      list(&AppMessages::fakeipFilter, {}, &Dns::fakeIpFilter, true),
      list(&AppMessages::defaultNameserver, &AppMessages::defaultNameserverDesc,
           &Dns::defaultNameserver, false),
      rows.mapRow(
          SettingsRows::text(&AppMessages::nameserverPolicy, &AppMessages::nameserverPolicyDesc),
          patchClashConfigProvider, dnsField(&Dns::nameserverPolicy)),
      list(&AppMessages::nameserver, &AppMessages::nameserverDesc, &Dns::nameserver, false),
      list(&AppMessages::fallback, &AppMessages::fallbackDesc, &Dns::fallback, false),
      list(&AppMessages::proxyNameserver, &AppMessages::proxyNameserverDesc,
           &Dns::proxyServerNameserver, false),
  };
}

// Same pattern as `optionsSection`, one level deeper: `fallbackField` reaches
// `patch.dns.fallbackFilter`, so a write leaves the rest of the DNS section as it was.
QList<QWidget*> fallbackFilterSection(SettingsRows& rows) {
  const auto list = [&](UiText title, QList<QString> FallbackFilter::*member,
                        bool fullPage) -> QWidget* {
    return rows.listRow(SettingsRows::text(title), patchClashConfigProvider, fallbackField(member),
                        fullPage);
  };
  return {
      rows.switchRow(SettingsRows::text(kGeoip), patchClashConfigProvider,
                     fallbackField(&FallbackFilter::geoip)),
      textRow(rows, &AppMessages::geoipCode, fallbackField(&FallbackFilter::geoipCode)),
      list(kGeosite, &FallbackFilter::geosite, true),
      list(&AppMessages::ipcidr, &FallbackFilter::ipcidr, false),
      list(&AppMessages::domain, &FallbackFilter::domain, false),
  };
}

}  // namespace

QWidget* dnsSettingsView(PageContext& context) {
  SettingsRows rows(context);
  // This provider's state is the bool itself and not a record, so there is no member to point at.
  // The lens hands out the whole state and replaces the whole state.
  ListItem* overrideRow =
      rows.switchRow(SettingsRows::text(&AppMessages::overrideDns, &AppMessages::overrideDnsDesc),
                     overrideDnsProvider,
                     FieldLens<bool, bool>{[](const bool& on) { return on; },
                                           [](bool& on, const bool& value) { on = value; }});
  // The concatenation fixes the order on the page: the override switch without a heading, then the
  // two headed sections.
  return paddedListView(QList<QWidget*>{overrideRow} +
                        buildSection(optionsSection(rows), &AppMessages::options) +
                        buildSection(fallbackFilterSection(rows), &AppMessages::fallbackFilter));
}

QCoro::Task<> resetDnsSettings(PageContext& context, QObject* owner) {
  // Guards against the owner being destroyed while the question is open; a confirmation that
  // arrives after that changes nothing.
  const QPointer<QObject> guard(owner);
  auto* dialog = new TipDialog(&AppMessages::resetTip, &AppMessages::reset);
  QCoro::Task<std::optional<bool>> asking = context.overlay.showDialog<bool>(dialog, owner);
  const std::optional<bool> answer = co_await std::move(asking);
  // Stops both on a declined question and on one closed without an answer, since an empty optional
  // also differs from `true`.
  if (!guard || answer != true) co_return;
  // The change is made to the patch handed in at this moment, after the wait, so no copy from
  // before the dialog is written back.
  context.container.notifier(patchClashConfigProvider).updateNotifierState([](ClashConfig patch) {
    // The fallback filter is a member of the DNS section, so it returns to its defaults too.
    patch.dns = Dns{};
    return patch;
  });
}
