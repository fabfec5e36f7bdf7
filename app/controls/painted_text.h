#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QModelIndex;
class QStyleOptionViewItem;

// A text a painted cell draws: the text as drawn (already elided where the cell elides it), the
// box it is drawn in and how (the `Qt::AlignmentFlag`/`Qt::TextFlag` flags and the font).
struct PaintedText {
  QString text;
  QRect box;
  int flags = 0;
  QFont font;
};

// A delegate that tells which texts it paints in a cell and where, so what a person reads in a
// painted list can be checked as the texts of widgets are: whether each has the room it asks for.
class PaintedTextSource {
 public:
  virtual ~PaintedTextSource() = default;

  virtual QList<PaintedText> paintedTexts(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const = 0;
};
