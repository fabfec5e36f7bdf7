/*
 * Holds a widget made by a stored builder and swaps it for a newly built one on each language
 * change, so texts fixed while building are renewed.
 */
#include "pages/settings/language_following_box.h"

#include <QEvent>
#include <QVBoxLayout>

LanguageFollowingBox::LanguageFollowingBox(std::function<QWidget*()> build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  rebuild();
}

void LanguageFollowingBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) rebuild();
}

void LanguageFollowingBox::rebuild() {
  // The old content may be the sender of the change that led here.
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  // The builder must return a new widget each time, as the previous one is already due for
  // deletion.
  content_ = build_();
  layout()->addWidget(content_);
}
