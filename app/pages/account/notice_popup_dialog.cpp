/*
 * Assembles a popup from a head, a divider and a scroll area, taking its size limits from the
 * window once, when it is built. The rounded background is painted by hand, while the rest are
 * child widgets. The close button goes through OverlayRoute rather than hiding the frame itself.
 */
#include "pages/account/notice_popup_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/material_icon.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "pages/account/rich_content_html.h"
#include "pages/account/rich_content_view.h"

namespace {

constexpr char32_t kNoticeIcon = 0xE7F4;
constexpr char32_t kCloseIcon = 0xE5CD;
constexpr double kWindowShare = 0.8;
constexpr int kWidestDialog = 800;

}  // namespace

NoticePopupDialog::NoticePopupDialog(const QString& title, const QString& content, QWidget* window,
                                     QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("noticePopup"));
  const ColorScheme scheme = themeSchemeOf(*this);
  const QSize area = window ? window->size() : QSize(kWidestDialog, kWidestDialog);
  // A 1200 x 700 window gives a width of min(960, 800) = 800 and a height of up to 560; a 500 x
  // 600 one gives 400 and 480. Without a window, the width and the height limit are both 640.
  const int width = std::min(int(area.width() * kWindowShare), kWidestDialog);
  setFixedWidth(width);
  setMaximumHeight(int(area.height() * kWindowShare));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 12, 16);
  column->setSpacing(12);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(MaterialIcon::icon(kNoticeIcon, QColor::fromRgba(scheme.primary), 24).pixmap(24));
  head->addWidget(icon);
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("noticePopupTitle"));
  titleLabel->setWordWrap(true);
  titleLabel->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  head->addWidget(titleLabel, 1);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("closeNotice"));
  close->setIcon(MaterialIcon::icon(kCloseIcon, QColor::fromRgba(scheme.onSurfaceVariant)));
  close->setFixedSize(32, 32);
  // The radius is half of the 32 pixel side, which makes the button a circle.
  close->setStyleSheet(QStringLiteral("QToolButton { border-radius: 16px; background: %1; }")
                           .arg(QColor::fromRgba(scheme.surfaceContainerHighest).name()));
  connect(close, &QToolButton::clicked, this, [this] { OverlayRoute::close(this, true); });
  // Top alignment keeps the button in the corner when a long title wraps.
  head->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(head);
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(
      QStringLiteral("background: %1;").arg(QColor::fromRgba(scheme.outlineVariant).name()));
  column->addWidget(divider);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* view = new RichContentView(content, RichContentProfile::notice, scroll);
  view->setObjectName(QStringLiteral("noticePopupContent"));
  scroll->setWidget(view);
  // The stretch hands the remaining height to the scroll area, so long content scrolls once the
  // dialog reaches its maximum height while the head stays in view.
  column->addWidget(scroll, 1);
}

void NoticePopupDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(rect(), 16, 16);
  // The area outside the path is left unpainted, so the corners show what lies behind. The colour
  // is read anew for each paint.
  painter.fillPath(path, QColor::fromRgba(themeSchemeOf(*this).surfaceContainerHigh));
}
