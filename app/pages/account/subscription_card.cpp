/*
 * Builds the subscription card: a gradient header with the account and plan, the traffic usage,
 * and an optional action button. The constructor first derives SubscriptionCardValues from the
 * state and the given time, and both build methods draw on those values. The state is read while
 * building, so a change in it shows on a card built anew. Clicks are passed on as signals and
 * alter nothing in the card itself. The helpers at the top supply colours, style sheets and small
 * labels.
 */
#include "pages/account/subscription_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "model/contrast.h"
#include "pages/account/account_icons.h"

namespace {

constexpr QRgb kDeepOrange = 0xFFE65100;
constexpr int kAvatarSize = 44;

// QColor::name() gives the #rrggbb form, so the alpha part of the value is dropped.
QString css(quint32 argb) { return QColor::fromRgba(argb).name(); }

QColor usageColor(UsageLevel level, const ColorScheme& scheme) {
  switch (level) {
    case UsageLevel::critical:
      return QColor::fromRgba(scheme.error);
    case UsageLevel::high:
      return QColor::fromRgba(kDeepOrange);
    case UsageLevel::normal:
      // Leaves the switch for the primary colour below, which also serves as the result for a
      // value outside the three cases.
      break;
  }
  return QColor::fromRgba(scheme.primary);
}

QLabel* label(const QString& text, const QString& name, QWidget* parent) {
  auto* item = new QLabel(text, parent);
  item->setObjectName(name);
  // Long translations wrap rather than widen the card beyond a narrow window.
  item->setWordWrap(true);
  return item;
}

// The label is fixed to the icon's size, so a layout can't stretch it.
QLabel* iconLabel(char32_t codePoint, const QColor& color, int size, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(MaterialIcon::pixmap(codePoint, color, size));
  icon->setFixedSize(size, size);
  return icon;
}

// A caption after its small icon, in one row.
QHBoxLayout* captionRow(char32_t codePoint, const QColor& iconColor, QLabel* caption,
                        QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addWidget(iconLabel(codePoint, iconColor, 16, parent));
  // The stretch gives the caption all spare width, so a figure added to the row afterwards sits at
  // its right end.
  row->addWidget(caption, 1);
  return row;
}

// The header's accent with about a tenth of its ink laid over it, as one solid colour: a chip
// filled with it reads the same wherever the gradient puts it, since the accent and its ink are a
// pair made to contrast.
QColor chipFill(const QColor& accent, const QColor& ink) {
  // 24 / 255 is about 0.094. A channel at 0 in the accent and 1 in the ink becomes 0.094, and one
  // that is equal in both stays unchanged.
  constexpr double tint = 24 / 255.0;
  const auto mixed = [](double under, double over) { return under + (over - under) * tint; };
  return QColor::fromRgbF(float(mixed(accent.redF(), ink.redF())),
                          float(mixed(accent.greenF(), ink.greenF())),
                          float(mixed(accent.blueF(), ink.blueF())));
}

// The far end of the header's gradient: the accent darkened by up to 30 %, no further than its
// ink keeps 4.5:1 on it (on a light accent, as in dark mode, the ink is dark).
QColor gradientEnd(const QColor& accent, const QColor& ink) {
  constexpr double kTextContrast = 4.5;
  // Tries factors 130, 128 and so on down to 102 and takes the first, and so darkest, that keeps
  // the contrast. QColor::darker(130) divides the brightness by 1.3, so 200 becomes about 154. If
  // no factor passes, the accent itself is returned and the gradient is flat.
  for (int factor = 130; factor > 100; factor -= 2) {
    const QColor end = accent.darker(factor);
    if (contrastRatio(end.rgba(), ink.rgba()) >= kTextContrast) return end;
  }
  return accent;
}

// A pill of the chip colour, for the widget of that name.
QString chipStyle(const QString& name, const QColor& fill) {
  // The id selector limits the fill to the named widget, so child labels don't get a pill of their
  // own. The widget's object name must equal the name given here.
  return QStringLiteral("#%1 { background: %2; border-radius: 8px; }").arg(name, fill.name());
}

QLabel* headerChip(const QString& text, const QString& name, const QColor& fill, QWidget* parent) {
  auto* chip = new QLabel(text, parent);
  chip->setObjectName(name);
  // Two rules for the same id are joined: the shared pill look and the padding. The plan chip
  // takes its padding from its layout instead and uses the first rule alone.
  chip->setStyleSheet(chipStyle(name, fill) +
                      QStringLiteral(" #%1 { padding: 3px 8px; }").arg(name));
  return chip;
}

// A figure beside its caption keeps one line: the caption gives way first.
QLabel* figure(const QString& text, const QString& name, QWidget* parent) {
  auto* item = new QLabel(text, parent);
  item->setObjectName(name);
  return item;
}

}  // namespace

