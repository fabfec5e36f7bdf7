/*
 * Builds a password field as a column of an optional label, the line edit and an error line that
 * starts hidden. Whether the text is obscured is not stored apart: the line edit's echo mode is
 * the state, and setObscured writes it together with the matching icon of the trailing action.
 * validate passes the text through passwordError and hands the result to showError.
 */
#include "controls/password_input.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/password_rule.h"

namespace {

constexpr int fieldHeight = 44;

}  // namespace

PasswordInput::PasswordInput(bool compact, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), error_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  if (!compact) {
    auto* label = new QLabel(this);
    bindText(*label, &AppMessages::password);
    bindFont(*label, TextRole::bodyMedium, QFont::Medium);
    label->setBuddy(edit_);
    layout->addWidget(label);
  }
  // As high as the forms' other fields.
  edit_->setMinimumHeight(fieldHeight);
  layout->addWidget(edit_);
  layout->addWidget(error_);
  edit_->setEchoMode(QLineEdit::Password);
  bindPlaceholder(*edit_, &AppMessages::pleaseInputPassword);
  bindAccessibleName(*edit_, &AppMessages::password);
  QAction* lock = edit_->addAction(QIcon(), QLineEdit::LeadingPosition);
  followLook(*edit_, [lock](const Look& look) {
    lock->setIcon(
        MaterialIcon::icon(MaterialIcon::lock, look.color(&ColorScheme::onSurfaceVariant), 20));
  });
  toggle_ = edit_->addAction(QIcon(), QLineEdit::TrailingPosition);
  toggle_->setObjectName(QStringLiteral("passwordVisibility"));
  connect(toggle_, &QAction::triggered, this, &PasswordInput::toggleObscured);
  // Enter moves the focus to the next widget in the tab order, as Tab would.
  connect(edit_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  error_->setObjectName(QStringLiteral("fieldError"));
  bindTextColor(*error_, &ColorScheme::error);
  error_->hide();
  // Passing the current state back leaves the text as hidden or visible as it was and only
  // rebuilds the toggle's icon in the new look's primary colour.
  followLook(*this, [this](const Look&) { setObscured(isObscured()); });
}

void PasswordInput::toggleObscured() { setObscured(!isObscured()); }

void PasswordInput::setObscured(bool obscure) {
  edit_->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
  const char32_t glyph = obscure ? MaterialIcon::visibility : MaterialIcon::visibilityOff;
  toggle_->setIcon(MaterialIcon::icon(glyph, lookOf(*this).color(&ColorScheme::primary)));
}

bool PasswordInput::validate() {
  const std::optional<QString> message = passwordError(edit_->text());
  // Called for valid text too: an empty optional clears and hides the message of an earlier check.
  showError(message);
  return !message;
}

void PasswordInput::showError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}
