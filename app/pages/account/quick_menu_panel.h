#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include "controls/look.h"
#include "controls/ui_text.h"

class QVBoxLayout;

// The pop-up list of a login quick-settings menu: rows 48 high that close the menu with their
// value, and separators.
class QuickMenuPanel : public QFrame {
  Q_OBJECT

 public:
  explicit QuickMenuPanel(QWidget* parent = nullptr);

  // A row with an icon of the icon font (none for 0) in the colour role; the trailing widget (a
  // check mark, a switch, a swatch) is the panel's from now on. A selected row shows its label
  // bold in the primary colour.
  QWidget* addRow(const QString& value, char32_t icon, ColorRole iconRole, UiText label,
                  bool selected, QWidget* trailing = nullptr);
  void addSeparator();

  // Wide enough for the widest row's label and trailing widget, and never under 240.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int rowsWidth() const;

  QVBoxLayout* rows_;
  QList<QWidget*> rowWidgets_;
};
