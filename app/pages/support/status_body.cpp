/*
 * Keeps four pages in a fixed order: progress at 0, error at 1, empty text at 2 and the caller's
 * content last. The show methods for the first three switch by number, so the order of the
 * addWidget() calls in the constructor must match them. A click on Retry is passed on as the retry
 * signal, leaving the reload to the owner.
 */
#include "pages/support/status_body.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"

namespace {

// Takes over parts created without a parent; the equal stretches above and below hold them in the
// middle.
QWidget* centred(QWidget* parent, const QList<QWidget*>& parts) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->addStretch();
  for (QWidget* part : parts) {
    part->setParent(box);
    layout->addWidget(part, 0, Qt::AlignHCenter);
  }
  layout->addStretch();
  return box;
}

}  // namespace

StatusBody::StatusBody(QWidget* content, UiText emptyText, QWidget* parent)
    : QStackedWidget(parent), content_(content) {
  auto* progress = new QProgressBar;
  // An empty range makes the bar a busy indicator with no end.
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setFixedWidth(120);
  addWidget(centred(this, {progress}));
  error_ = new QLabel;
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  error_->setObjectName(QStringLiteral("errorText"));
  bindTextColor(*error_, &ColorScheme::error);
  auto* retryButton = textButton(&AppMessages::retry);
  connect(retryButton, &QPushButton::clicked, this, &StatusBody::retry);
  addWidget(centred(this, {error_, retryButton}));
  auto* empty = textLabel(std::move(emptyText));
  empty->setAlignment(Qt::AlignCenter);
  addWidget(centred(this, {empty}));
  addWidget(content_);
}

void StatusBody::showLoading() { setCurrentIndex(0); }

void StatusBody::showError(const QString& text) {
  error_->setText(text);
  setCurrentIndex(1);
}

void StatusBody::showEmpty() { setCurrentIndex(2); }

void StatusBody::showContent() { setCurrentWidget(content_); }
