/*
 * Builds the rows of the core settings and ties them to the providers that hold the values. Most
 * rows take a lens on one field, so one pair of functions serves both the value shown and the
 * value written. The user agent, port and hosts rows set their subtitle or delegate themselves
 * whenever the watched value changes. Two rows write elsewhere than the core patch: the test URL
 * goes to the app settings, the appended system DNS to the network settings. Handlers keep
 * pointers to the page context or its container, so both must outlive the rows.
 */
#include "pages/settings/basic_config_page.h"

#include <memory>

#include "controls/overlay_host.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/settings/host_mask.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/port_settings_dialog.h"
#include "pages/settings/settings_icons.h"
#include "pages/settings/settings_rows.h"
#include "pages/settings/settings_validators.h"
#include "pages/settings/whole_number.h"

namespace {

const UiText kUa = UiText::fixed(QStringLiteral("UA"));
const UiText kHosts = UiText::fixed(QStringLiteral("Hosts"));
const UiText kIpv6 = UiText::fixed(QStringLiteral("IPv6"));
// Kept as text, because the input dialog's reset value is text and passes through `fromText` like
// typed input.
const QString kKeepAliveReset = QStringLiteral("30");

using OptionalText = std::optional<QString>;

// Offers only "no user agent": whatever the dialog answers clears a user agent that is set.
ListItem* userAgentRow(SettingsRows& rows) {
  // `rows` is a local of `basicConfigPage` and is gone when a handler runs, so the lambdas hold
  // the container instead.
  ProviderContainer* container = &rows.context().container;
  return rows.fieldRow<StateProvider<ClashConfig>, OptionalText>(
      SettingsRows::text(kUa, {}, settings_icons::ua), patchClashConfigProvider,
      [](const ClashConfig& patch) { return patch.globalUa; },
      [container](ListItem& row, const OptionalText& ua) {
        const auto textOf = [](const OptionalText& value) {
          return value.value_or(appMessages().defaultText());
        };
        // Passes a function instead of a finished text, so the label of an unset user agent comes
        // from the catalogue whenever the subtitle is evaluated.
        row.setSubtitle(UiText([textOf, ua] { return textOf(ua); }));
        row.setDelegate(OptionsDelegate::of<OptionalText>(
            {OptionalText()}, kUa, ua, textOf, [container](std::optional<OptionalText>) {
              SettingsRows::write(*container, patchClashConfigProvider,
                                  field(&ClashConfig::globalUa), OptionalText());
            }));
      });
}

// Edits the interval as text and stores it as an int: 30 is shown as "30" followed by the
// catalogue's word for seconds, and the dialog's text is turned back by `fromText`.
ListItem* keepAliveRow(SettingsRows& rows) {
  const AppMessages m = appMessages();
  SettingsRows::Input<int> input;
  input.toText = [](const int& seconds) { return QString::number(seconds); };
  // Precondition: the text parses as a whole number that has a value. There is no fallback, so the
  // validator set below has to be at least as strict as this conversion.
  input.fromText = [](const QString& text) { return *WholeNumber::parse(text)->value; };
  input.subtitle = [](const int& seconds) -> std::optional<QString> {
    return QString::number(seconds) + u' ' + appMessages().seconds();
  };
  input.suffix = m.seconds();
  input.validator = settings_validators::keepAliveInterval();
  input.resetValue = kKeepAliveReset;
  return rows.inputRow(
      SettingsRows::text(&AppMessages::keepAliveIntervalDesc, {}, settings_icons::timer),
      patchClashConfigProvider, field(&ClashConfig::keepAliveInterval), input);
}

ListItem* testUrlRow(SettingsRows& rows) {
  SettingsRows::Input<QString> input;
  input.toText = [](const QString& url) { return url; };
  input.fromText = [](const QString& url) { return url; };
  input.subtitle = [](const QString& url) -> std::optional<QString> { return url; };
  input.validator = settings_validators::testUrl();
  // Taken from a default-constructed record, so the reset follows the field's default without a
  // second copy of the URL.
  input.resetValue = AppSettingProps().testUrl;
  return rows.inputRow(SettingsRows::text(&AppMessages::testUrl, {}, settings_icons::link),
                       appSettingProvider, field(&AppSettingProps::testUrl), input);
}

// Keeps the dialog's task alive in the coroutine frame until the dialog closes, then drops the
// answer. `context` is held by reference across the wait and must outlive the dialog.
QCoro::Task<> openPortSettings(PageContext& context, QObject* owner) {
  QCoro::Task<std::optional<bool>> editing = context.overlay.showDialog<bool>(
      new PortSettingsDialog(context), owner, DialogOptions::keepingTop());
  co_await std::move(editing);
}

// Shows the mixed port; the dialog writes the five ports itself.
ListItem* portRow(SettingsRows& rows) {
  PageContext* context = &rows.context();
  // The returned task is dropped when the tap handler ends. A QCoro task starts at once and runs
  // on without its handle, so the dialog stays open.
  ListItem* row = rows.tapRow(
      SettingsRows::text(&AppMessages::port, {}, settings_icons::port),
      [context](ListItem& tapped) { auto editing = openPortSettings(*context, &tapped); });
  row->setObjectName(QStringLiteral("portRow"));
  // The selector narrows the patch to the mixed port; a port of 7890 reaches the row as an int and
  // becomes the fixed text "7890", which needs no translation.
  SettingsRows::watch<StateProvider<ClashConfig>, int>(
      context->container, patchClashConfigProvider, row,
      [](const ClashConfig& patch) { return patch.mixedPort; },
      [row](const int& port) { row->setSubtitle(UiText::fixed(QString::number(port))); });
  return row;
}

// The hosts editor; read-only and masked while the campus network mode holds the hosts (the
// DNS override and use-hosts both on).
ListItem* hostsRow(SettingsRows& rows) {
  PageContext* context = &rows.context();
  ListItem* row =
      new ListItem(SettingsRows::text(kHosts, &AppMessages::hostsDesc, settings_icons::hosts),
                   &context->navigator);
  // Ignores its argument and reads both providers again. The two watches below pass different
  // types, a pair and a bool, and neither carries the whole state, so whichever fires, the
  // delegate is built from current values.
  const auto present = [context, row](const auto&) {
    ProviderContainer& container = context->container;
    const ClashConfig patch = container.read(patchClashConfigProvider);
    const bool masked = patch.dns.useHosts && container.read(overrideDnsProvider);
    // Copied by value into the page builder, so the editor opens with the hosts as they were when
    // this delegate was set; a later change replaces the delegate.
    const OrderedMap<QString> hosts = patch.hosts;
    OpenPageDelegate delegate =
        SettingsRows::editorPage(false, [context, hosts, masked](SheetType) {
          auto* editor =
              new MapEditorPage(kHosts, hosts, masked, context->navigator, context->container);
          // Changes how the entries are displayed; the editor still receives the real hosts.
          if (masked) editor->setEntryTexts(maskHostKey, maskHostValue);
          return editor;
        });
    // Without this handler a masked page has no way to write the hosts back.
    if (!masked)
      delegate.onChanged = [context](std::optional<QVariant> result) {
        // A page closed without a result, or with one of another type, leaves the stored hosts
        // alone. An empty map is a valid result and clears them.
        if (result && result->canConvert<OrderedMap<QString>>())
          SettingsRows::write(context->container, patchClashConfigProvider,
                              field(&ClashConfig::hosts), result->value<OrderedMap<QString>>());
      };
    row->setDelegate(delegate);
  };
  using Shown = std::pair<OrderedMap<QString>, bool>;
  // The pair includes `useHosts` because turning that switch alone also changes the masking, even
  // when the hosts stay equal.
  SettingsRows::watch<StateProvider<ClashConfig>, Shown>(
      context->container, patchClashConfigProvider, row,
      [](const ClashConfig& patch) { return Shown(patch.hosts, patch.dns.useHosts); }, present);
  // The override is the other half of the masking condition and lives in its own provider, so the
  // watch on the patch would miss it.
  SettingsRows::watch<StateProvider<bool>, bool>(
      context->container, overrideDnsProvider, row, [](const bool& on) { return on; }, present);
  return row;
}

// A switch over an enum field: on for one value, off for the other.
template <typename E>
ListItem* enumSwitchRow(SettingsRows& rows, ListItem::Settings settings, E ClashConfig::*member,
                        E on, E off) {
  // Any value other than `on` reads as off. Switching writes just the two given values: with
  // `always` and `off`, turning the switch off stores `off`, and a field holding something else
  // loses that value at the first toggle.
  const FieldLens<ClashConfig, bool> lens{
      [member, on](const ClashConfig& patch) { return patch.*member == on; },
      [member, on, off](ClashConfig& patch, const bool& value) {
        patch.*member = value ? on : off;
      }};
  return rows.switchRow(std::move(settings), patchClashConfigProvider, lens);
}

}  // namespace

