#pragma once

#include <QWidget>
#include <optional>

#include "controls/ui_text.h"
#include "pages/profiles/landing_proxy_form.h"
#include "profiles/landing_proxy.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

// Adds or edits one chain proxy; "Save" closes the page with the LandingProxy once the server
// and port pass their checks, which run as the user types.
class LandingProxyEditorPage : public QWidget {
  Q_OBJECT

 public:
  explicit LandingProxyEditorPage(std::optional<LandingProxy> proxy, QWidget* parent = nullptr);

  void submit();

 private:
  QLineEdit* field(const QString& name, UiText label, UiText hint, const QString& text);
  void showReveal();
  void showErrors();

  LandingProxyForm form_;
  QLineEdit* label_;
  QComboBox* protocol_;
  QLineEdit* server_;
  QLabel* serverError_;
  QLineEdit* port_;
  QLabel* portError_;
  QLineEdit* username_;
  QLineEdit* password_;
  QAction* reveal_;
  bool errorsShown_ = false;
};
