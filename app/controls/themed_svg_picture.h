#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// A 200 × 200 picture of an SVG asset in the theme's colours, scaled to fit and centred; a broken
// image mark when the asset cannot be read.
class ThemedSvgPicture : public QWidget {
  Q_OBJECT

 public:
  explicit ThemedSvgPicture(const QString& assetPath, QWidget* parent = nullptr);

  bool loaded() const;
  QSize sizeHint() const override { return {200, 200}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void load();

  QString path_;
  QSvgRenderer* renderer_;
};