SettingsPageContent basicConfigPage(PageContext& context) {
  SettingsRows rows(context);
  // For boolean fields directly on the core patch; a setting held in another provider needs its
  // own `switchRow` call, as the system DNS row below has.
  const auto toggle = [&](UiText title, UiText description, char32_t icon,
                          bool ClashConfig::*member) -> QWidget* {
    return rows.switchRow(SettingsRows::text(title, description, icon), patchClashConfigProvider,
                          field(member));
  };
  const QList<QWidget*> items{
      userAgentRow(rows),
      keepAliveRow(rows),
      testUrlRow(rows),
      portRow(rows),
      hostsRow(rows),
      toggle(kIpv6, &AppMessages::ipv6Desc, settings_icons::ipv6, &ClashConfig::ipv6),
      toggle(&AppMessages::allowLan, &AppMessages::allowLanDesc, settings_icons::lan,
             &ClashConfig::allowLan),
      toggle(&AppMessages::unifiedDelay, &AppMessages::unifiedDelayDesc, settings_icons::speed,
             &ClashConfig::unifiedDelay),
      rows.switchRow(
          SettingsRows::text(&AppMessages::appendSystemDns, &AppMessages::appendSystemDnsTip,
                             settings_icons::dnsAppend),
          networkSettingProvider, field(&NetworkProps::appendSystemDns)),
      enumSwitchRow(rows,
                    SettingsRows::text(&AppMessages::findProcessMode,
                                       &AppMessages::findProcessModeDesc, settings_icons::process),
                    &ClashConfig::findProcessMode, FindProcessMode::always, FindProcessMode::off),
      toggle(&AppMessages::tcpConcurrent, &AppMessages::tcpConcurrentDesc,
             settings_icons::concurrent, &ClashConfig::tcpConcurrent),
      enumSwitchRow(rows,
                    SettingsRows::text(&AppMessages::geodataLoader, &AppMessages::geodataLoaderDesc,
                                       settings_icons::memory),
                    &ClashConfig::geodataLoader, GeodataLoader::memconservative,
                    GeodataLoader::standard),
  };
  return {&AppMessages::basicConfig, paddedListView(items), {}};
}
