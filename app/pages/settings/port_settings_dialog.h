#pragma once

#include <QCoroTask>
#include <QSet>
#include <array>

#include "controls/dialog_frame.h"
#include "pages/settings/port_settings_form.h"

class AnimatedSize;
class ExpandToggleIcon;
class FormField;
class QToolButton;
struct PageContext;

// Edits the five listening ports of the patch: the mixed port at first, the four others after
// the toggle. "Submit" writes the five in one change and closes; "Reset" writes the default
// ports after a confirmation and closes. The fields' column eases to its new height when the
// four appear or go.
class PortSettingsDialog : public DialogFrame {
  Q_OBJECT

 public:
  explicit PortSettingsDialog(PageContext& context);

  bool showsAllPorts() const { return showAllPorts_; }
  AnimatedSize* fieldColumn() const { return column_; }
  FormField* field(PortSettingsForm::Field field) const { return fields_[field]; }
  void setShowAllPorts(bool shown);
  void submitPorts();
  QCoro::Task<> resetPorts();

 private:
  void edited(PortSettingsForm::Field field, const QString& text);
  void showErrors();

  PageContext& context_;
  PortSettingsForm form_;
  std::array<FormField*, PortSettingsForm::fieldCount> fields_{};
  QSet<int> checked_;
  AnimatedSize* column_;
  QToolButton* toggle_;
  ExpandToggleIcon* toggleIcon_;
  bool showAllPorts_ = false;
};
