#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;

// A web picture filling its box, scaled to cover it and cropped; a picture icon in the middle
// when it cannot be loaded. Only web addresses are fetched.
class CoverImage : public QWidget {
  Q_OBJECT

 public:
  CoverImage(const QUrl& source, QNetworkAccessManager& network, int height,
             QWidget* parent = nullptr);

  bool hasFailed() const { return failed_; }
  bool hasImage() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  bool failed_ = false;
};
