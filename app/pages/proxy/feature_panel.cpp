/*
 * Builds a scrolling grid of feature tiles. shownFeatures() picks the features for the platform
 * the program was built for, and tileOf() makes a widget for each or returns null to leave it out.
 * The switch and address tiles take their first value from a provider and then follow it through
 * listeners kept in subscriptions_. Clicks go the other way, to the app controller or to campus_,
 * and the changed provider value comes back to the switch through its listener. Detail pages are
 * fetched as builders from the page context, so this code does not construct them itself.
 */
#include "pages/proxy/feature_panel.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/app_pages.h"
#include "controls/grid_layout.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/settings_pages.h"
#include "controls/theme.h"
#include "controls/toggle_switch.h"
#include "core/app_controller.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "model/support_platform.h"
#include "pages/proxy/campus_network_switch.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/quick_switch_card.h"
#include "pages/proxy/transient_notice.h"
#include "panel/api_host_resolver.h"
#include "panel/http_client.h"
#include "panel/panel_api_client.h"
#include "platform/preferences_store.h"

namespace {

constexpr int kColumns = 8;
constexpr double kSpacing = 8;

// Fixed at compile time; any system other than macOS and Windows is treated as Linux.
constexpr SupportPlatform kCurrentPlatform =
#if defined(Q_OS_MACOS)
    SupportPlatform::MacOS;
#elif defined(Q_OS_WIN)
    SupportPlatform::Windows;
#else
    SupportPlatform::Linux;
#endif

// Pairs each endpoint with a sender. The sender calls dohHttpClient() when a query is sent, not
// when the list is built.
QList<DohQuery> dohQueries(const QStringList& endpoints) {
  QList<DohQuery> queries;
  for (const QString& endpoint : endpoints)
    queries << DohQuery{
        [](HttpRequest request) { return dohHttpClient().send(std::move(request)); }, endpoint};
  return queries;
}

}  // namespace

FeaturePanel::FeaturePanel(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("featurePanel"));
  auto* tiles = new QWidget;
  // Each tile spans half of the eight columns, at its own height.
  auto* grid = new GridLayout(kColumns, kSpacing, kSpacing, tiles);
  grid->setContentsMargins(16, 0, 16, 16);
  for (const DashboardWidget feature : shownFeatures()) {
    // A feature without a tile adds no cell, so the next tile takes its place and no gap is left.
    // Half of eight columns is a span of 4, hence two tiles per row.
    if (QWidget* tile = tileOf(feature)) grid->addCell(tile, GridCell{kColumns / 2, std::nullopt});
  }
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);
  // The scroll area takes ownership of tiles here. The grid has to be installed on tiles before
  // this call, or the scroll area may not show the content.
  scroll->setWidget(tiles);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scroll);
}

FeaturePanel::~FeaturePanel() = default;

QList<DashboardWidget> FeaturePanel::shownFeatures() {
  QList<DashboardWidget> shown;
  // The order of the enum's entries is the order of the tiles.
  for (const auto& entry : EnumTraits<DashboardWidget>::entries) {
    const DashboardWidget feature = entry.value;
    if (feature == DashboardWidget::outboundMode || feature == DashboardWidget::trafficUsage)
      continue;
    const auto platforms = dashboardWidgetPlatforms(feature);
    if (std::find(platforms.begin(), platforms.end(), kCurrentPlatform) != platforms.end())
      shown << feature;
  }
  return shown;
}

// Returns null for a feature that has no tile here or whose page is not provided; the constructor
// skips it. The switch has no default, so a compiler can warn when a new feature is not handled.
QWidget* FeaturePanel::tileOf(DashboardWidget feature) {
  ProviderContainer& container = context_.container;
  AppController& controller = context_.controller;
  switch (feature) {
    case DashboardWidget::tunButton: {
      auto* toggle = new ToggleSwitch(container.read(patchClashConfigProvider).tun.enable);
      toggle->setObjectName(QStringLiteral("tunSwitch"));
      subscriptions_.push_back(container.listen(
          patchClashConfigProvider, [toggle](const ClashConfig&, const ClashConfig& next) {
            toggle->setValue(next.tun.enable);
          }));
      // The click only asks the controller to toggle; the listener above sets the switch from the
      // resulting configuration.
      connect(toggle, &ToggleSwitch::clicked, this, [&controller] { controller.toggleTun(); });
      auto* tile = new QuickSwitchCard(DashboardIcons::tun, &AppMessages::tun, toggle, this);
      tile->setObjectName(QStringLiteral("tunTile"));
      return withDetail(tile, SettingsPage::tunFeature);
    }
    case DashboardWidget::systemProxyButton: {
      auto* toggle = new ToggleSwitch(container.read(networkSettingProvider).systemProxy);
      toggle->setObjectName(QStringLiteral("systemProxySwitch"));
      subscriptions_.push_back(container.listen(
          networkSettingProvider, [toggle](const NetworkProps&, const NetworkProps& next) {
            toggle->setValue(next.systemProxy);
          }));
      connect(toggle, &ToggleSwitch::clicked, this,
              [&controller] { controller.toggleSystemProxy(); });
      return withDetail(
          new QuickSwitchCard(DashboardIcons::systemProxy, &AppMessages::systemProxy, toggle, this),
          SettingsPage::systemProxyFeature);
    }
    case DashboardWidget::intranetIp: {
      // The address is shown one size larger than bodyMedium. A QFont has either a pixel or a
      // point size, and pixelSize() is -1 when it was set in points, so the size is raised in the
      // unit the font uses.
      auto* address = new OverflowTooltipText(UiText::fixed(QString()), [](const Look& look) {
        QFont font = look.font(TextRole::bodyMedium);
        if (font.pixelSize() > 0)
          font.setPixelSize(font.pixelSize() + 1);
        else
          font.setPointSizeF(font.pointSizeF() + 1);
        return font;
      });
      address->setObjectName(QStringLiteral("intranetIp"));
      bindTextColor(*address, &ColorScheme::onSurface, 204);
      // Three cases are kept apart: no value yet shows an ellipsis, an empty string shows the "no
      // network" message, and anything else is shown as the address.
      const auto show = [address](const std::optional<QString>& ip) {
        address->setFullText(UiText::fixed(!ip             ? QStringLiteral("…")
                                           : ip->isEmpty() ? appMessages().noNetwork()
                                                           : *ip));
      };
      // Reads the provider again whenever the look callback runs, so the "no network" message is
      // also fetched from the catalogue again.
      followLook(*address,
                 [show, &container](const Look&) { show(container.read(localIpProvider)); });
      subscriptions_.push_back(container.listen(
          localIpProvider, [show](const std::optional<QString>&,
                                  const std::optional<QString>& next) { show(next); }));
      return new QuickSwitchCard(DashboardIcons::network, &AppMessages::intranetIP, address, this,
                                 QuickSwitchCard::BodyPlace::fill);
    }
    case DashboardWidget::campusNetwork:
      return campusTile();
    case DashboardWidget::landingProxyButton:
      return chainProxyTile();
    case DashboardWidget::outboundMode:
    case DashboardWidget::trafficUsage:
    case DashboardWidget::vpnButton:
      break;
  }
  return nullptr;
}

