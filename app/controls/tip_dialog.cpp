#include "controls/tip_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"

namespace {

constexpr int messageWidth = 300;
constexpr int messageMaximumHeight = 200;

}  // namespace

TipDialog::TipDialog(const QString& message, const std::optional<QString>& title)
    : DialogFrame(title.value_or(appMessages().tip())) {
  auto* text = new QLabel(message);
  text->setObjectName(QStringLiteral("tipMessage"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setFixedWidth(messageWidth);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(text);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(messageWidth + scroll->verticalScrollBar()->sizeHint().width());
  scroll->setFixedHeight(std::min(text->heightForWidth(messageWidth), messageMaximumHeight));
  setContent(scroll);
  connect(addAction(appMessages().cancel()), &QPushButton::clicked, this,
          [this] { OverlayRoute::close(this, false); });
  connect(addAction(appMessages().confirm()), &QPushButton::clicked, this,
          [this] { OverlayRoute::close(this, true); });
}
