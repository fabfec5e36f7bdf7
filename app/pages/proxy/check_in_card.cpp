/*
 * Builds the check-in dialog once and then maps the action's state onto it. A press on the submit
 * button starts the action, whose changed() signal leads to refresh(), which sets icons, texts,
 * colours and visibility from busy(), succeeded() and message(). A change of look takes the same
 * path. The card's background and the header's gradient are painted by hand beneath the child
 * widgets.
 */
#include "pages/proxy/check_in_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/emoji_text.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/proxy/check_in_action.h"
#include "pages/proxy/dashboard_icons.h"

namespace {

constexpr int kCornerRadius = 16;

// A colour in the "#AARRGGBB" form that style sheets accept. The opacity replaces the alpha of the
// argument: 0x00336699 with the default 1.0 becomes "#ff336699".
QString rgba(quint32 argb, double opacity = 1.0) {
  QColor color = QColor::fromRgba(argb);
  color.setAlphaF(float(opacity));
  return color.name(QColor::HexArgb);
}

// Word wrap lets a long text grow downwards, since the card's width is fixed. The object name
// identifies the label from outside.
QLabel* label(UiText text, const QString& name, QWidget* parent) {
  auto* shown = textLabel(std::move(text), parent);
  shown->setObjectName(name);
  shown->setWordWrap(true);
  return shown;
}

// The text as centred rich text whose lines are 1.6 times the font's height.
QString spacedLines(const QString& text) {
  return QStringLiteral("<p align=\"center\" style=\"line-height: 160%\">") +
         EmojiText::richText(text) + QStringLiteral("</p>");
}

}  // namespace

CheckInCard::CheckInCard(CheckInAction* action, int screenWidth, QWidget* parent)
    : QFrame(parent), action_(action) {
  setObjectName(QStringLiteral("checkInCard"));
  // The action now dies with the card, even during a request; submit() notices this through its
  // guarded pointer.
  action_->setParent(this);
  setFixedWidth(maximumWidthFor(screenWidth));

  header_ = new QWidget(this);
  QWidget* header = header_;
  header->setObjectName(QStringLiteral("checkInHeader"));
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(24, 28, 24, 20);
  headerColumn->setSpacing(0);
  mark_ = new QLabel(header);
  mark_->setFixedSize(56, 56);
  mark_->setAlignment(Qt::AlignCenter);
  // Alpha 51 of 255 is 20 % opacity, and a radius of 28 on the 56-pixel label makes a circle.
  bindStyleSheet(*mark_, QStringLiteral("background: {onPrimary/51}; border-radius: 28px;"));
  auto* title = label(&AppMessages::checkinTitle, QStringLiteral("checkInTitle"), header);
  bindPixelFont(*title, 22, QFont::Bold);
  bindStyleSheet(*title, QStringLiteral("color: {onPrimary};"));
  auto* subtitle = label(&AppMessages::checkinSubtitle, QStringLiteral("checkInSubtitle"), header);
  bindStyleSheet(*subtitle, QStringLiteral("color: {onPrimary/217};"));
  headerColumn->addWidget(mark_, 0, Qt::AlignLeft);
  headerColumn->addSpacing(12);
  headerColumn->addWidget(title);
  headerColumn->addSpacing(4);
  headerColumn->addWidget(subtitle);

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(24, 20, 24, 24);
  bodyColumn->setSpacing(0);
  // Given as a function because the message has to be wrapped in paragraph markup, which a plain
  // message member could not do.
  description_ = label([] { return spacedLines(appMessages().checkinDesc()); },
                       QStringLiteral("checkInDescription"), body);
  description_->setTextFormat(Qt::RichText);
  description_->setAlignment(Qt::AlignCenter);
  // Takes the description's place in the column once there is a message; refresh() shows one of
  // the two.
  result_ = new QFrame(body);
  result_->setObjectName(QStringLiteral("checkInResult"));
  auto* resultRow = new QHBoxLayout(result_);
  resultRow->setContentsMargins(16, 12, 16, 12);
  resultRow->setSpacing(10);
  resultIcon_ = new QLabel(result_);
  resultText_ = new QLabel(result_);
  resultText_->setObjectName(QStringLiteral("checkInResultText"));
  resultText_->setWordWrap(true);
  resultRow->addWidget(resultIcon_, 0, Qt::AlignVCenter);
  resultRow->addWidget(resultText_, 1);
  bodyColumn->addWidget(description_);
  bodyColumn->addWidget(result_);
  bodyColumn->addSpacing(18);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  later_ = new QPushButton(body);
  later_->setObjectName(QStringLiteral("checkInLater"));
  later_->setFlat(true);
  submit_ = new QPushButton(body);
  submit_->setObjectName(QStringLiteral("checkInSubmit"));
  submit_->setDefault(true);
  // The ring lies in a layout inside the button itself, so it appears where the button's text was.
  busy_ = new CircularProgress(18, 2, submit_);
  auto* busyRow = new QHBoxLayout(submit_);
  busyRow->setContentsMargins(0, 0, 0, 0);
  busyRow->addWidget(busy_, 0, Qt::AlignCenter);
  buttons->addWidget(later_, 1);
  buttons->addWidget(submit_, 1);
  bodyColumn->addLayout(buttons);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(body);

  connect(later_, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, QVariant()); });
  // The returned task is not awaited; progress and result come back through changed().
  connect(submit_, &QPushButton::clicked, this, [this] { auto run = action_->submit(); });
  connect(action_, &CheckInAction::changed, this, &CheckInCard::refresh);
  // The pixmaps and the result box's colours are fixed values computed from the scheme, so they
  // have to be made again when the look changes.
  followLook(*this, [this](const Look&) { refresh(); });
}

