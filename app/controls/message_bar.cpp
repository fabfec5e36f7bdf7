#include "controls/message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "controls/message_queue.h"

namespace {

constexpr int edgeGap = 16;
constexpr int barMaximumWidth = 560;

}  // namespace

MessageBar::MessageBar(MessageQueue& queue, QWidget* window)
    : QFrame(window), queue_(queue), text_(new QLabel(this)), action_(new QPushButton(this)) {
  setObjectName(QStringLiteral("messageBar"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  text_->setObjectName(QStringLiteral("messageText"));
  text_->setWordWrap(true);
  action_->setObjectName(QStringLiteral("messageAction"));
  action_->setFlat(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 10, 8, 10);
  layout->addWidget(text_, 1);
  layout->addWidget(action_);
  connect(action_, &QPushButton::clicked, this, [this] { queue_.runAction(); });
  connect(&queue_, &MessageQueue::shownChanged, this, &MessageBar::refresh);
  window->installEventFilter(this);
  refresh();
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

void MessageBar::refresh() {
  const CommonMessage* message = queue_.shown();
  if (!message) {
    hide();
    return;
  }
  text_->setText(message->text);
  action_->setVisible(message->action.has_value());
  if (message->action) action_->setText(message->action->label);
  place();
  show();
  raise();
}

void MessageBar::place() {
  const QSize area = parentWidget()->size();
  const int width = std::min(barMaximumWidth, std::max(0, area.width() - 2 * edgeGap));
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  setGeometry((area.width() - width) / 2, area.height() - height - edgeGap, width, height);
}
