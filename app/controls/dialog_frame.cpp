/*
 * Builds the column of a dialog: the title label first and the action row last, with the content
 * put between them when setContent is called. Action buttons collect at the right end of the row
 * behind a stretch, while leading actions go in front of it. An empty title hides its label, so it
 * takes no height.
 */
#include "controls/dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"

DialogFrame::DialogFrame(UiText title, QWidget* parent)
    : DialogSurface(parent), layout_(new QVBoxLayout(this)), actions_(new QHBoxLayout) {
  layout_->setContentsMargins(0, 24, 0, 16);
  layout_->setSpacing(0);
  auto* titleLabel = new QLabel(this);
  titleLabel->setObjectName(QStringLiteral("dialogTitle"));
  titleLabel->setContentsMargins(24, 0, 24, 0);
  followLook(*titleLabel, [titleLabel, title = std::move(title)](const Look& look) {
    titleLabel->setFont(look.font(1.4));
    titleLabel->setText(title());
    titleLabel->setVisible(!titleLabel->text().isEmpty());
  });
  layout_->addWidget(titleLabel);
  actions_->setContentsMargins(24, 8, 24, 0);
  actions_->setSpacing(8);
  actions_->addStretch(1);
  layout_->addLayout(actions_);
}

void DialogFrame::setContent(QWidget* content, QMargins padding) {
  auto* box = new QVBoxLayout;
  box->setContentsMargins(padding);
  box->addWidget(content);
  // Index 1 lies just after the title, and the stretch of 1 gives the content the spare height.
  // Calling this again keeps the earlier content and puts the new one above it.
  layout_->insertLayout(1, box, 1);
}

QPushButton* DialogFrame::addAction(UiText text, ActionStyle style) {
  auto* button = new QPushButton(this);
  bindText(*button, std::move(text));
  button->setFlat(style == ActionStyle::text);
  button->setAutoDefault(false);
  actions_->addWidget(button);
  return button;
}

void DialogFrame::addActionGap(int width) { actions_->addSpacing(width); }

void DialogFrame::addLeadingAction(QWidget* action) {
  action->setParent(this);
  // Index 0 is ahead of the stretch, so a later leading action lands left of an earlier one.
  actions_->insertWidget(0, action);
}
