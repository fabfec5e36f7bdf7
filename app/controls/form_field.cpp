#include "controls/form_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/growing_text_field.h"
#include "controls/palette_colors.h"

FormField::FormField(const Look& look, const QString& text, QWidget* parent)
    : QWidget(parent),
      input_(new GrowingTextField(look.maxLines, look.submitOnEnter, this)),
      error_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  if (!look.label.isEmpty()) {
    auto* label = new QLabel(look.label, this);
    label->setBuddy(input_);
    layout->addWidget(label);
  }
  auto* row = new QHBoxLayout;
  row->addWidget(input_, 1);
  if (look.suffix) row->addWidget(new QLabel(*look.suffix, this));
  layout->addLayout(row);
  layout->addWidget(error_);
  input_->setPlainText(text);
  input_->setPlaceholderText(look.hint);
  input_->setAccessibleName(look.label);
  input_->moveCursor(QTextCursor::End);
  error_->setObjectName(QStringLiteral("fieldError"));
  error_->setWordWrap(true);
  QPalette errorPalette = error_->palette();
  errorPalette.setColor(QPalette::WindowText, PaletteColors::error(palette()));
  error_->setPalette(errorPalette);
  error_->hide();
  connect(input_, &GrowingTextField::textChanged, this, [this] { emit edited(this->text()); });
  connect(input_, &GrowingTextField::submitted, this, &FormField::submitted);
}

QString FormField::text() const { return input_->text(); }

void FormField::showError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}
