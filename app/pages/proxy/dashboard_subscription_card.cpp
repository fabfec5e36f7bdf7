/*
 * Shows the account's plan as a card with three stacked pages: loading, failure and summary. The
 * first show starts `state_`, whose `changed` signal runs refresh(). That picks the page and, for
 * the summary, has showSummary() turn the held subscription and the current time into texts,
 * colours and the action button. A change of look takes the same path, because the style sheets
 * carry fixed colours. A press on the button works out the summary anew and acts through
 * `renewal_`.
 */
#include "pages/proxy/dashboard_subscription_card.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/page_context.h"
#include "controls/theme.h"
#include "controls/wrap_layout.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/dashboard_subscription_card_state.h"
#include "panel/sign_in.h"

// The usage bar: the ratio in the tone's colour on a muted track.
class UsageBar : public QWidget {
 public:
  explicit UsageBar(QWidget* parent) : QWidget(parent) { setFixedHeight(6); }

  // Hides QWidget::show() and does not make the bar visible. The ratio is a share of the width
  // from 0 to 1: 0.5 on a bar 200 pixels wide fills 100.
  void show(double ratio, const QColor& color) {
    ratio_ = ratio;
    color_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The track follows the theme at each paint, whereas the fill keeps the colour last given to
    // show().
    const ColorScheme scheme = themeSchemeOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor track = QColor::fromRgba(scheme.surfaceContainerHighest);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
    painter.setBrush(color_);
    painter.drawRoundedRect(QRectF(0, 0, width() * ratio_, height()), 2, 2);
  }

 private:
  double ratio_ = 0;
  QColor color_;
};

namespace {

QLabel* iconLabel(char32_t icon, QWidget* parent) {
  auto* label = new QLabel(parent);
  bindIcon(*label, icon, &ColorScheme::onSurfaceVariant, 14);
  return label;
}

QLabel* smallLabel(UiText text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Without a text the label stays unbound, for values that showSummary() sets itself.
  if (text) bindText(*label, std::move(text));
  bindPixelFont(*label, 12);
  return label;
}

// An icon, a label and the value the card fills in, side by side.
QWidget* summaryHalf(char32_t icon, UiText label, QLabel* value, QWidget* parent) {
  auto* half = new QWidget(parent);
  auto* row = new QHBoxLayout(half);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(iconLabel(icon, half));
  row->addWidget(smallLabel(std::move(label), half));
  // The value label was made under another parent and moves here; the card's pointer to it stays
  // valid.
  value->setParent(half);
  row->addWidget(value);
  return half;
}

// Warning is one fixed orange for light and dark, while the other tones come from the scheme. The
// switch has no default, so a compiler can warn when a new tone is not handled.
QColor toneColor(UsageTone tone, const ColorScheme& scheme) {
  switch (tone) {
    case UsageTone::error:
      return QColor::fromRgba(scheme.error);
    case UsageTone::warning:
      return {0xFB, 0x8C, 0x00};
    case UsageTone::primary:
      break;
  }
  return QColor::fromRgba(scheme.primary);
}

}  // namespace

