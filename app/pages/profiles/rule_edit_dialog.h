#pragma once

#include <QCoroTask>
#include <QStringList>
#include <optional>

#include "controls/dialog_frame.h"
#include "model/rule.h"
#include "pages/profiles/rule_edit_form.h"

class FormField;
class OverlayHost;
class ProviderContainer;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// Writes or changes one added rule; closes with the Rule "Confirm" made (none when dismissed).
// The type picker opens on the given overlays; the target entries follow the core's groups.
class RuleEditDialog : public DialogFrame {
  Q_OBJECT

 public:
  RuleEditDialog(ProviderContainer& container, OverlayHost& overlays, std::optional<Rule> rule);

  void confirm();

 private:
  QCoro::Task<> pickAction();
  void showAction();
  void showTargets(const QStringList& groupNames);

  OverlayHost& overlays_;
  RuleEditForm form_;
  QPushButton* actionButton_;
  FormField* content_;
  QComboBox* target_;
  QLabel* targetError_;
  QWidget* options_;
  QToolButton* src_;
  QToolButton* noResolve_;
};
