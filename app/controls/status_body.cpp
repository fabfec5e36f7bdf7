/*
 * Stacks four views and switches between them through the show methods. The loading and error
 * views are built here and added first, so they hold the indices 0 and 1 that showLoading and
 * showError use, while the empty view and the content are reached by pointer. The retry button
 * just emits a signal and leaves the error in view, so the listener has to start the load and pick
 * the next view.
 */
#include "controls/status_body.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"

namespace {

constexpr int kErrorIconSize = 48;

// Adds one view to the stack, its parts in a column held in the middle by a stretch at each end.
// The order of the calls decides the view's index.
QWidget* centred(QStackedWidget* parent, const QString& name, const QList<QWidget*>& parts) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  layout->addStretch();
  for (QWidget* part : parts) {
    part->setParent(box);
    // Wrapping texts take the width and centre their lines; the rest keep their own size.
    const auto* label = qobject_cast<QLabel*>(part);
    layout->addWidget(part, 0, label && label->wordWrap() ? Qt::Alignment() : Qt::AlignHCenter);
  }
  layout->addStretch();
  parent->addWidget(box);
  return box;
}

}  // namespace

StatusBody::StatusBody(QWidget* content, QWidget* emptyView, QWidget* parent)
    : QStackedWidget(parent), empty_(emptyView), content_(content) {
  auto* ring = new CircularProgress(36, 3);
  ring->setObjectName(QStringLiteral("loading"));
  centred(this, QStringLiteral("loadingView"), {ring});

  auto* icon = new QLabel;
  // A pixmap holds its colours once drawn, so it is made inside the look callback from the colour
  // of the look passed in.
  followLook(*icon, [icon](const Look& look) {
    icon->setPixmap(MaterialIcon::icon(MaterialIcon::errorOutline, look.color(&ColorScheme::error),
                                       kErrorIconSize)
                        .pixmap(kErrorIconSize));
  });
  heading_ = new QLabel;
  heading_->setObjectName(QStringLiteral("errorHeading"));
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setWordWrap(true);
  bindFont(*heading_, TextRole::titleLarge);
  // A hidden label takes no room in the layout, so an error without a heading leaves no gap;
  // setErrorHeading shows it.
  heading_->hide();
  error_ = new QLabel;
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  error_->setObjectName(QStringLiteral("errorText"));
  bindTextColor(*error_, &ColorScheme::error);
  auto* retryButton = textButton(&AppMessages::retry);
  retryButton->setObjectName(QStringLiteral("retry"));
  bindIcon(*retryButton, MaterialIcon::refresh, &ColorScheme::onPrimary, 18);
  connect(retryButton, &QPushButton::clicked, this, &StatusBody::retry);
  centred(this, QStringLiteral("errorView"), {icon, heading_, error_, retryButton});

  // These two have to follow the views built above, as adding them earlier would shift the fixed
  // indices.
  addWidget(empty_);
  addWidget(content_);
}

void StatusBody::setErrorHeading(UiText heading) {
  bindText(*heading_, std::move(heading));
  heading_->show();
}

void StatusBody::showLoading() { setCurrentIndex(0); }

void StatusBody::showError(const QString& text) {
  // The text is set before the switch, so the error view does not come up with an earlier message.
  error_->setText(text);
  setCurrentIndex(1);
}

void StatusBody::showEmpty() { setCurrentWidget(empty_); }

void StatusBody::showContent() { setCurrentWidget(content_); }
