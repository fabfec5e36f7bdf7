#pragma once

#include <QList>
#include <QWidget>

#include "pages/support/more_links.h"

class MoreLinkTile;
class WebPictureLoader;

// One group's tiles in rows; the columns follow the width (8 apart in a row, rows 4 apart).
class LinkTileGrid : public QWidget {
  Q_OBJECT

 public:
  // The tiles' pictures come through the loader, which outlives the grid.
  LinkTileGrid(const QList<MoreLink>& links, WebPictureLoader& pictures, QWidget* parent = nullptr);

  int columnCount() const { return moreLinkColumns(width()); }
  const QList<MoreLinkTile*>& tiles() const { return tiles_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 signals:
  void linkClicked(const MoreLink& link);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  QList<MoreLink> links_;
  QList<MoreLinkTile*> tiles_;
};
