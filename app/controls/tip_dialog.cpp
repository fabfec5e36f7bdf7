/*
 * Builds a message dialog from a scrollable, selectable label and one or two buttons. The chosen
 * Answers value decides whether "Cancel" appears and how the confirming button is worded and
 * styled. Each button closes the overlay route with its own result.
 */
#include "controls/tip_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"

namespace {

constexpr int messageWidth = 300;
constexpr int messageMaximumHeight = 200;

}  // namespace

TipDialog::TipDialog(UiText message, UiText title, Answers answers)
    : DialogFrame(std::move(title)) {
  auto* text = new QLabel;
  bindText(*text, std::move(message));
  text->setObjectName(QStringLiteral("tipMessage"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setFixedWidth(messageWidth);
  auto* scroll = new QScrollArea(this);
  // The scroll area takes ownership of the label, which was created without a parent.
  scroll->setWidget(text);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for the vertical bar is added to the message width; otherwise the bar would cover the
  // ends of lines, with no horizontal bar to reach them.
  scroll->setFixedWidth(messageWidth + scroll->verticalScrollBar()->sizeHint().width());
  // A short message gets just its wrapped height; a longer one stops at 200 and scrolls.
  scroll->setFixedHeight(std::min(text->heightForWidth(messageWidth), messageMaximumHeight));
  setContent(scroll);
  if (answers != Answers::confirmOnly)
    connect(addAction(&AppMessages::cancel), &QPushButton::clicked, this,
            [this] { OverlayRoute::close(this, false); });
  QPushButton* yes = answers == Answers::cancelOrDelete
                         ? addAction(&AppMessages::delete_, ActionStyle::filled)
                         : addAction(&AppMessages::confirm,
                                     answers == Answers::cancelOrFilledConfirm ? ActionStyle::filled
                                                                               : ActionStyle::text);
  yes->setObjectName(QStringLiteral("tipConfirm"));
  connect(yes, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, true); });
}
