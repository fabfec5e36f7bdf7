/*
 * Draws one payment method as a clickable tile: a picture or generic icon, the name, a fee line
 * where there is one, and a mark when chosen. The tile takes its contents once, from the Face
 * given to the constructor; only the picture may come later, through the loader's callback. The
 * child widgets let the mouse through, so the whole area acts as one button.
 */
#include "pages/store/payment_method_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/web_picture_loader.h"
#include "pages/store/store_icons.h"

namespace {

constexpr int kIconSize = 32;
constexpr int kGlyphSize = 26;

// The method's picture fitted into its square, else the generic payment icon.
class MethodIcon : public QWidget {
 public:
  // Fixed in size from the start, so a picture that arrives late doesn't shift the texts beside
  // it.
  explicit MethodIcon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("methodIcon"));
    setFixedSize(kIconSize, kIconSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void setPicture(const QImage& picture) {
    picture_ = picture;
    update();
  }
  bool hasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull()) {
      // Scaled to fit with its proportions kept, then centred: a picture of 64 by 32 becomes 32 by
      // 16 and is drawn 8 pixels down.
      const QSize fit = picture_.size().scaled(size(), Qt::KeepAspectRatio);
      painter.drawImage(
          QRect(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit), picture_);
      return;
    }
    // The glyph is smaller than the square, which leaves (32 - 26) / 2 = 3 pixels on each side.
    // The colour is looked up at each painting, so a repaint picks up a changed look.
    const int at = (kIconSize - kGlyphSize) / 2;
    painter.drawPixmap(
        at, at,
        MaterialIcon::pixmap(store_icons::payment, lookOf(*this).color(&ColorScheme::primary),
                             kGlyphSize));
  }

 private:
  QImage picture_;
};

// The mouse passes through to the tile; otherwise the label would be the target of a press on the
// text.
QLabel* passiveLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

PaymentMethodTile::PaymentMethodTile(const Face& face, WebPictureLoader& pictures, QWidget* parent)
    : TileButton(parent) {
  // Must come before setChecked, which has no effect on a button that isn't checkable. The checked
  // state is what the style below draws the chosen tile by.
  setCheckable(true);
  setChecked(face.selected);
  setCursor(Qt::PointingHandCursor);
  // The texts are in child labels and the button has none of its own, so a screen reader needs the
  // name and fee given here.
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
  auto* icon = new MethodIcon(this);
  // A blank icon text starts no load and keeps the generic icon, which also stands until a picture
  // arrives. The picture is asked for at 64 by 64, twice the drawn size, to stay sharp on dense
  // screens.
  if (!face.icon.trimmed().isEmpty())
    pictures.load(face.icon, QSize(2 * kIconSize, 2 * kIconSize), icon,
                  [icon](const QImage& picture) { icon->setPicture(picture); });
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
  // The stretch gives the texts the spare width, which pushes the mark to the right edge.
  row->addLayout(texts, 1);
  if (face.selected) {
    auto* mark = passiveLabel(this);
    mark->setObjectName(QStringLiteral("methodSelected"));
    bindIcon(*mark, store_icons::checkCircle, &ColorScheme::primary, 22);
    row->addWidget(mark);
  }
}

bool PaymentMethodTile::showsPicture() const {
  // MethodIcon has no Q_OBJECT, so it can't be found by its own type: it is looked up by object
  // name as a QWidget and then narrowed with dynamic_cast.
  const auto* icon =
      dynamic_cast<const MethodIcon*>(findChild<QWidget*>(QStringLiteral("methodIcon")));
  return icon && icon->hasPicture();
}
