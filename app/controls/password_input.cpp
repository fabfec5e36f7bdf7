#include "controls/password_input.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/material_icon.h"
#include "controls/palette_colors.h"
#include "controls/password_rule.h"
#include "l10n/message_catalogue.h"

PasswordInput::PasswordInput(bool compact, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), error_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  if (!compact) {
    auto* label = new QLabel(appMessages().password(), this);
    label->setBuddy(edit_);
    layout->addWidget(label);
  }
  layout->addWidget(edit_);
  layout->addWidget(error_);
  edit_->setEchoMode(QLineEdit::Password);
  edit_->setPlaceholderText(appMessages().pleaseInputPassword());
  edit_->setAccessibleName(appMessages().password());
  edit_->addAction(MaterialIcon::icon(MaterialIcon::lock, palette().color(QPalette::Text)),
                   QLineEdit::LeadingPosition);
  toggle_ = edit_->addAction(QIcon(), QLineEdit::TrailingPosition);
  toggle_->setObjectName(QStringLiteral("passwordVisibility"));
  connect(toggle_, &QAction::triggered, this, &PasswordInput::toggleObscured);
  connect(edit_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  error_->setObjectName(QStringLiteral("fieldError"));
  QPalette errorPalette = error_->palette();
  errorPalette.setColor(QPalette::WindowText, PaletteColors::error(palette()));
  error_->setPalette(errorPalette);
  error_->hide();
  setObscured(true);
}

void PasswordInput::toggleObscured() { setObscured(!isObscured()); }

void PasswordInput::setObscured(bool obscure) {
  edit_->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
  const char32_t glyph = obscure ? MaterialIcon::visibility : MaterialIcon::visibilityOff;
  toggle_->setIcon(MaterialIcon::icon(glyph, palette().color(QPalette::Highlight)));
}

bool PasswordInput::validate() {
  const std::optional<QString> message = passwordError(edit_->text());
  showError(message);
  return !message;
}

void PasswordInput::showError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}