// values_ is filled in the initialiser list because the header, the usage part and the button all
// depend on it.
SubscriptionCard::SubscriptionCard(const AccountPageState& state, const QDateTime& now,
                                   QWidget* parent)
    : QFrame(parent), values_(SubscriptionCardValues::of(state.subscribeInfo, now)) {
  setObjectName(QStringLiteral("subscriptionCard"));
  const ColorScheme scheme = themeSchemeOf(*this);
  setStyleSheet(QStringLiteral("#subscriptionCard { background: %1; border-radius: 16px; }")
                    .arg(css(scheme.surfaceContainer)));
  auto* column = new QVBoxLayout(this);
  // No margin at the sides or the top, so the header's gradient reaches the card's edges. The body
  // below brings its own 16 pixels at the sides.
  column->setContentsMargins(0, 0, 0, 12);
  column->addWidget(buildHeader(state, now));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 4, 16, 0);
  body->addWidget(buildUsage(state));
  // With no action there is no button at all, rather than a disabled one.
  if (values_.action != SubscriptionAction::none) {
    auto* button = new QPushButton(values_.actionLabel, this);
    button->setObjectName(QStringLiteral("subscriptionAction"));
    // A warning colours the button only when there is a plan. Without one it keeps the primary
    // colour.
    const bool warns = values_.hasPlan && values_.expiryWarning;
    // The primary colour, not its container: with the content variant the container keeps the
    // seed colour in the dark scheme too, while the rest of the card follows the scheme.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 12px; padding: "
                       "10px; font-weight: bold; }")
            .arg(css(warns ? scheme.errorContainer : scheme.primary),
                 css(warns ? scheme.onErrorContainer : scheme.onPrimary)));
    // The lambda keeps its own copy of the action, the one that belongs to the label shown.
    const SubscriptionAction action = values_.action;
    connect(button, &QPushButton::clicked, this, [this, action] { emit actionRequested(action); });
    body->addWidget(button);
  }
  column->addLayout(body);
}

QWidget* SubscriptionCard::buildHeader(const AccountPageState& state, const QDateTime& now) {
  const ColorScheme scheme = themeSchemeOf(*this);
  const bool warns = values_.expiryWarning;
  // Accent and ink switch together between the error and the primary pair. Changing one without
  // the other would break the contrast that chipFill and gradientEnd build on.
  const QColor accent = QColor::fromRgba(warns ? scheme.error : scheme.primary);
  const QColor ink = QColor::fromRgba(warns ? scheme.onError : scheme.onPrimary);
  const QColor chip = chipFill(accent, ink);
  auto* header = new QFrame(this);
  header->setObjectName(QStringLiteral("subscriptionHeader"));
  // Labels and tool buttons in the header are made transparent so that the gradient shows through.
  // The avatar and the expiry chip still get their fill, because in Qt a widget's own style sheet
  // wins over one inherited from a parent.
  header->setStyleSheet(
      QStringLiteral("#subscriptionHeader { border-top-left-radius: 16px; border-top-right-radius: "
                     "16px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 "
                     "%2); } #subscriptionHeader QLabel, #subscriptionHeader QToolButton { color: "
                     "%3; background: transparent; border: none; }")
          .arg(accent.name(), gradientEnd(accent, ink).name(), ink.name()));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(16, 16, 16, 16);
  const QString email = state.userInfo ? state.userInfo->email : QString();
  // Without user information, or with an empty address, the avatar shows a question mark.
  // Otherwise it shows the first character in upper case.
  auto* avatar = label(email.isEmpty() ? QStringLiteral("?") : email.left(1).toUpper(),
                       QStringLiteral("avatar"), header);
  avatar->setFixedSize(kAvatarSize, kAvatarSize);
  avatar->setAlignment(Qt::AlignCenter);
  // Half of the 44 pixel side gives a radius of 22, which turns the square label into a circle.
  avatar->setStyleSheet(QStringLiteral("border-radius: %1px; background: %2; font-weight: bold;")
                            .arg(kAvatarSize / 2)
                            .arg(chip.name()));
  row->addWidget(avatar);
  auto* who = new QVBoxLayout;
  auto* emailRow = new QHBoxLayout;
  // An address too long for a narrow window is cut short, whole in its tooltip.
  auto* emailText = new OverflowTooltipText(
      UiText::fixed(state.showFullEmail ? email : maskEmail(email)),
      [](const Look& look) { return look.font(1.0); }, header);
  emailText->setObjectName(QStringLiteral("email"));
  emailRow->addWidget(emailText, 1);
  auto* eye = new QToolButton(header);
  eye->setObjectName(QStringLiteral("emailVisibility"));
  // The icon shows the present state, not what a click will do: the open eye stands for an address
  // shown in full.
  eye->setIcon(MaterialIcon::icon(
      state.showFullEmail ? MaterialIcon::visibility : MaterialIcon::visibilityOff, ink, 16));
  connect(eye, &QToolButton::clicked, this, &SubscriptionCard::emailVisibilityToggled);
  emailRow->addWidget(eye);
  who->addLayout(emailRow);
  auto* plan = new QFrame(header);
  plan->setObjectName(QStringLiteral("planChip"));
  plan->setStyleSheet(chipStyle(plan->objectName(), chip));
  auto* planRow = new QHBoxLayout(plan);
  planRow->setContentsMargins(8, 3, 10, 3);
  planRow->setSpacing(4);
  planRow->addWidget(iconLabel(account_icons::workspacePremium, ink, 14, plan));
  planRow->addWidget(
      label(state.subscribeInfo ? state.subscribeInfo->plan.name : appMessages().noSubscription(),
            QStringLiteral("planName"), plan));
  // The left alignment keeps the chip as wide as its content. Without it the layout would stretch
  // it across the column.
  who->addWidget(plan, 0, Qt::AlignLeft);
  row->addLayout(who, 1);
  auto* expiry = new QVBoxLayout;
  expiry->addWidget(label(appMessages().expirationTime(), QString(), header));
  // No subscription and a subscription without an expiry both become nullopt, and
  // formatSubscriptionExpiry supplies the text for either.
  const auto expiredAt = state.subscribeInfo ? state.subscribeInfo->expiredAt : std::nullopt;
  expiry->addWidget(
      headerChip(formatSubscriptionExpiry(expiredAt, now), QStringLiteral("expiry"), chip, header),
      0, Qt::AlignRight);
  row->addLayout(expiry);
  return header;
}

