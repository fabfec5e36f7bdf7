/*
 * Grows by reporting a height hint that matches the lines its text takes when laid out, while the
 * fixed vertical policy makes layouts follow that hint. Each text change invalidates the hint, so
 * the layout asks for it again.
 */
#include "controls/growing_text_field.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

GrowingTextField::GrowingTextField(int maxLines, bool submitOnEnter, QWidget* parent)
    : QPlainTextEdit(parent), maxLines_(maxLines), submitOnEnter_(submitOnEnter) {
  setTabChangesFocus(true);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QPlainTextEdit::textChanged, this, &QWidget::updateGeometry);
}

QSize GrowingTextField::sizeHint() const {
  int lines = 0;
  // A paragraph may wrap into several lines, and one without layout lines counts as one. With a
  // maximum of 3, paragraphs of 2 and 4 lines sum to 6 and clamp to 3. The maximum must be at
  // least 1 for the clamp to be valid.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
  return QSize(QPlainTextEdit::sizeHint().width(), heightFor(std::clamp(lines, 1, maxLines_)));
}

QSize GrowingTextField::minimumSizeHint() const {
  return QSize(QPlainTextEdit::minimumSizeHint().width(), heightFor(1));
}

void GrowingTextField::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Shift+Enter falls through to the editor and breaks the line.
  if (enter && submitOnEnter_ && !(event->modifiers() & Qt::ShiftModifier)) {
    emit submitted();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

int GrowingTextField::heightFor(int lines) const {
  const QMargins margins = contentsMargins();
  const int documentMargin = 2 * static_cast<int>(document()->documentMargin());
  return lines * fontMetrics().lineSpacing() + documentMargin + margins.top() + margins.bottom() +
         2 * frameWidth();
}
