/*
 * Builds a captioned line edit with a row for trailing widgets and a hidden error label below.
 * Caption and hint are kept as functions, not strings, so the look callback can ask for their text
 * again. The icon and secret options add actions to the edit and repaint their icons through the
 * same look mechanism.
 */
#include "pages/account/account_text_field.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"

AccountTextField::AccountTextField(UiText caption, UiText hint, QWidget* parent)
    : QWidget(parent),
      captionText_(std::move(caption)),
      hint_(std::move(hint)),
      caption_(new QLabel(this)),
      edit_(new QLineEdit(this)),
      row_(new QHBoxLayout),
      error_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  bindFont(*caption_, TextRole::bodyMedium, QFont::Medium);
  caption_->setBuddy(edit_);
  column->addWidget(caption_);
  // The callback reads the members when it runs, so a caption or hint replaced later by its setter
  // is not overwritten with the first one.
  followLook(*caption_, [this](const Look&) {
    caption_->setText(captionText_());
    edit_->setAccessibleName(captionText_());
    edit_->setPlaceholderText(hint_());
  });
  edit_->setMinimumHeight(44);
  row_->setSpacing(8);
  row_->addWidget(edit_, 1);
  column->addLayout(row_);
  error_->setObjectName(QStringLiteral("fieldError"));
  bindTextColor(*error_, &ColorScheme::error);
  // A hidden label takes no room in the column, so the field is lower until an error is shown.
  error_->hide();
  column->addWidget(error_);
}

void AccountTextField::setCaption(UiText caption) {
  captionText_ = std::move(caption);
  caption_->setText(captionText_());
  edit_->setAccessibleName(captionText_());
}

void AccountTextField::setHint(UiText hint) {
  hint_ = std::move(hint);
  edit_->setPlaceholderText(hint_());
}

// Each call adds another action, so a second call would show a second icon beside the first.
void AccountTextField::setLeadingIcon(char32_t icon) {
  QAction* leading = edit_->addAction(QIcon(), QLineEdit::LeadingPosition);
  followLook(*edit_, [leading, icon](const Look& look) {
    leading->setIcon(MaterialIcon::icon(icon, look.color(&ColorScheme::onSurfaceVariant), 20));
  });
}

void AccountTextField::addTrailing(QWidget* widget) { row_->addWidget(widget); }

void AccountTextField::makeSecret() {
  edit_->setEchoMode(QLineEdit::Password);
  QAction* toggle = edit_->addAction(QIcon(), QLineEdit::TrailingPosition);
  toggle->setObjectName(QStringLiteral("passwordVisibility"));
  // Takes the state from the edit's echo mode instead of a flag of its own, so it must run after
  // setEchoMode: Password gives the visibility glyph, Normal gives visibilityOff.
  const auto showState = [this, toggle] {
    const bool obscured = edit_->echoMode() == QLineEdit::Password;
    const char32_t glyph = obscured ? MaterialIcon::visibility : MaterialIcon::visibilityOff;
    toggle->setIcon(MaterialIcon::icon(glyph, lookOf(*this).color(&ColorScheme::primary)));
  };
  followLook(*edit_, [showState](const Look&) { showState(); });
  connect(toggle, &QAction::triggered, this, [this, showState] {
    const bool obscured = edit_->echoMode() == QLineEdit::Password;
    edit_->setEchoMode(obscured ? QLineEdit::Normal : QLineEdit::Password);
    showState();
    emit obscureToggled();
  });
}

// No value clears and hides the label; an empty string counts as a value and leaves an empty label
// visible.
void AccountTextField::showError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}

QString AccountTextField::errorText() const {
  // isHidden() reflects only the label's own hide, so a message set before the page is on screen
  // is still returned; isVisible() would be false there.
  return error_->isHidden() ? QString() : error_->text();
}
