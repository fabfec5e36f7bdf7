#include "pages/account/quick_menu_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/overlay_route.h"
#include "controls/theme.h"

QuickMenuPanel::QuickMenuPanel(QWidget* parent) : QFrame(parent), rows_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("quickMenu"));
  rows_->setContentsMargins(0, 8, 0, 8);
  rows_->setSpacing(0);
  setMinimumWidth(240);
}

QWidget* QuickMenuPanel::addRow(const QString& value, const QIcon& icon, const QString& label,
                                bool selected, QWidget* trailing) {
  const ColorScheme scheme = themeSchemeOf(*this);
  auto* row = new QPushButton(this);
  row->setObjectName(QStringLiteral("quickMenuRow_") + value);
  row->setFlat(true);
  row->setFixedHeight(48);
  row->setAccessibleName(label);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(12);
  auto* iconLabel = new QLabel(row);
  iconLabel->setPixmap(icon.pixmap(20, 20));
  layout->addWidget(iconLabel);
  auto* text = new QLabel(label, row);
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText,
                   QColor::fromRgba(selected ? scheme.primary : scheme.onSurface));
  text->setPalette(palette);
  if (selected) {
    QFont font = text->font();
    font.setWeight(QFont::Bold);
    text->setFont(font);
  }
  layout->addWidget(text, 1);
  if (trailing) {
    trailing->setParent(row);
    layout->addWidget(trailing);
  }
  for (QLabel* passive : {iconLabel, text}) passive->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(row, &QPushButton::clicked, this, [this, value] { OverlayRoute::close(this, value); });
  rows_->addWidget(row);
  return row;
}

void QuickMenuPanel::addSeparator() {
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  rows_->addWidget(line);
}

void QuickMenuPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(themeSchemeOf(*this).surfaceContainer));
  painter.drawRoundedRect(QRectF(rect()), 14, 14);
}
