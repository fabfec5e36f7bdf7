#pragma once

#include <QFrame>

#include "base/json.h"

class QNetworkAccessManager;

// One notice: the head (title, date, expand indicator), its picture, and either the "Click to
// view details" row or the content as rich content.
class NoticeCard : public QFrame {
  Q_OBJECT

 public:
  NoticeCard(const Json& notice, bool expanded, QNetworkAccessManager& network,
             QWidget* parent = nullptr);

 signals:
  void toggled();
};
