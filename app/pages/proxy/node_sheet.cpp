#include "pages/proxy/node_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/node_selection_summary.h"

namespace {

// A node row: the name, and the delay pill in its colour band.
class NodeRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), 44};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const ColorScheme scheme = themeSchemeOf(*option.widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect.adjusted(12, 2, -12, -2);
    if (index.data(Qt::CheckStateRole).toBool()) {
      QColor tint = QColor::fromRgba(scheme.primary);
      tint.setAlphaF(0.12F);
      painter->setPen(Qt::NoPen);
      painter->setBrush(tint);
      painter->drawRoundedRect(row, 10, 10);
    }
    const std::optional<QColor> band =
        delayBadgeColor(index.data(NodeListModel::kDelayRole).value<int>());
    int right = row.right() - 8;
    if (band) {
      const QString text = index.data(NodeListModel::kDelayRole).toString() + QStringLiteral("ms");
      const int width = option.fontMetrics.horizontalAdvance(text) + 16;
      const QRect pill(right - width, row.center().y() - 11, width, 22);
      QColor fill = *band;
      fill.setAlphaF(0.12F);
      painter->setPen(Qt::NoPen);
      painter->setBrush(fill);
      painter->drawRoundedRect(pill, 11, 11);
      painter->setPen(*band);
      painter->drawText(pill, Qt::AlignCenter, text);
      right = pill.left() - 8;
    }
    painter->setPen(QColor::fromRgba(scheme.onSurface));
    const QRect name(row.left() + 12, row.top(), right - row.left() - 12, row.height());
    painter->drawText(
        name, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, name.width()));
    painter->restore();
  }
};

QColor levelColor(CardStatusKind kind) {
  switch (kind) {
    case CardStatusKind::success:
      return {0x4C, 0xAF, 0x50};
    case CardStatusKind::error:
      return {0xF4, 0x43, 0x36};
    case CardStatusKind::running:
      break;
  }
  return {0x21, 0x96, 0xF3};
}

QToolButton* actionButton(char32_t icon, const QString& label, const ColorScheme& scheme,
                          QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIcon(MaterialIcon::icon(icon, QColor::fromRgba(scheme.primary), 22));
  button->setText(label);
  button->setAccessibleName(label);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

NodeListModel::NodeListModel(ProviderContainer& container, QString groupName, QObject* parent)
    : QAbstractListModel(parent), container_(container), groupName_(std::move(groupName)) {
  reload();
  subscriptions_.push_back(
      container.listen(groupsProvider, [this](const auto&, const auto&) { reload(); }));
  subscriptions_.push_back(
      container.listen(delayDataSourceProvider, [this](const auto&, const auto&) {
        if (!group_.all.isEmpty()) emit dataChanged(index(0), index(int(group_.all.size()) - 1));
      }));
  subscriptions_.push_back(container.listen(selectedMapProvider, [this](const auto&, const auto&) {
    if (!group_.all.isEmpty()) emit dataChanged(index(0), index(int(group_.all.size()) - 1));
  }));
}

void NodeListModel::reload() {
  const Group* found = findGroupByName(container_.read(groupsProvider), groupName_);
  beginResetModel();
  group_ = found ? *found : Group{};
  endResetModel();
}

int NodeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(group_.all.size());
}

QVariant NodeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= group_.all.size()) return {};
  const Proxy& proxy = group_.all[index.row()];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return proxy.name;
  if (role == Qt::CheckStateRole)
    return container_.read(getSelectedProxyNameProvider(groupName_)) == proxy.name;
  if (role == kDelayRole) {
    const std::optional<int> delay =
        container_.read(getDelayProvider(DelayLookup{proxy.name, group_.testUrl}));
    return delay ? QVariant(*delay) : QVariant();
  }
  return {};
}

NodeSheet::NodeSheet(ProviderContainer& container, const QString& groupName, QWidget* parent)
    : QWidget(parent),
      model_(new NodeListModel(container, groupName, this)),
      list_(new QListView(this)),
      banner_(new QWidget(this)),
      bannerIcon_(new QLabel(banner_)),
      bannerText_(new QLabel(banner_)) {
  setObjectName(QStringLiteral("nodeSheet"));
  const ColorScheme scheme = themeSchemeOf(*this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 0, 12, 8);
  auto* badge = new QLabel(this);
  badge->setPixmap(
      MaterialIcon::icon(DashboardIcons::node, QColor::fromRgba(scheme.primary), 24).pixmap(24));
  auto* title = new QLabel(appMessages().nodeSelection(), this);
  QFont titleFont = title->font();
  titleFont.setPixelSize(18);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  auto* renew =
      actionButton(DashboardIcons::renew, appMessages().renewSubscription(), scheme, this);
  auto* test = actionButton(DashboardIcons::speed, appMessages().latencyTest(), scheme, this);
  auto* close = new QToolButton(this);
  close->setIcon(MaterialIcon::icon(MaterialIcon::close, QColor::fromRgba(scheme.onSurface), 22));
  close->setAccessibleName(QStringLiteral("close"));
  close->setAutoRaise(true);
  header->addWidget(badge);
  header->addWidget(title, 1);
  header->addWidget(renew);
  header->addWidget(test);
  header->addWidget(close);
  column->addLayout(header);

  list_->setModel(model_);
  list_->setItemDelegate(new NodeRowDelegate(list_));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setUniformItemSizes(true);
  column->addWidget(list_, 1);

  auto* bannerRow = new QHBoxLayout(banner_);
  bannerRow->setContentsMargins(16, 12, 16, 12);
  bannerRow->setSpacing(12);
  bannerRow->addWidget(bannerIcon_);
  bannerRow->addWidget(bannerText_, 1);
  bannerText_->setObjectName(QStringLiteral("nodeSheetStatus"));
  QFont bannerFont = bannerText_->font();
  bannerFont.setPixelSize(14);
  bannerFont.setWeight(QFont::Medium);
  bannerText_->setFont(bannerFont);
  bannerText_->setWordWrap(true);
  banner_->setAutoFillBackground(true);
  banner_->hide();
  column->addWidget(banner_);

  connect(renew, &QToolButton::clicked, this, &NodeSheet::renewRequested);
  connect(test, &QToolButton::clicked, this, &NodeSheet::latencyTestRequested);
  connect(close, &QToolButton::clicked, this, &NodeSheet::closeRequested);
  connect(list_, &QListView::clicked, this,
          [this](const QModelIndex& index) { emit nodeChosen(index.data().toString()); });
}

void NodeSheet::setStatus(const CardStatus& status) {
  status_ = status;
  const QColor color = levelColor(status.kind);
  const char32_t icon = status.kind == CardStatusKind::success   ? DashboardIcons::success
                        : status.kind == CardStatusKind::error   ? DashboardIcons::error
                        : status.kind == CardStatusKind::running ? DashboardIcons::refresh
                                                                 : DashboardIcons::info;
  bannerIcon_->setPixmap(MaterialIcon::icon(icon, color, 20).pixmap(20));
  bannerText_->setText(status.text);
  QColor background = color;
  background.setAlphaF(0.12F);
  banner_->setStyleSheet(
      QStringLiteral("background: %1; border-top: 1px solid %2;")
          .arg(background.name(QColor::HexArgb),
               QColor(color.red(), color.green(), color.blue(), 77).name(QColor::HexArgb)));
  banner_->show();
}
