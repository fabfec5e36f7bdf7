#pragma once

#include <QAbstractButton>
#include <QImage>

#include "pages/support/more_links.h"

class CircularProgress;
class ClampedText;
class WebPictureLoader;

// One link of the More page: a 58 × 58 rounded box above the caption (centred, at most two lines,
// the second cut with an ellipsis). The box holds the link's picture, a small ring while it loads
// and a link icon when it cannot be had; a link without a picture gets a tinted gradient with
// the link icon.
class MoreLinkTile : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Face { picture, loading, failed, none };

  static constexpr int boxSide = 58;

  MoreLinkTile(const MoreLink& link, WebPictureLoader& pictures, QWidget* parent = nullptr);

  Face face() const { return face_; }
  const ClampedText& caption() const { return *caption_; }
  // The height of a tile inside the widget: the box and the caption's two lines in its look.
  static int heightIn(const QWidget& widget);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect box() const;
  void showPicture(const QImage& picture);

  Face face_;
  QImage picture_;
  ClampedText* caption_;
  CircularProgress* ring_ = nullptr;
};
