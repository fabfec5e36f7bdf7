/*
 * Stacks illustration, label and hint in one column between two stretches, with text, fonts and
 * colours attached through bindings.
 */
#include "controls/empty_state_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/look_bindings.h"

EmptyStateView::EmptyStateView(UiText label, QWidget* illustration, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("emptyState"));
  auto* column = new QVBoxLayout(this);
  // Free space 3 : 5 above and below puts the run's centre a quarter above the middle.
  column->addStretch(3);
  // Adding the illustration to the layout makes it a child of this view, which then owns it.
  column->addWidget(illustration, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  auto* text = new QLabel(this);
  text->setObjectName(QStringLiteral("emptyLabel"));
  text->setAlignment(Qt::AlignHCenter);
  text->setWordWrap(true);
  bindText(*text, std::move(label));
  bindFont(*text, TextRole::titleMedium, QFont::Bold);
  bindTextColor(*text, &ColorScheme::onSurface, 204);
  column->addWidget(text);
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("emptyHint"));
  hint_->setAlignment(Qt::AlignHCenter);
  hint_->setWordWrap(true);
  bindFont(*hint_, TextRole::bodyMedium);
  bindTextColor(*hint_, &ColorScheme::onSurfaceVariant);
  // Hidden until setHint gives it a text; a hidden label takes no room in the column.
  hint_->hide();
  column->addSpacing(8);
  column->addWidget(hint_);
  // Of 160 spare pixels, 60 go above and 100 below.
  column->addStretch(5);
}

void EmptyStateView::setHint(UiText hint) {
  bindText(*hint_, std::move(hint));
  hint_->show();
}
