/*
 * Builds a form row around one of two editors, a line edit or a growing field, chosen once by the
 * maximum number of lines. Both report through the same edited and submitted signals, and text()
 * and input() hide which one exists. A prefix is a label laid over the line edit, placed by hand
 * and kept clear by text margins.
 */
#include "controls/form_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/growing_text_field.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"

namespace {

// The field's own padding before its text, and the gap after the prefix.
constexpr int kTextInset = 13;
constexpr int kPrefixGap = 4;

}  // namespace

FormField::FormField(const Settings& settings, const QString& text, QWidget* parent)
    : QWidget(parent), error_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // The editor has to exist before the layout is filled, because input() is used for the label's
  // buddy and the row.
  if (settings.maxLines <= 1)
    buildLine(settings, text);
  else
    buildLines(settings, text);
  if (!settings.label.isEmpty()) {
    auto* label = new QLabel(settings.label, this);
    label->setBuddy(input());
    layout->addWidget(label);
  }
  auto* row = new QHBoxLayout;
  row->addWidget(input(), 1);
  if (settings.suffix) row->addWidget(new QLabel(*settings.suffix, this));
  layout->addLayout(row);
  layout->addWidget(error_);
  input()->setAccessibleName(settings.label);
  error_->setObjectName(QStringLiteral("fieldError"));
  error_->setWordWrap(true);
  // A message wraps at the field's width instead of widening the form.
  error_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bindTextColor(*error_, &ColorScheme::error);
  error_->hide();
}

void FormField::buildLine(const Settings& settings, const QString& text) {
  // The first text is set before the signal is connected, so it does not count as an edit.
  line_ = new QLineEdit(text, this);
  line_->setPlaceholderText(settings.hint);
  connect(line_, &QLineEdit::textChanged, this, [this] { emit edited(this->text()); });
  if (settings.submitOnEnter)
    connect(line_, &QLineEdit::returnPressed, this, &FormField::submitted);
  if (!settings.prefix) return;
  prefix_ = new QLabel(*settings.prefix, line_);
  prefix_->setObjectName(QStringLiteral("fieldPrefix"));
  // Clicks on the prefix fall through to the line edit and focus it.
  prefix_->setAttribute(Qt::WA_TransparentForMouseEvents);
  bindTextColor(*prefix_, &ColorScheme::onSurfaceVariant);
  line_->installEventFilter(this);
  // The prefix's size depends on its font, so the callback measures and places it again.
  followLook(*prefix_, [this](const Look&) { placePrefix(); });
}

void FormField::buildLines(const Settings& settings, const QString& text) {
  lines_ = new GrowingTextField(settings.maxLines, settings.submitOnEnter, this);
  lines_->setPlainText(text);
  lines_->setPlaceholderText(settings.hint);
  // Typing continues after the first text instead of before it.
  lines_->moveCursor(QTextCursor::End);
  connect(lines_, &GrowingTextField::textChanged, this, [this] { emit edited(this->text()); });
  connect(lines_, &GrowingTextField::submitted, this, &FormField::submitted);
}

// Exactly one of line_ and lines_ is set after construction.
QString FormField::text() const { return line_ ? line_->text() : lines_->text(); }

QWidget* FormField::input() const {
  if (line_) return line_;
  return lines_;
}

// No message clears and hides the label, while an empty message still shows it.
void FormField::showError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}

bool FormField::eventFilter(QObject* watched, QEvent* event) {
  // The prefix is outside any layout, so it is centred again when the line edit changes size.
  if (watched == line_ && event->type() == QEvent::Resize) placePrefix();
  return QWidget::eventFilter(watched, event);
}

void FormField::placePrefix() {
  if (!prefix_ || !line_) return;
  const QSize size = prefix_->sizeHint();
  prefix_->setGeometry(kTextInset, (line_->height() - size.height()) / 2, size.width(),
                       size.height());
  line_->setTextMargins(size.width() + kPrefixGap, 0, 0, 0);
}