QWidget* SubscriptionCard::buildUsage(const AccountPageState& state) {
  const ColorScheme scheme = themeSchemeOf(*this);
  // One colour marks the usage level in the figure and in the filled part of the bar, so the two
  // agree.
  const QColor color = usageColor(values_.usage, scheme);
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(8);
  const QColor iconColor = QColor::fromRgba(scheme.onSurfaceVariant);
  QHBoxLayout* usedRow = captionRow(account_icons::trafficDetail, iconColor,
                                    label(appMessages().alreadyTraffic(), QString(), box), box);
  auto* usedText =
      figure(formatGigabytes(values_.used) + QStringLiteral(" / ") + formatGigabytes(values_.total),
             QStringLiteral("usage"), box);
  usedText->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
  usedRow->addWidget(usedText);
  column->addLayout(usedRow);
  auto* bar = new QProgressBar(box);
  bar->setObjectName(QStringLiteral("usageBar"));
  bar->setRange(0, 1000);
  // A range of 1000 lets the bar move in tenths of a percent: a ratio of 0.4567 gives 456.
  // QProgressBar ignores values outside its range, so the ratio has to lie between 0 and 1.
  bar->setValue(static_cast<int>(values_.ratio * 1000));
  // The text is set ready-made from percent() instead of using the bar's own placeholder, so it
  // follows the rounding done there.
  bar->setFormat(QString::number(values_.percent()) + QLatin1Char('%'));
  bar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The percentage stands at the right end. It is white when percentOnBar() holds and otherwise
  // takes the usage colour against the track.
  bar->setStyleSheet(QStringLiteral("QProgressBar { border-radius: 6px; background: %1; color: %2; "
                                    "min-height: 16px; text-align: right; } QProgressBar::chunk { "
                                    "border-radius: 6px; background: %3; }")
                         .arg(css(scheme.surfaceVariant),
                              values_.percentOnBar() ? QStringLiteral("white") : color.name(),
                              color.name()));
  column->addWidget(bar);
  const std::optional<SubscribeInfo>& info = state.subscribeInfo;
  // An absent limit hides the divider and the row, while a limit of 0 shows the row with the word
  // for unlimited. With a limit of 3 and no count of devices the figure reads "0 / 3".
  if (info && info->deviceLimit) {
    auto* divider = new QFrame(box);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(css(scheme.outlineVariant)));
    column->addWidget(divider);
    QHBoxLayout* devices = captionRow(account_icons::devices, iconColor,
                                      label(appMessages().Onlinedevices(), QString(), box), box);
    const QString limit =
        *info->deviceLimit == 0 ? appMessages().unlimited() : QString::number(*info->deviceLimit);
    devices->addWidget(
        figure(QString::number(info->aliveIp.value_or(0)) + QStringLiteral(" / ") + limit,
               QStringLiteral("devices"), box));
    column->addLayout(devices);
  }
  // showsResetRow must be true only when the subscription and its resetDay are both present, since
  // they are read here without another check.
  if (values_.showsResetRow) {
    column->addLayout(captionRow(
        account_icons::autorenew, iconColor,
        label(appMessages().trafficResetDate(*info->resetDay), QStringLiteral("resetRow"), box),
        box));
  }
  return box;
}