// The sign-out lambda given to `state_` binds the sign-in object itself through its init-capture,
// so it does not reach through this card.
DashboardSubscriptionCard::DashboardSubscriptionCard(PageContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      // The card's plan fetch never signs out: a lost login shows as its failure.
      renewal_(context, {}),
      state_(new DashboardSubscriptionCardState(
          context.session, [&signIn = context.signIn] { auto out = signIn.signOut(); }, this)),
      pages_(new QStackedLayout(this)) {
  setObjectName(QStringLiteral("dashboardSubscriptionCard"));
  // refresh() picks the pages by index, so the order of the addWidget() calls on `pages_` matters:
  // 0 loading, 1 failure, 2 summary.
  auto* loading = new QWidget(this);
  loading->setFixedHeight(52);
  auto* loadingRow = new QHBoxLayout(loading);
  loadingRow->addStretch();
  auto* loadingText = new QLabel(loading);
  bindText(*loadingText, &AppMessages::loading);
  loadingRow->addWidget(loadingText);
  loadingRow->addStretch();
  pages_->addWidget(loading);

  auto* failed = new QWidget(this);
  auto* failedRow = new QHBoxLayout(failed);
  failedRow->addStretch();
  auto* errorIcon = new QLabel(failed);
  bindIcon(*errorIcon, DashboardIcons::error, &ColorScheme::error, 32);
  failedRow->addWidget(errorIcon);
  failedRow->addSpacing(8);
  auto* failedText = new QLabel(failed);
  bindText(*failedText, &AppMessages::loadUserInfoFailed);
  failedRow->addWidget(failedText);
  failedRow->addSpacing(12);
  auto* retry = new QPushButton(failed);
  bindText(*retry, &AppMessages::retry);
  bindIcon(*retry, DashboardIcons::refresh, &ColorScheme::primary, 16);
  retry->setObjectName(QStringLiteral("subscriptionRetry"));
  failedRow->addWidget(retry);
  failedRow->addStretch();
  pages_->addWidget(failed);

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(12, 8, 12, 4);
  column->setSpacing(3);
  // The two halves stand apart on one line, or one under the other where the line is short.
  auto* first = new QWidget(content);
  auto* halves = new WrapLayout(8, 2, first);
  halves->setContentsMargins(0, 0, 0, 0);
  halves->setSpreadsRows(true);
  expiry_ = smallLabel({}, first);
  expiry_->setObjectName(QStringLiteral("subscriptionExpiry"));
  halves->addWidget(
      summaryHalf(DashboardIcons::event, &AppMessages::expirationTime, expiry_, first));
  usage_ = smallLabel({}, first);
  usage_->setObjectName(QStringLiteral("subscriptionUsage"));
  halves->addWidget(
      summaryHalf(DashboardIcons::dataUsage, &AppMessages::alreadyTraffic, usage_, first));
  column->addWidget(first);
  auto* barRow = new QHBoxLayout;
  bar_ = new UsageBar(content);
  percent_ = smallLabel({}, content);
  percent_->setObjectName(QStringLiteral("subscriptionPercent"));
  barRow->addWidget(bar_, 1);
  barRow->addSpacing(8);
  barRow->addWidget(percent_);
  column->addLayout(barRow);
  reset_ = smallLabel({}, content);
  column->addWidget(reset_);
  action_ = new QPushButton(content);
  action_->setObjectName(QStringLiteral("planAction"));
  action_->setMinimumHeight(34);
  column->addSpacing(4);
  column->addWidget(action_);
  pages_->addWidget(content);

  connect(retry, &QPushButton::clicked, this, [this] { auto run = state_->load(); });
  connect(action_, &QPushButton::clicked, this, &DashboardSubscriptionCard::runPlanAction);
  connect(state_, &DashboardSubscriptionCardState::changed, this, [this] { refresh(); });
  // The summary's texts and colours are made in the look and language of the moment.
  followLook(*this, [this](const Look&) { refresh(); });
}

void DashboardSubscriptionCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Loading begins with the first show and not in the constructor; later shows keep what the state
  // holds.
  if (initialised_) return;
  initialised_ = true;
  state_->init();
}

// Does not reuse `summary_`, which is as old as the last refresh: the passing of time alone does
// not trigger one.
void DashboardSubscriptionCard::runPlanAction() {
  // Whether the traffic is nearly used up at the moment of the press.
  const DashboardSubscriptionSummary now =
      DashboardSubscriptionSummary::of(state_->shown(), QDateTime::currentSecsSinceEpoch());
  // Also guards the dereference of `planId` below: a subscription without an id leads to the list
  // of plans, just as having no plan does.
  if (now.noPlan || !now.planId) {
    renewal_.showPlans();
    return;
  }
  renewal_.open(this, *now.planId, now.nearlyUsedUp);
}

