#include "pages/store/plan_card.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "l10n/message_catalogue.h"
#include "pages/store/plan_catalogue.h"
#include "pages/store/store_amounts.h"

namespace {

// A JSON list of {"feature", "support"} rows, else HTML.
QWidget* contentSection(const QString& content, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("planContent"));
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(3);
  const std::optional<Json> parsed = parseJson(content.toStdString());
  if (parsed && parsed->is_array()) {
    for (const Json& item : *parsed) {
      const Json* feature =
          item.is_object() && item.contains("feature") ? &item["feature"] : nullptr;
      const bool supported = item.is_object() && item.value("support", Json()) == Json(true);
      const QString text = !feature || feature->is_null()
                               ? QString()
                               : (feature->is_string() ? feature->get<QString>()
                                                       : QString::fromStdString(feature->dump()));
      auto* row =
          new QLabel((supported ? QStringLiteral("✓  ") : QStringLiteral("✕  ")) + text, box);
      row->setWordWrap(true);
      layout->addWidget(row);
    }
  } else {
    auto* html = new QLabel(content, box);
    html->setTextFormat(Qt::RichText);
    html->setWordWrap(true);
    QObject::connect(html, &QLabel::linkActivated, html, [](const QString& link) {
      const QUrl url(link, QUrl::StrictMode);
      if (url.isValid()) QDesktopServices::openUrl(url);
    });
    layout->addWidget(html);
  }
  return box;
}

}  // namespace

PlanCard::PlanCard(const Plan& plan, const QString& currencySymbol, QWidget* parent)
    : QFrame(parent), planId_(plan.id) {
  setObjectName(QStringLiteral("planCard"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  auto* name = new QLabel(plan.name, this);
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPixelSize(15);
  name->setFont(bold);
  name->setWordWrap(true);
  titles->addWidget(name);
  titles->addWidget(new QLabel(planTrafficText(plan), this));
  header->addLayout(titles, 1);
  if (const auto price = planDisplayPrice(plan)) {
    auto* prices = new QVBoxLayout;
    auto* amount = new QLabel(formatAmount(price->price, currencySymbol), this);
    QFont large = amount->font();
    large.setPixelSize(20);
    large.setWeight(QFont::ExtraBold);
    amount->setFont(large);
    amount->setAlignment(Qt::AlignRight);
    prices->addWidget(amount);
    if (!price->periodLabel.isEmpty()) {
      auto* period = new QLabel(price->periodLabel, this);
      period->setAlignment(Qt::AlignRight);
      prices->addWidget(period);
    }
    header->addLayout(prices);
  }
  layout->addLayout(header);
  if (plan.content && !plan.content->isEmpty()) {
    layout->addWidget(contentSection(*plan.content, this));
    layout->addSpacing(12);
  } else {
    layout->addSpacing(4);
  }
  buy_ = textButton(&AppMessages::buy, this);
  buy_->setMinimumHeight(44);
  layout->addWidget(buy_);
  connect(buy_, &QPushButton::clicked, this, [this, id = plan.id] { emit buyRequested(id); });
}

void PlanCard::setPreparing(bool preparing) {
  buy_->setEnabled(!preparing);
  buy_->setText(preparing ? QStringLiteral("…") : appMessages().buy());
}
