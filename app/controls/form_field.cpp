#include "controls/form_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/growing_text_field.h"
#include "controls/look_bindings.h"

FormField::FormField(const Settings& settings, const QString& text, QWidget* parent)
    : QWidget(parent),
      input_(new GrowingTextField(settings.maxLines, settings.submitOnEnter, this)),
      error_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  if (!settings.label.isEmpty()) {
    auto* label = new QLabel(settings.label, this);
    label->setBuddy(input_);
    layout->addWidget(label);
  }
  auto* row = new QHBoxLayout;
  row->addWidget(input_, 1);
  if (settings.suffix) row->addWidget(new QLabel(*settings.suffix, this));
  layout->addLayout(row);
  layout->addWidget(error_);
  input_->setPlainText(text);
  input_->setPlaceholderText(settings.hint);
  input_->setAccessibleName(settings.label);
  input_->moveCursor(QTextCursor::End);
  error_->setObjectName(QStringLiteral("fieldError"));
  error_->setWordWrap(true);
  bindTextColor(*error_, &ColorScheme::error);
  error_->hide();
  connect(input_, &GrowingTextField::textChanged, this, [this] { emit edited(this->text()); });
  connect(input_, &GrowingTextField::submitted, this, &FormField::submitted);
}

QString FormField::text() const { return input_->text(); }

void FormField::showError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}
