#include "pages/account/account_text_field.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/material_icon.h"
#include "controls/theme.h"

AccountTextField::AccountTextField(const QString& caption, const QString& hint, QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(caption, this)),
      edit_(new QLineEdit(this)),
      row_(new QHBoxLayout),
      error_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  QFont captionFont = caption_->font();
  captionFont.setWeight(QFont::Medium);
  caption_->setFont(captionFont);
  caption_->setBuddy(edit_);
  column->addWidget(caption_);
  edit_->setPlaceholderText(hint);
  edit_->setAccessibleName(caption);
  edit_->setMinimumHeight(44);
  row_->setSpacing(8);
  row_->addWidget(edit_, 1);
  column->addLayout(row_);
  error_->setObjectName(QStringLiteral("fieldError"));
  QPalette palette = error_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(themeSchemeOf(*this).error));
  error_->setPalette(palette);
  error_->hide();
  column->addWidget(error_);
}

void AccountTextField::setCaption(const QString& caption) {
  caption_->setText(caption);
  edit_->setAccessibleName(caption);
}

void AccountTextField::setLeadingIcon(char32_t icon) {
  const QColor color = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
  edit_->addAction(MaterialIcon::icon(icon, color, 20), QLineEdit::LeadingPosition);
}

void AccountTextField::addTrailing(QWidget* widget) { row_->addWidget(widget); }

void AccountTextField::makeSecret() {
  edit_->setEchoMode(QLineEdit::Password);
  QAction* toggle = edit_->addAction(QIcon(), QLineEdit::TrailingPosition);
  toggle->setObjectName(QStringLiteral("passwordVisibility"));
  const auto showState = [this, toggle] {
    const bool obscured = edit_->echoMode() == QLineEdit::Password;
    const char32_t glyph = obscured ? MaterialIcon::visibility : MaterialIcon::visibilityOff;
    toggle->setIcon(MaterialIcon::icon(glyph, QColor::fromRgba(themeSchemeOf(*this).primary)));
  };
  showState();
  connect(toggle, &QAction::triggered, this, [this, showState] {
    const bool obscured = edit_->echoMode() == QLineEdit::Password;
    edit_->setEchoMode(obscured ? QLineEdit::Normal : QLineEdit::Password);
    showState();
    emit obscureToggled();
  });
}

void AccountTextField::showError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}

QString AccountTextField::errorText() const {
  return error_->isHidden() ? QString() : error_->text();
}
