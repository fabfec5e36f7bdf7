/*
 * Builds a plan's card once, from top to bottom: a tinted band with name, traffic and price, then
 * the description, then the Buy button. The description is read as a JSON list of features if it
 * parses as one, and shown as rich text otherwise. A click only emits the plan's id; whoever
 * listens starts the purchase and reports its progress back through setPreparing.
 */
#include "pages/store/plan_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/clamped_text.h"
#include "controls/common_card.h"
#include "controls/common_chip.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/outside_link.h"
#include "l10n/message_catalogue.h"
#include "pages/store/busy_button.h"
#include "pages/store/plan_catalogue.h"
#include "pages/store/store_amounts.h"
#include "pages/store/store_icons.h"

namespace {

constexpr int kMarkSize = 14;

// Returns the text label, not the row: the caller reaches the row through parentWidget(), so the
// label must stay a direct child of it.
QLabel* featureRow(bool supported, const QString& text, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  auto* mark = new QLabel(row);
  bindIcon(*mark, supported ? store_icons::check : store_icons::close,
           supported ? &ColorScheme::primary : &ColorScheme::error, kMarkSize);
  // Keeps the mark beside the first line when the text wraps.
  line->addWidget(mark, 0, Qt::AlignTop);
  auto* label = new QLabel(text, row);
  label->setWordWrap(true);
  bindFont(*label, TextRole::bodyMedium);
  bindTextColor(*label, &ColorScheme::onSurfaceVariant);
  line->addWidget(label, 1);
  return label;
}

// A JSON list of {"feature", "support"} rows, else HTML.
QWidget* contentSection(const QString& content, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("planContent"));
  // The fill is tied to the object name so that it does not spread to child widgets, and the
  // labels are made transparent to let the tint through.
  bindStyleSheet(*box, QStringLiteral("#planContent { background: {surfaceContainerHighest/110}; "
                                      "border-radius: 12px; }"
                                      "#planContent QLabel { background: transparent; }"));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(3);
  // Text that parses but is not a list, such as {"a": 1}, is treated as HTML as well.
  const std::optional<Json> parsed = parseJson(content.toStdString());
  if (parsed && parsed->is_array()) {
    for (const Json& item : *parsed) {
      // An entry that is no object, or has no "feature", still gets a row, with empty text.
      const Json* feature =
          item.is_object() && item.contains("feature") ? &item["feature"] : nullptr;
      // Only the JSON value true earns a check mark. A missing "support", the number 1 and the
      // string "true" all give the error-coloured cross.
      const bool supported = item.is_object() && item.value("support", Json()) == Json(true);
      // Strings are shown as they are, null as nothing, and other values as their JSON text: 5
      // becomes "5".
      const QString text = !feature || feature->is_null()
                               ? QString()
                               : (feature->is_string() ? feature->get<QString>()
                                                       : QString::fromStdString(feature->dump()));
      layout->addWidget(featureRow(supported, text, box)->parentWidget());
    }
  } else {
    auto* html = new QLabel(content, box);
    html->setTextFormat(Qt::RichText);
    html->setWordWrap(true);
    bindFont(*html, TextRole::bodyMedium);
    bindTextColor(*html, &ColorScheme::onSurfaceVariant);
    // QLabel emits linkActivated because it does not open links itself by default. Strict parsing
    // turns a malformed link into an invalid QUrl instead of correcting it.
    QObject::connect(html, &QLabel::linkActivated, html, [html](const QString& link) {
      auto opening = openOutsideLink(QUrl(link, QUrl::StrictMode), html);
    });
    layout->addWidget(html);
  }
  return box;
}

}  // namespace

PlanCard::PlanCard(const Plan& plan, const QString& currencySymbol, QWidget* parent)
    : QWidget(parent), planId_(plan.id) {
  setObjectName(QStringLiteral("planCard"));
  // Starts without a parent and is handed to the CommonCard at the end of the constructor.
  auto* inside = new QWidget;
  auto* layout = new QVBoxLayout(inside);
  // No side margins here, so the band reaches the card's edges; the part below it sets its own.
  layout->setContentsMargins(0, 0, 0, 16);
  layout->setSpacing(0);
  auto* band = new QFrame(inside);
  band->setObjectName(QStringLiteral("planHeader"));
  // The upper corners repeat the card's radius of 16; square ones would stick out of its rounding.
  bindStyleSheet(*band,
                 QStringLiteral("#planHeader { background: {surfaceContainerHighest}; "
                                "border-top-left-radius: 16px; border-top-right-radius: 16px; }"
                                "#planHeader QLabel { background: transparent; }"));
  auto* header = new QHBoxLayout(band);
  header->setContentsMargins(16, 14, 16, 14);
  header->setSpacing(12);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(6);
  auto* name = new ClampedText(2, band);
  name->setObjectName(QStringLiteral("planName"));
  name->setText(plan.name);
  bindPixelFont(*name, 15, QFont::Bold);
  followLook(*name,
             [name](const Look& look) { name->setColor(look.color(&ColorScheme::onSurface)); });
  titles->addWidget(name);
  titles->addWidget(new CommonChip(planTrafficText(plan), {}, ChipType::action, {}, band), 0,
                    Qt::AlignLeft);
  header->addLayout(titles, 1);
  // A plan without any price gets no price column, and the titles take the full width.
  if (const auto price = planDisplayPrice(plan)) {
    auto* prices = new QVBoxLayout;
    prices->setSpacing(2);
    auto* amount = new QLabel(formatAmount(price->price, currencySymbol), band);
    amount->setObjectName(QStringLiteral("planPrice"));
    bindPixelFont(*amount, 20, QFont::ExtraBold);
    bindTextColor(*amount, &ColorScheme::primary);
    amount->setAlignment(Qt::AlignRight);
    prices->addWidget(amount);
    if (!price->periodLabel.isEmpty()) {
      auto* period = new QLabel(price->periodLabel, band);
      bindPixelFont(*period, 11);
      bindTextColor(*period, &ColorScheme::onSurfaceVariant);
      period->setAlignment(Qt::AlignRight);
      prices->addWidget(period);
    }
    // Holds the price at the top when the name and chip make the band taller.
    prices->addStretch();
    header->addLayout(prices);
  }
  layout->addWidget(band);
  auto* lower = new QVBoxLayout;
  lower->setContentsMargins(16, 12, 16, 0);
  lower->setSpacing(0);
  // A description that is absent and one that is empty are treated alike.
  if (plan.content && !plan.content->isEmpty()) {
    lower->addWidget(contentSection(*plan.content, inside));
    lower->addSpacing(12);
  } else {
    // Added to the top margin of 12, this puts 16 between band and button.
    lower->addSpacing(4);
  }
  buy_ = new BusyButton(&AppMessages::buy, inside);
  buy_->setObjectName(QStringLiteral("buy"));
  buy_->setFixedHeight(44);
  bindPixelFont(*buy_, 15, QFont::Bold);
  bindStyleSheet(*buy_, QStringLiteral("QPushButton { border-radius: 12px; }"));
  lower->addWidget(buy_);
  layout->addLayout(lower);
  layout->addStretch();
  CommonCard::Options options;
  options.radius = 16;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new CommonCard(inside, options));
  // The id is copied into the handler, which therefore does not depend on the plan passed to the
  // constructor.
  connect(buy_, &QPushButton::clicked, this, [this, id = plan.id] { emit buyRequested(id); });
}

// The card keeps no flag of its own; the button holds the busy state.
void PlanCard::setPreparing(bool preparing) { buy_->setBusy(preparing); }
