#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "controls/text_style.h"

class QGridLayout;
class QLabel;
class QWidget;

// How a value of a label/value row is drawn.
struct ValueStyle {
  QColor color;
  TextRole role = TextRole::bodyMedium;
  QFont::Weight weight = QFont::Normal;
  bool struck = false;
  // Drawn as a pill of this fill, for a value that must stand out on a coloured card.
  std::optional<QColor> pill = std::nullopt;
};

// Rows of a label at the start and its value at the end, inside a card; a page's render clears
// and fills them again.
class LabelValueRows {
 public:
  explicit LabelValueRows(QWidget& box);

  void clear();
  // The label in the muted colour unless given one, the value in its style; the value wraps
  // under a long label rather than being cut.
  QLabel* add(const QString& label, const QString& value, const ValueStyle& style,
              std::optional<QColor> labelColor = std::nullopt);
  void addDivider(const QColor& color);
  // A heading across both columns.
  void addHeading(const QString& text, const ValueStyle& style);

 private:
  QWidget& box_;
  QGridLayout* grid_;
};