QuickSwitchCard* FeaturePanel::withDetail(QuickSwitchCard* tile, SettingsPage detail) {
  const SheetBuilder sheet = context_.settingsPages.settingsPage(detail);
  // Without a builder the tile is returned as it is, with no press action. Otherwise the action
  // keeps its own copy of the builder, and the overlay reference has to stay valid as long as the
  // tile can be pressed.
  if (!sheet) return tile;
  OverlayHost& overlay = context_.overlay;
  tile->setPressAction(
      [tile, sheet, &overlay] { auto shown = overlay.showAdaptiveSheet(sheet, tile); });
  return tile;
}

QWidget* FeaturePanel::chainProxyTile() {
  const SheetBuilder page = context_.appPages.appPage(AppPage::chainProxy);
  // This tile does nothing but open the page, so without a page there is no tile, unlike
  // withDetail(), which keeps its tile.
  if (!page) return nullptr;
  auto* chevron = new QLabel;
  followLook(*chevron, [this, chevron](const Look& look) {
    const QIcon mark = MaterialIcon::icon(DashboardIcons::chevron,
                                          look.color(&ColorScheme::onSurfaceVariant, 115), 20);
    // In right-to-left layouts the pixmap is mirrored horizontally so that the chevron points the
    // way the text reads.
    chevron->setPixmap(layoutDirection() == Qt::RightToLeft
                           ? mark.pixmap(20).transformed(QTransform().scale(-1, 1))
                           : mark.pixmap(20));
  });
  auto* tile =
      new QuickSwitchCard(DashboardIcons::chainProxy, &AppMessages::landingProxy, chevron, this);
  tile->setObjectName(QStringLiteral("chainProxyTile"));
  Navigator& navigator = context_.navigator;
  tile->setPressAction([tile, page, &navigator] {
    auto shown = navigator.showSidePage(SidePageOptions{400, true, false}, page, tile);
  });
  return tile;
}

QWidget* FeaturePanel::campusTile() {
  ProviderContainer& container = context_.container;
  const PanelClientOptions& options = context_.panel.options();
  OverlayHost& overlay = context_.overlay;
  // Created before the switch below, whose first value comes from isOn(). The panel is passed as
  // its parent, and the notice callback uses the panel too, so it must not be called after the
  // panel is gone.
  campus_ = new CampusNetworkSwitch(
      CampusNetworkSwitch::Services{
          container, context_.controller, context_.shell, context_.core, context_.panel.resolver(),
          PreferencesStore::instance(), dohQueries(options.campusResolvers),
          [this, &overlay](QString text) { showTransientNotice(overlay, this, text); }},
      this);
  auto* toggle = new ToggleSwitch(campus_->isOn());
  toggle->setObjectName(QStringLiteral("campusSwitch"));
  // The values handed to the listener are ignored and isOn() is asked again, so one generic lambda
  // serves two providers. Both are followed because a change in either one has to refresh the
  // switch.
  const auto follow = [this, toggle](const auto&, const auto&) {
    toggle->setValue(campus_->isOn());
  };
  subscriptions_.push_back(container.listen(patchClashConfigProvider, follow));
  subscriptions_.push_back(container.listen(overrideDnsProvider, follow));
  // Asks for the opposite of the value the switch holds at the moment of the click. The switch is
  // not set here; it follows the providers.
  connect(toggle, &ToggleSwitch::clicked, this,
          [this, toggle] { auto run = campus_->apply(!toggle->value()); });
  return new QuickSwitchCard(DashboardIcons::campus, &AppMessages::campusNetworkMode, toggle, this);
}
