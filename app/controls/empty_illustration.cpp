/*
 * Shows a themed SVG over a star painted by the widget itself. The kind chooses the picture once,
 * in the constructor, and the star's shape and colour at each paint, so the backdrop follows the
 * current scheme and size.
 */
#include "controls/empty_illustration.h"

#include <QPainter>
#include <QVBoxLayout>

#include "controls/star_shape.h"
#include "controls/theme.h"
#include "controls/themed_svg_picture.h"

namespace {

StarShape starOf(EmptyIllustration::Kind kind) {
  switch (kind) {
    case EmptyIllustration::Kind::log:
      return {5, 0.8, 0.7, 0.1, 0, 0.5};
    case EmptyIllustration::Kind::proxy:
      return {12, 0.8, 0.5, 0.4, 0, 0.6};
    case EmptyIllustration::Kind::data:
      return {3, 1.0, 0.3, 0.5, 0, 0.2};
    case EmptyIllustration::Kind::script:
      return {3, 0.6, 0.6, 0.2, 0, 0.1};
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return {};
}

}  // namespace

QString EmptyIllustration::assetPath(Kind kind) {
  switch (kind) {
    case Kind::log:
      return QStringLiteral(":/controls/empty/log.svg");
    case Kind::proxy:
      return QStringLiteral(":/controls/empty/proxy.svg");
    case Kind::data:
      return QStringLiteral(":/controls/empty/data.svg");
    case Kind::script:
      return QStringLiteral(":/controls/empty/script.svg");
  }
  return {};
}

EmptyIllustration::EmptyIllustration(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The picture is a child widget, so it is painted after its parent and lies over the star.
  // Without margins it gets the whole area.
  layout->addWidget(new ThemedSvgPicture(assetPath(kind), this));
}

void EmptyIllustration::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  // Only the log page takes the primary container colour; the other kinds share the secondary one.
  const quint32 fill = kind_ == Kind::log ? scheme.primaryContainer : scheme.secondaryContainer;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(starOf(kind_).path(QRectF(rect())), QColor::fromRgba(fill));
}
