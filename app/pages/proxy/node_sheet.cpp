/*
 * Stacks a header row, a divider, the proxies loader and a status banner, and leaves all actions
 * to its owner. Button presses only go out as signals; the owner does the work and reports back
 * through setStatus(), which fills and shows the banner. The proxies themselves are the loader's
 * matter, to which both callbacks of the constructor are handed on.
 */
#include "pages/proxy/node_sheet.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/labelled_icon_button.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/theme.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/proxies_loader.h"

namespace {

// The most width in pixels that the title may claim as its minimum; a longer one can be squeezed
// down to this.
constexpr int kTitleKeptWidth = 180;

// Running leaves the switch and takes the blue at the end, so each path returns a colour even
// though there is no default case.
QColor levelColor(CardStatusKind kind) {
  switch (kind) {
    case CardStatusKind::success:
      return {0x4C, 0xAF, 0x50};
    case CardStatusKind::error:
      return {0xF4, 0x43, 0x36};
    case CardStatusKind::running:
      break;
  }
  return {0x21, 0x96, 0xF3};
}

}  // namespace

// The initialisers follow the order of the members in the class: banner_ has to exist before the
// icon, the spinner and the text that take it as parent.
NodeSheet::NodeSheet(PageContext& context, std::function<void()> onSelectionChanged,
                     std::function<void()> onReady, QWidget* parent)
    : QWidget(parent),
      loader_(new ProxiesLoader(context, std::move(onSelectionChanged), std::move(onReady), this)),
      banner_(new QWidget(this)),
      bannerIcon_(new QLabel(banner_)),
      bannerBusy_(new CircularProgress(20, 2, banner_)),
      bannerText_(new QLabel(banner_)) {
  setObjectName(QStringLiteral("nodeSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(12, 0, 8, 8);
  header->setSpacing(4);
  auto* badge = new QLabel(this);
  bindIcon(*badge, DashboardIcons::node, &ColorScheme::primary, 24);
  auto* title = new OverflowTooltipText(
      &AppMessages::nodeSelection,
      [](const Look& look) {
        QFont font = QApplication::font();
        font.setPixelSize(qRound(18 * look.textScale));
        font.setWeight(QFont::DemiBold);
        return font;
      },
      this);
  title->setObjectName(QStringLiteral("nodeSheetTitle"));
  // The title keeps its width (a long one up to a point); the actions' labels give way first.
  followLook(*title, [title](const Look&) {
    // Follows the look because the font scales with it: a hint of 90 keeps 90, one of 240 is held
    // at 180.
    title->setMinimumWidth(std::min(title->sizeHint().width(), kTitleKeptWidth));
  });
  auto* renew =
      new LabelledIconButton(DashboardIcons::renew, &AppMessages::renewSubscription, this);
  renew->setObjectName(QStringLiteral("renewSubscription"));
  auto* test = new LabelledIconButton(DashboardIcons::speed, &AppMessages::latencyTest, this);
  test->setObjectName(QStringLiteral("latencyTest"));
  // Squeezed, the longer label gives way and the short one stays whole.
  test->setLabelKept(true);
  auto* close = new QToolButton(this);
  bindIcon(*close, MaterialIcon::close, &ColorScheme::onSurface, 22);
  bindAccessibleName(*close, &AppMessages::close);
  bindToolTip(*close, &AppMessages::close);
  close->setAutoRaise(true);
  header->addWidget(badge);
  header->addWidget(title, 1);
  header->addWidget(renew);
  header->addWidget(test);
  header->addWidget(close);
  column->addLayout(header);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  bindStyleSheet(*divider, QStringLiteral("background: {outlineVariant}; border: none;"));
  column->addWidget(divider);
  // The stretch gives the loader all spare height; when the banner appears below, its height is
  // taken from here.
  column->addWidget(loader_, 1);

  auto* bannerRow = new QHBoxLayout(banner_);
  bannerRow->setContentsMargins(16, 12, 16, 12);
  bannerRow->setSpacing(12);
  bannerRow->addWidget(bannerIcon_);
  bannerBusy_->setObjectName(QStringLiteral("nodeSheetBusy"));
  // Hidden by itself as well as through the banner, so that showing the banner doesn't bring up
  // the spinner beside the icon.
  bannerBusy_->hide();
  bannerRow->addWidget(bannerBusy_);
  bannerRow->addWidget(bannerText_, 1);
  bannerText_->setObjectName(QStringLiteral("nodeSheetStatus"));
  bindPixelFont(*bannerText_, 14, QFont::Medium);
  bannerText_->setWordWrap(true);
  // setStatus() uses this name as its style sheet selector, so the two must be changed together.
  banner_->setObjectName(QStringLiteral("nodeSheetBanner"));
  // Has the background drawn from the style sheet that setStatus() sets.
  banner_->setAttribute(Qt::WA_StyledBackground);
  // An idle sheet shows no banner; the first setStatus() brings it up.
  banner_->hide();
  column->addWidget(banner_);

  connect(renew, &LabelledIconButton::clicked, this, &NodeSheet::renewRequested);
  connect(test, &LabelledIconButton::clicked, this, &NodeSheet::latencyTestRequested);
  connect(close, &QToolButton::clicked, this, &NodeSheet::closeRequested);
}

ProxiesView* NodeSheet::proxiesView() const { return loader_->view(); }

// Shows the status in the banner, replacing the one before. The colour for its kind drives the
// icon, the spinner, the fill and the border alike.
void NodeSheet::setStatus(const CardStatus& status) {
  status_ = status;
  const QColor color = levelColor(status.kind);
  const bool running = status.kind == CardStatusKind::running;
  // Running also gets an icon, info, but it stays hidden while the spinner takes its place.
  const char32_t icon = status.kind == CardStatusKind::success ? DashboardIcons::success
                        : status.kind == CardStatusKind::error ? DashboardIcons::error
                                                               : DashboardIcons::info;
  bannerIcon_->setPixmap(MaterialIcon::pixmap(icon, color, 20));
  bannerIcon_->setVisible(!running);
  // The colour is captured by value and the look ignored, so a theme change leaves the spinner
  // matching the banner.
  bannerBusy_->setColorOf([color](const Look&) { return color; });
  bannerBusy_->setVisible(running);
  bannerText_->setText(status.text);
  // A copy, so the icon and spinner keep the full colour while the fill is 12 % opaque. The
  // border's alpha of 77 out of 255 is about 30 %. HexArgb puts the alpha first: the success
  // border becomes #4d4caf50.
  QColor background = color;
  background.setAlphaF(0.12F);
  // Only the row itself: its icon and text lie on its fill rather than each adding another.
  banner_->setStyleSheet(
      QStringLiteral("#nodeSheetBanner { background: %1; border-top: 1px solid %2; }")
          .arg(background.name(QColor::HexArgb),
               QColor(color.red(), color.green(), color.blue(), 77).name(QColor::HexArgb)));
  banner_->show();
}
