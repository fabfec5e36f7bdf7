/*
 * Builds the whole dialog in its constructor for one window size, with colours read once from the
 * theme. The maximum size comes first, because the content's width follows from it and the
 * content's height from that width; sizeHint later adds up these measured parts. The close button
 * belongs to no layout: it floats over the scrolling body and is placed on every resize. The
 * rounded surface is painted by the dialog itself, so the scroll area above it has to stay
 * transparent.
 */
#include "pages/proxy/notice_popup_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "controls/material_icon.h"
#include "controls/overlay_route.h"
#include "controls/rich_content_view.h"
#include "controls/theme.h"
#include "pages/proxy/dashboard_icons.h"

namespace {

constexpr int kCornerRadius = 12;
constexpr int kCloseSide = 60;
constexpr int kCloseInset = 16;
// Room under the text so the close button never covers it.
constexpr int kEndSpace = 60;

}  // namespace

NoticePopupDialog::NoticePopupDialog(const QString& title, const QString& content, QSize window,
                                     QWidget* parent)
    : QFrame(parent),
      maximum_(maximumFor(window)),
      header_(new QWidget(this)),
      body_(new QScrollArea(this)),
      close_(new QToolButton(this)) {
  setObjectName(QStringLiteral("noticePopup"));
  const ColorScheme scheme = themeSchemeOf(*this);
  setMaximumSize(maximum_);

  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(24, 20, 24, 12);
  row->setSpacing(8);
  auto* icon = new QLabel(header_);
  icon->setPixmap(
      MaterialIcon::pixmap(DashboardIcons::notice, QColor::fromRgba(scheme.primary), 24));
  auto* heading = new QLabel(title, header_);
  heading->setObjectName(QStringLiteral("noticePopupTitle"));
  heading->setWordWrap(true);
  QFont font = heading->font();
  font.setPixelSize(22);
  font.setWeight(QFont::Bold);
  heading->setFont(font);
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addWidget(heading, 1);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;")
                             .arg(QColor::fromRgba(scheme.outlineVariant).name(QColor::HexArgb)));

  auto* inner = new QWidget;
  auto* innerColumn = new QVBoxLayout(inner);
  // The button reaches 16 + 60 = 76 up from the lower edge, and this bottom margin is 24 + 60 =
  // 84, so the last line can be scrolled clear of it.
  innerColumn->setContentsMargins(24, 8, 24, 24 + kEndSpace);
  auto* view = new RichContentView(content, RichContentProfile::popup, inner);
  // The 48 are the two side margins of 24: with a maximum width of 720 the text is 672 wide.
  view->setFixedWidth(maximum_.width() - 48);
  // Measured with the fonts the style gives it.
  view->ensurePolished();
  // The document's height depends on where its lines break, so the width has to be set before the
  // height is read. It is rounded up so that a fraction of a pixel does not cut the last line.
  view->document()->setTextWidth(view->width());
  view->setMinimumHeight(int(std::ceil(view->document()->size().height())));
  innerColumn->addWidget(view);
  view_ = view;
  body_->setObjectName(QStringLiteral("noticePopupBody"));
  body_->setWidget(inner);
  body_->setWidgetResizable(true);
  body_->setFrameShape(QFrame::NoFrame);
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget, which switches the background filling of its widget on. A filled
  // background would hide the surface painted below.
  inner->setAutoFillBackground(false);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header_);
  column->addWidget(divider);
  column->addWidget(body_, 1);

  close_->setObjectName(QStringLiteral("noticePopupClose"));
  close_->setFixedSize(kCloseSide, kCloseSide);
  QColor mark = QColor::fromRgba(scheme.onSurface);
  mark.setAlphaF(0.7F);
  close_->setIcon(MaterialIcon::icon(DashboardIcons::close, mark, 20));
  close_->setIconSize(QSize(20, 20));
  close_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; "
                                       "border-radius: %3px; }")
                            .arg(QColor::fromRgba(scheme.surface).name(),
                                 QColor::fromRgba(scheme.outlineVariant).name())
                            .arg(kCloseSide / 2));
  // Lifts the button above its siblings; the body covers the same corner and would otherwise be
  // able to hide it.
  close_->raise();
  connect(close_, &QToolButton::clicked, this, [this] { OverlayRoute::close(this, QVariant()); });
}

// A window of 900 by 600 gives 720 by 480; at a width of 1200 the 960 is cut to 800. Fractions are
// dropped.
QSize NoticePopupDialog::maximumFor(QSize window) {
  return {std::min(int(window.width() * 0.8), 800), int(window.height() * 0.8)};
}

// Asks for the full height of header, divider, margins and measured content. Beyond the maximum
// the hint stops growing and the body scrolls the rest.
QSize NoticePopupDialog::sizeHint() const {
  const QMargins margins = body_->widget()->layout()->contentsMargins();
  const int content =
      header_->sizeHint().height() + 1 + margins.top() + view_->minimumHeight() + margins.bottom();
  return {maximum_.width(), std::min(content, maximum_.height())};
}

void NoticePopupDialog::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // At 720 by 480 the button's top left corner lies at 644, 404.
  close_->move(width() - kCloseInset - kCloseSide, height() - kCloseInset - kCloseSide);
}

void NoticePopupDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(themeSchemeOf(*this).surface));
  painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
}
