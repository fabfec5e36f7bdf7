#pragma once

#include <QProxyStyle>

// The login form's check boxes drawn in the colours of the widget's look: an outline in the
// on-surface-variant colour, and when checked a box in the primary colour with its mark in the
// on-primary colour. The platform style draws the box from the window colour, which vanishes on
// a dark scheme.
class LoginCheckBoxStyle : public QProxyStyle {
  Q_OBJECT

 public:
  LoginCheckBoxStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
