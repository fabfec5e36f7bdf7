#pragma once

#include <QWidget>

class EditorFind;
class QLabel;
class QLineEdit;
class QToolButton;

// The search bar above the code: the search field with the "Aa" and ".*" switches, the current
// match's position and the previous, next and close buttons. Hidden (no room taken) while the
// search is closed; stacked puts the field on a line of its own.
class EditorFindPanel : public QWidget {
  Q_OBJECT

 public:
  EditorFindPanel(EditorFind& find, bool stacked, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  // Shows the search's current state.
  void refresh();
  void setStacked(bool stacked);
  QSize sizeHint() const override;

 signals:
  // The search changed: its pattern, a switch or the current match.
  void changed();
  void closeRequested();

 private:
  void layOut();

  EditorFind& find_;
  bool stacked_;
  QLineEdit* field_;
  QToolButton* caseSwitch_;
  QToolButton* patternSwitch_;
  QLabel* position_;
  QToolButton* previous_;
  QToolButton* next_;
  QToolButton* close_;
  QWidget* fieldGroup_;
  QWidget* buttons_;
};
