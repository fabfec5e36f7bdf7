/*
 * Builds three lists from shared row factories: the full network page, and smaller lists for TUN
 * and for the system proxy alone. The factories make new widgets on every call, as a widget can
 * have just one parent. The lists stay in step through the providers the rows are bound to, not
 * through shared rows. The values are split over two stores, the network settings and the TUN
 * section of the core patch.
 */
#include "pages/settings/network_settings_list.h"

#include <algorithm>

#include "controls/settings_section.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/settings/member_text.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/settings_rows.h"
#include "pages/settings/settings_validators.h"
#include "pages/settings/whole_number.h"

namespace {

constexpr int guardMinimum = 5;
constexpr int guardMaximum = 600;
const QString kGuardReset = QStringLiteral("30");

// Edits the guard's interval in seconds and shows the row only while the guard is switched on.
ListItem* guardIntervalRow(SettingsRows& rows) {
  const AppMessages m = appMessages();
  const UiText title = &AppMessages::proxyGuardInterval;
  SettingsRows::Input<int> input;
  input.toText = [](const int& seconds) { return QString::number(seconds); };
  input.fromText = [](const QString& text) {
    const std::optional<WholeNumber> number = WholeNumber::parse(text);
    // Text that is no whole number, or a number without a value, counts as the minimum.
    const int seconds = number && number->value ? *number->value : guardMinimum;
    // Keeps the stored interval within 5 to 600 whatever the text: "3" gives 5, "30" stays 30 and
    // "900" gives 600.
    return std::clamp(seconds, guardMinimum, guardMaximum);
  };
  input.subtitle = [](const int& seconds) -> std::optional<QString> {
    return QString::number(seconds) + u' ' + appMessages().seconds();
  };
  input.suffix = m.seconds();
  input.validator = settings_validators::guardInterval(title);
  input.resetValue = kGuardReset;
  ListItem* row = rows.inputRow(SettingsRows::text(title), networkSettingProvider,
                                field(&NetworkProps::proxyGuardDuration), input);
  row->setObjectName(QStringLiteral("guardIntervalRow"));
  // The row is hidden and not removed, so it keeps its place in the section, and the stored
  // interval is still there when the guard is turned on again.
  SettingsRows::watch<StateProvider<NetworkProps>, bool>(
      rows.context().container, networkSettingProvider, row,
      [](const NetworkProps& network) { return network.enableProxyGuard; },
      [row](const bool& shown) { row->setVisible(shown); });
  return row;
}

ListItem* systemProxyRow(SettingsRows& rows) {
  return rows.switchRow(
      SettingsRows::text(&AppMessages::systemProxy, &AppMessages::systemProxyDesc),
      networkSettingProvider, field(&NetworkProps::systemProxy));
}

ListItem* bypassDomainRow(SettingsRows& rows) {
  return rows.listRow(
      SettingsRows::text(&AppMessages::bypassDomain, &AppMessages::bypassDomainDesc),
      networkSettingProvider, field(&NetworkProps::bypassDomain), false);
}

// TUN, the automatic system DNS and the stack.
QList<QWidget*> tunRows(SettingsRows& rows) {
  // The middle switch belongs to the network settings although it sits between two fields of the
  // core patch, so it needs the other provider and a plain `field` lens.
  return {
      rows.switchRow(SettingsRows::text(&AppMessages::tun, &AppMessages::tunDesc),
                     patchClashConfigProvider, tunField(&Tun::enable)),
      rows.switchRow(SettingsRows::text(&AppMessages::autoSetSystemDns), networkSettingProvider,
                     field(&NetworkProps::autoSetSystemDns)),
      rows.optionsRow(SettingsRows::text(&AppMessages::stackMode), patchClashConfigProvider,
                      tunField(&Tun::stack), {TunStack::gvisor, TunStack::system, TunStack::mixed},
                      memberText<TunStack>),
  };
}

}  // namespace

QWidget* networkSettingsList(PageContext& context) {
  SettingsRows rows(context);
  // The interval row directly follows the switch that shows and hides it.
  QList<QWidget*> system{
      systemProxyRow(rows),
      rows.switchRow(SettingsRows::text(&AppMessages::proxyGuard, &AppMessages::proxyGuardDesc),
                     networkSettingProvider, field(&NetworkProps::enableProxyGuard)),
      guardIntervalRow(rows),
      bypassDomainRow(rows),
  };
  return paddedListView(buildSection(system, &AppMessages::system) +
                        buildSection(tunRows(rows), &AppMessages::options));
}

QWidget* tunFeatureList(PageContext& context) {
  SettingsRows rows(context);
  // The section has no heading here, unlike the same rows on the network page.
  return paddedListView(buildSection(tunRows(rows)));
}

QWidget* systemProxyFeatureList(PageContext& context) {
  SettingsRows rows(context);
  return paddedListView(buildSection({systemProxyRow(rows), bypassDomainRow(rows)}));
}
