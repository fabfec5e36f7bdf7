#include "pages/proxy/dashboard_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/keyed_debouncer.h"
#include "controls/adaptive_sheet_scaffold.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "pages/proxy/connect_tile.h"
#include "pages/proxy/core_status_chip.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/dashboard_texts.h"
#include "pages/proxy/feature_panel.h"
#include "pages/proxy/node_map_background.h"
#include "pages/proxy/run_time_pill.h"

DashboardPage::DashboardPage(PageContext& context, QString version, QWidget* parent)
    : QWidget(parent),
      context_(context),
      controls_(context.container, context.controller, context.shell, KeyedDebouncer::instance()),
      status_(new CoreStatusChip(context.container, std::move(version), this)),
      pill_(new RunTimePill(context.container, this)),
      feature_(new QToolButton(this)),
      tile_(new ConnectTile(
          context, [this](bool running) { controls_.toggleProxy(running); },
          [this](Mode mode) { controls_.selectOutboundMode(mode); }, this)) {
  setObjectName(QStringLiteral("dashboardPage"));
  new NodeMapBackground(context.container, *this);
  const ColorScheme scheme = themeSchemeOf(*this);
  feature_->setObjectName(QStringLiteral("featureButton"));
  feature_->setToolTip(appMessages().feature());
  feature_->setAccessibleName(appMessages().feature());
  feature_->setIcon(
      MaterialIcon::icon(DashboardIcons::edit, QColor::fromRgba(scheme.onSurface), 20));
  feature_->setFixedSize(36, 36);
  feature_->setAutoRaise(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  auto* header = new QHBoxLayout;
  header->setSpacing(4);
  header->addWidget(status_);
  header->addWidget(pill_, 1);
  header->addWidget(feature_);
  column->addLayout(header);
  column->addStretch(1);
  column->addWidget(tile_);

  connect(status_, &CoreStatusChip::clicked, this,
          [this] { auto ask = controls_.confirmRestartCore(); });
  connect(feature_, &QToolButton::clicked, this, [this] { showFeatureSheet(); });
  subscriptions_.push_back(context.container.listen(
      dashboardStateProvider, [this](const auto&, const auto&) { applyWidth(); }));
  applyWidth();
}

void DashboardPage::showFeatureSheet() {
  PageContext& context = context_;
  const SheetBuilder builder = [&context](SheetType type) -> QWidget* {
    return new AdaptiveSheetScaffold(type, new FeaturePanel(context), appMessages().feature());
  };
  auto sheet = context_.overlay.showAdaptiveSheet(builder, this);
}

void DashboardPage::applyWidth() {
  const double width = dashboardEffectiveWidth(
      context_.container.read(dashboardStateProvider).contentWidth, window()->width());
  tile_->setWide(isWideDashboard(width));
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth();
}

void DashboardPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), QColor::fromRgba(themeSchemeOf(*this).surface));
}
