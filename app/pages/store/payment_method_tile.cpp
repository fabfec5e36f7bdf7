#include "pages/store/payment_method_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "pages/store/store_icons.h"

namespace {

constexpr int kIconSize = 32;

QLabel* passiveLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

PaymentMethodTile::PaymentMethodTile(const Face& face, QWidget* parent) : TileButton(parent) {
  setCheckable(true);
  setChecked(face.selected);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(face.feeLine.isEmpty() ? face.name : face.name + u' ' + face.feeLine);
  // Its own fill over the app's filled button: the chosen tile a primary border and tint, the
  // others a faint outline.
  bindStyleSheet(*this, QStringLiteral("QPushButton { background: transparent; border: 1px solid "
                                       "{outlineVariant}; border-radius: 12px; padding: 0; }"
                                       "QPushButton:hover { background: {primary/15}; }"
                                       "QPushButton:checked { background: {primary/31}; border: "
                                       "2px solid {primary}; }"
                                       "QPushButton:checked:hover { background: {primary/46}; }"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  auto* icon = passiveLabel(this);
  icon->setFixedSize(kIconSize, kIconSize);
  icon->setAlignment(Qt::AlignCenter);
  bindIcon(*icon, store_icons::payment, &ColorScheme::primary, 26);
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = passiveLabel(this);
  name->setObjectName(QStringLiteral("methodName"));
  name->setText(face.name);
  name->setWordWrap(true);
  bindFont(*name, TextRole::titleSmall, QFont::Bold);
  bindTextColor(*name, &ColorScheme::onSurface);
  texts->addWidget(name);
  if (!face.feeLine.isEmpty()) {
    auto* fee = passiveLabel(this);
    fee->setObjectName(QStringLiteral("methodFee"));
    fee->setText(face.feeLine);
    fee->setWordWrap(true);
    bindFont(*fee, TextRole::bodySmall);
    bindTextColor(*fee, &ColorScheme::onSurfaceVariant);
    texts->addWidget(fee);
  }
  row->addLayout(texts, 1);
  if (face.selected) {
    auto* mark = passiveLabel(this);
    mark->setObjectName(QStringLiteral("methodSelected"));
    bindIcon(*mark, store_icons::checkCircle, &ColorScheme::primary, 22);
    row->addWidget(mark);
  }
}
