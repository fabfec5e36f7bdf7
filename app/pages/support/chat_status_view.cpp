/*
 * Shows one of two states in a centred column: an endless progress bar with optional text, or an
 * icon, a message and an optional button. showProgress and showError each set the visibility of
 * all four child widgets, so either can follow the other. The button's click runs the callback
 * that showError stored last, and showProgress clears it.
 */
#include "pages/support/chat_status_view.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/support/support_icons.h"

ChatStatusView::ChatStatusView(QWidget* parent)
    : QWidget(parent),
      icon_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      text_(new QLabel(this)),
      button_(new QPushButton(this)) {
  // A plain child widget paints no background of its own, so this fill is what covers whatever
  // lies beneath.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Equal minimum and maximum make the bar a busy indicator without a percentage.
  progress_->setRange(0, 0);
  progress_->setMaximumWidth(160);
  progress_->setTextVisible(false);
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  text_->setObjectName(QStringLiteral("chatStatusText"));
  button_->setObjectName(QStringLiteral("chatRetry"));
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(16);
  layout->addStretch();
  layout->addWidget(icon_, 0, Qt::AlignHCenter);
  layout->addWidget(progress_, 0, Qt::AlignHCenter);
  layout->addWidget(text_);
  layout->addWidget(button_, 0, Qt::AlignHCenter);
  layout->addStretch();
  connect(button_, &QPushButton::clicked, this, [this] {
    if (onButton_) onButton_();
  });
  showProgress();
}

void ChatStatusView::showProgress(const QString& text) {
  icon_->hide();
  progress_->show();
  text_->setText(text);
  // Removes the error colour that an earlier showError put on the label.
  text_->setStyleSheet({});
  text_->setVisible(!text.isEmpty());
  button_->hide();
  onButton_ = nullptr;
}

void ChatStatusView::showError(const QString& message, const QString& buttonText,
                               std::function<void()> onButton, bool refreshIcon) {
  const QColor error = lookOf(*this).color(&ColorScheme::error);
  icon_->setPixmap(MaterialIcon::pixmap(support_icons::error, error, 48));
  icon_->show();
  progress_->hide();
  text_->setText(message);
  text_->setStyleSheet(QStringLiteral("color: %1;").arg(error.name()));
  text_->show();
  button_->setText(buttonText);
  button_->setIcon(refreshIcon
                       ? MaterialIcon::icon(support_icons::refresh, palette().buttonText().color())
                       : QIcon());
  button_->setVisible(!buttonText.isEmpty());
  onButton_ = std::move(onButton);
}