// The product is cut to whole pixels before the limits apply: 390 gives 319.8 and so 319, 1000
// gives 820 and so 360, and a negative width gives 0.
int CheckInCard::maximumWidthFor(int screenWidth) {
  return std::max(0, std::min(int(screenWidth * 0.82), 360));
}

// Sets every changing part from the action's current state, so it can run at any time and in any
// order with other events.
void CheckInCard::refresh() {
  const ColorScheme scheme = themeSchemeOf(*this);
  const bool busy = action_->busy();
  const bool success = action_->succeeded();
  mark_->setPixmap(MaterialIcon::icon(success ? DashboardIcons::checkedIn : DashboardIcons::checkIn,
                                      QColor::fromRgba(scheme.onPrimary), 32)
                       .pixmap(32));
  const auto& message = action_->message();
  description_->setVisible(!message);
  result_->setVisible(bool(message));
  // A message is either the answer or the failure's text; succeeded() alone decides between the
  // two colour pairs and icons.
  if (message) {
    const quint32 background = success ? scheme.primaryContainer : scheme.errorContainer;
    const quint32 foreground = success ? scheme.onPrimaryContainer : scheme.onErrorContainer;
    // The id selector keeps the background on the box itself, while the QLabel rule colours the
    // text inside it.
    result_->setStyleSheet(QStringLiteral("#checkInResult { background: %1; border-radius: 10px; }"
                                          " QLabel { color: %2; }")
                               .arg(rgba(background), rgba(foreground)));
    resultIcon_->setPixmap(
        MaterialIcon::icon(success ? DashboardIcons::success : DashboardIcons::error,
                           QColor::fromRgba(foreground), 18)
            .pixmap(18));
    resultText_->setText(*message);
  }
  // After a success the submit button is hidden, and this one remains as the only way on, labelled
  // as closing.
  later_->setText(success ? appMessages().checkinClose() : appMessages().checkinLater());
  later_->setEnabled(!busy);
  submit_->setVisible(!success);
  submit_->setEnabled(!busy);
  // The text is emptied while busy so that it does not show through the ring.
  submit_->setText(busy ? QString() : appMessages().checkinButton());
  busy_->setVisible(busy);
}

void CheckInCard::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(rect(), kCornerRadius, kCornerRadius);
  // The fills below are plain rectangles; this clip is what gives the card its round corners,
  // including those of the header band.
  painter.setClipPath(shape);
  painter.fillRect(rect(), QColor::fromRgba(scheme.surface));
  // The header is a direct child of the card, so its geometry is already in the card's
  // coordinates.
  const QRect band = header_->geometry();
  QLinearGradient gradient(band.topLeft(), band.bottomRight());
  QColor primary = QColor::fromRgba(scheme.primary);
  gradient.setColorAt(0, primary);
  // The gradient fades to 75 % opacity towards the bottom right, letting the surface colour
  // through, so the surface has to be filled first.
  primary.setAlphaF(0.75F);
  gradient.setColorAt(1, primary);
  painter.fillRect(band, gradient);
}
