#pragma once

#include <QWidget>

// The pictures of empty pages: an SVG of the kind on a star in a theme colour.
class EmptyIllustration : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { log, proxy, data, script };

  explicit EmptyIllustration(Kind kind, QWidget* parent = nullptr);

  static QString assetPath(Kind kind);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
};
