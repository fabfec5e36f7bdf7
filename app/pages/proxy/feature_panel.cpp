#include "pages/proxy/feature_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "controls/app_pages.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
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

constexpr SupportPlatform kCurrentPlatform =
#if defined(Q_OS_MACOS)
    SupportPlatform::MacOS;
#elif defined(Q_OS_WIN)
    SupportPlatform::Windows;
#else
    SupportPlatform::Linux;
#endif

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
  auto* grid = new QGridLayout(this);
  grid->setSpacing(8);
  int index = 0;
  for (const DashboardWidget feature : shownFeatures()) {
    QWidget* tile = tileOf(feature);
    if (!tile) continue;
    grid->addWidget(tile, index / 2, index % 2);
    ++index;
  }
  grid->setRowStretch(index / 2 + 1, 1);
}

FeaturePanel::~FeaturePanel() = default;

QList<DashboardWidget> FeaturePanel::shownFeatures() {
  QList<DashboardWidget> shown;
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
      connect(toggle, &ToggleSwitch::clicked, this, [&controller] { controller.toggleTun(); });
      return withDetail(new QuickSwitchCard(DashboardIcons::tun, &AppMessages::tun, toggle, this),
                        SettingsPage::tunFeature);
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
      auto* address = new QLabel;
      address->setObjectName(QStringLiteral("intranetIp"));
      const auto show = [address](const std::optional<QString>& ip) {
        address->setText(!ip             ? QStringLiteral("…")
                         : ip->isEmpty() ? appMessages().noNetwork()
                                         : *ip);
        address->setToolTip(address->text());
      };
      followLook(*address,
                 [show, &container](const Look&) { show(container.read(localIpProvider)); });
      subscriptions_.push_back(container.listen(
          localIpProvider, [show](const std::optional<QString>&,
                                  const std::optional<QString>& next) { show(next); }));
      return new QuickSwitchCard(DashboardIcons::network, &AppMessages::intranetIP, address, this);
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
  if (!sheet) return tile;
  OverlayHost& overlay = context_.overlay;
  tile->setPressAction(
      [tile, sheet, &overlay] { auto shown = overlay.showAdaptiveSheet(sheet, tile); });
  return tile;
}

QWidget* FeaturePanel::chainProxyTile() {
  const SheetBuilder page = context_.appPages.appPage(AppPage::chainProxy);
  if (!page) return nullptr;
  auto* chevron = new QLabel;
  followLook(*chevron, [this, chevron](const Look& look) {
    const QIcon mark = MaterialIcon::icon(DashboardIcons::chevron,
                                          look.color(&ColorScheme::onSurfaceVariant, 115), 20);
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
  campus_ = new CampusNetworkSwitch(
      CampusNetworkSwitch::Services{
          container, context_.controller, context_.shell, context_.core, context_.panel.resolver(),
          PreferencesStore::instance(), dohQueries(options.campusResolvers),
          [this, &overlay](QString text) { showTransientNotice(overlay, this, text); }},
      this);
  auto* toggle = new ToggleSwitch(campus_->isOn());
  toggle->setObjectName(QStringLiteral("campusSwitch"));
  const auto follow = [this, toggle](const auto&, const auto&) {
    toggle->setValue(campus_->isOn());
  };
  subscriptions_.push_back(container.listen(patchClashConfigProvider, follow));
  subscriptions_.push_back(container.listen(overrideDnsProvider, follow));
  connect(toggle, &ToggleSwitch::clicked, this,
          [this, toggle] { auto run = campus_->apply(!toggle->value()); });
  return new QuickSwitchCard(DashboardIcons::campus, &AppMessages::campusNetworkMode, toggle, this);
}
