#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <functional>

#include "controls/painted_text.h"
#include "pages/support/info_card.h"

class QListView;

// Rows of a support list; the delegate asks for each row's card.
class InfoCardRows : public QAbstractListModel {
  Q_OBJECT

 public:
  InfoCardRows(std::function<int()> count, std::function<InfoCard(int row)> card,
               QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  InfoCard card(int row) const { return card_(row); }
  void reload();

 private:
  std::function<int()> count_;
  std::function<InfoCard(int)> card_;
};

// Paints InfoCard rows, each as high as its texts need at the list's width; a click on the
// card's action reports actionClicked, elsewhere clicked.
class InfoCardDelegate : public QStyledItemDelegate, public PaintedTextSource {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  QList<PaintedText> paintedTexts(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

 signals:
  void clicked(int row);
  void actionClicked(int row);
};

// A vertical list of cards over the rows: no frame, no sideways scrolling, and the rows' heights
// measured again whenever its width changes.
QListView* makeInfoCardList(InfoCardRows* rows, InfoCardDelegate* delegate,
                            QWidget* parent = nullptr);
