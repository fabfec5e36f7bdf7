#pragma once

#include <QHash>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTextBrowser>
#include <QTimer>
#include <optional>

#include "controls/rich_content_html.h"

// Panel content drawn at the width it is given and as tall as it needs: the display HTML with
// the profile's style table, pictures fetched over the web (a progress ring while one loads, an
// error box where one fails) and links opened in the system's application when they are web or
// mail addresses.
class RichContentView : public QTextBrowser {
  Q_OBJECT

 public:
  RichContentView(const QString& content, RichContentProfile profile, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitImageLines();
  void fetchImage(const QUrl& source);
  void turnLoadingRings();
  QImage errorBox(const QString& alt) const;
  // The ring of a loading picture: the received fraction when the size is known, else a turning
  // arc.
  QImage loadingRing(std::optional<double> fraction) const;
  QString altOf(const QUrl& source) const;

  RichContentProfile profile_;
  QNetworkAccessManager network_;
  QHash<QUrl, QImage> images_;
  QSet<QUrl> failed_;
  // The pictures being fetched, with the fraction received when the server told the size.
  QHash<QUrl, std::optional<double>> loading_;
  QTimer ringTurn_;
  int ringAngle_ = 0;
  // Heights by width for the current content and look.
  mutable QHash<int, int> heights_;
};

// The profile's style table as a style sheet for the content.
QString richContentStyleSheet(RichContentProfile profile, const QWidget& widget);
