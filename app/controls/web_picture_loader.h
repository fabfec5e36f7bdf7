#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

// Pictures from web addresses (http and https only, at most 8 MiB each), decoded no larger than
// it takes to cover the size asked for. Each address is fetched once and its picture kept for the
// loader's life, so a page that rebuilds shows it again at once.
class WebPictureLoader : public QObject {
  Q_OBJECT

 public:
  using Done = std::function<void(const QImage& picture)>;

  explicit WebPictureLoader(QObject* parent = nullptr);

  // Calls `done` with the picture, or a null image when it cannot be had, while the receiver
  // lives; at once when the picture is kept already (also for an address that failed).
  void load(const QString& address, QSize cover, QObject* receiver, Done done);

 private:
  struct Waiting {
    QPointer<QObject> receiver;
    Done done;
  };

  void finish(const QString& address, const QImage& picture);

  QNetworkAccessManager network_;
  QHash<QString, QImage> kept_;
  QHash<QString, QList<Waiting>> waiting_;
};