// Loading is tested before the error, so a load in progress shows its page even if the state still
// holds an earlier failure.
void DashboardSubscriptionCard::refresh() {
  if (state_->loading()) {
    pages_->setCurrentIndex(0);
  } else if (state_->error()) {
    pages_->setCurrentIndex(1);
  } else {
    pages_->setCurrentIndex(2);
    showSummary();
  }
}

void DashboardSubscriptionCard::showSummary() {
  summary_ = DashboardSubscriptionSummary::of(state_->shown(), QDateTime::currentSecsSinceEpoch());
  const ColorScheme scheme = themeSchemeOf(*this);
  const bool dark = scheme.brightness == Brightness::dark;
  QColor chip = QColor::fromRgba(summary_.expiryAlert ? scheme.error : scheme.primary);
  QColor chipBack = chip;
  // The background is the text's colour at a lower alpha, which needs HexArgb to reach the style
  // sheet. That format puts the alpha first: 0.25 on dark gives `#40` before the colour digits,
  // 0.15 on light gives `#26`.
  chipBack.setAlphaF(dark ? 0.25F : 0.15F);
  expiry_->setText(summary_.expiry);
  expiry_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; "
                                        "padding: 2px 6px;")
                             .arg(chip.name(), chipBack.name(QColor::HexArgb)));
  const QColor tone = toneColor(summary_.tone, scheme);
  usage_->setText(summary_.usage);
  usage_->setStyleSheet(QStringLiteral("color: %1;").arg(tone.name()));
  bar_->show(summary_.ratio, tone);
  percent_->setText(summary_.percent);
  percent_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(tone.name()));
  reset_->setVisible(summary_.resetLine.has_value());
  reset_->setText(summary_.resetLine.value_or(QString()));
  action_->setVisible(summary_.showAction);
  action_->setText(summary_.actionLabel);
  // The reset package is recognised by its text. This works because `summary_` was made in this
  // same call, so both texts are in the current language; one kept across a change of language
  // would fall through to the renew icon.
  const char32_t icon = summary_.noPlan ? DashboardIcons::cart
                        : summary_.actionLabel == appMessages().buyResetPackage()
                            ? DashboardIcons::refresh
                            : DashboardIcons::renew;
  QString style;
  QColor foreground;
  switch (summary_.actionStyle) {
    // The border is 80 percent opaque (`#cc` first) and the text on light is black at 222 of 255
    // (`#de000000`), so both use HexArgb to keep their alpha.
    case PlanActionStyle::outlined: {
      QColor border = QColor::fromRgba(scheme.primary);
      border.setAlphaF(0.8F);
      foreground = dark ? QColor::fromRgba(scheme.onSurface) : QColor(0, 0, 0, 222);
      style = QStringLiteral("background: transparent; border: 1px solid %1; color: %2;")
                  .arg(border.name(QColor::HexArgb), foreground.name(QColor::HexArgb));
      break;
    }
    // Background and text are a matching pair of scheme roles here and in the error style, so they
    // must be changed together.
    case PlanActionStyle::filledPrimary:
      foreground = QColor::fromRgba(scheme.onPrimaryContainer);
      style = QStringLiteral("background: %1; border: none; color: %2;")
                  .arg(QColor::fromRgba(scheme.primaryContainer).name(), foreground.name());
      break;
    case PlanActionStyle::filledError:
      foreground = QColor::fromRgba(scheme.onErrorContainer);
      style = QStringLiteral("background: %1; border: none; color: %2;")
                  .arg(QColor::fromRgba(scheme.errorContainer).name(), foreground.name());
      break;
  }
  // `style` is pasted in front of further declarations, so it has to end with a semicolon in each
  // case above.
  action_->setStyleSheet(QStringLiteral("QPushButton { %1 border-radius: 10px; padding: 6px 12px; "
                                        "font-weight: 600; }")
                             .arg(style));
  // The icon is drawn in `foreground` and does not take the style sheet's colour, so it has to be
  // made again when the look or the action style changes.
  action_->setIcon(MaterialIcon::icon(icon, foreground, 15));
}
