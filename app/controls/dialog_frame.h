#pragma once

#include <QMargins>
#include <QString>

#include "controls/dialog_surface.h"
#include "controls/ui_text.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The frame every dialog is drawn in: the title above the content and the actions in one row
// below it, on the window's surface with rounded corners.
class DialogFrame : public DialogSurface {
  Q_OBJECT

 public:
  static constexpr QMargins defaultPadding{24, 16, 24, 8};
  // A text button, or a filled one for the action a dialog is there for.
  enum class ActionStyle { text, filled };

  explicit DialogFrame(UiText title, QWidget* parent = nullptr);

  void setContent(QWidget* content, QMargins padding = defaultPadding);
  // A button at the end of the action row.
  QPushButton* addAction(UiText text, ActionStyle style = ActionStyle::text);
  void addActionGap(int width);
  // A control at the start of the action row, before the text buttons.
  void addLeadingAction(QWidget* action);

 private:
  QVBoxLayout* layout_;
  QHBoxLayout* actions_;
};
