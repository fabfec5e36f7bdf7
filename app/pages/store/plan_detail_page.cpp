#include "pages/store/plan_detail_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/external_url.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_title_bar.h"
#include "l10n/message_catalogue.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/orders_page.h"
#include "pages/store/plan_catalogue.h"
#include "pages/store/store_amounts.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

PlanDetailPage::PlanDetailPage(PageContext& context, Plan plan, QWidget* parent)
    : QWidget(parent), context_(context), purchase_(context.panel, std::move(plan), this) {
  const AppMessages& m = appMessages();
  const Plan& shown = purchase_.plan();
  const QString symbol = context.container.read(currencySymbolProvider);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PageTitleBar(m.planDetail(), true, this));
  auto* name = new QLabel(shown.name, this);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  layout->addWidget(name);
  layout->addWidget(new QLabel(m.traffic() + QStringLiteral(":") +
                                   QString::number(shown.transferEnable.value_or(0)) +
                                   QStringLiteral("GB  |  ") + m.device() + QStringLiteral(":") +
                                   (shown.deviceLimit ? QString::number(*shown.deviceLimit)
                                                      : m.subjectToPackageDescription()),
                               this));
  layout->addWidget(new QLabel(m.selectPricePeriod(), this));
  auto* grid = new QGridLayout;
  grid->setSpacing(6);
  periods_ = new QButtonGroup(this);
  for (int index = 0; index < purchase_.periods().size(); ++index) {
    const PeriodOption& option = purchase_.periods()[index];
    auto* tile = new QPushButton(
        option.period + QStringLiteral("\n") + formatAmount(option.price, symbol), this);
    tile->setCheckable(true);
    tile->setMinimumHeight(70);
    tile->setChecked(purchase_.selected() == option);
    periods_->addButton(tile, index);
    grid->addWidget(tile, index / 2, index % 2);
  }
  layout->addLayout(grid);
  layout->addWidget(new QLabel(m.useCoupon(), this));
  auto* couponRow = new QHBoxLayout;
  coupon_ = new QLineEdit(this);
  coupon_->setPlaceholderText(m.couponCodeInput());
  check_ = new QPushButton(m.check(), this);
  check_->setMinimumHeight(48);
  couponRow->addWidget(coupon_, 1);
  couponRow->addWidget(check_);
  layout->addLayout(couponRow);
  couponError_ = new QLabel(this);
  couponBox_ = new QLabel(this);
  total_ = new QLabel(this);
  layout->addWidget(couponError_);
  layout->addWidget(couponBox_);
  layout->addWidget(total_);
  layout->addStretch();
  buyNow_ = new QPushButton(m.buyNow(), this);
  buyNow_->setMinimumHeight(50);
  layout->addWidget(buyNow_);

  connect(periods_, &QButtonGroup::idClicked, this,
          [this](int id) { purchase_.select(purchase_.periods()[id]); });
  connect(check_, &QPushButton::clicked, this,
          [this] { purchase_.applyCouponCode(coupon_->text()); });
  connect(buyNow_, &QPushButton::clicked, this, [this] { buy(); });
  connect(&purchase_, &PlanPurchase::changed, this, &PlanDetailPage::showState);
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { showState(); });
  showState();
}

void PlanDetailPage::showState() {
  const AppMessages& m = appMessages();
  const QString symbol = context_.container.read(currencySymbolProvider);
  check_->setEnabled(!purchase_.isCheckingCoupon());
  couponError_->setText(purchase_.couponError().value_or(QString()));
  couponError_->setVisible(purchase_.couponError().has_value());
  const auto& coupon = purchase_.appliedCoupon();
  couponBox_->setVisible(coupon.has_value());
  if (coupon)
    couponBox_->setText(coupon->name + QStringLiteral("\n") + m.sale() + QStringLiteral(":") +
                        couponLabel(*coupon, symbol));
  const auto& selected = purchase_.selected();
  total_->setVisible(selected.has_value());
  if (selected)
    total_->setText(m.paymentTotal() + QStringLiteral("\n") + m.packagePeriod() +
                    QStringLiteral(":") + selected->period + QStringLiteral("\n") +
                    m.originalPrice() + QStringLiteral(":") +
                    formatAmount(selected->price, symbol) + QStringLiteral("\n") + m.amountToPay() +
                    QStringLiteral(":") + formatAmount(*purchase_.amountToPay(), symbol));
  buyNow_->setEnabled(selected && !purchase_.isBuying());
}

QCoro::Task<> PlanDetailPage::buy() {
  QPointer<PlanDetailPage> self = this;
  const auto outcome = co_await purchase_.submitPlanOrder();
  if (!self) co_return;
  if (const auto* created = std::get_if<PlanPurchase::Created>(&outcome)) {
    const QCoro::Task<std::optional<QVariant>> shown = context_.navigator.pushPage(
        new OrderPaymentPage(context_,
                             {created->tradeNo, created->appliedCouponCode, created->originalAmount,
                              created->amountDue},
                             defaultUrlOpener()),
        this);
    Q_UNUSED(shown);
    co_return;
  }
  const QString failure = std::get<QString>(outcome);
  if (failure.isEmpty()) co_return;
  std::optional<MessageAction> orders;
  // The panel's words for an order still unpaid or being activated.
  if (failure.contains(QStringLiteral("未付款")) || failure.contains(QStringLiteral("开通中")))
    orders = MessageAction{appMessages().orders(), [this, self] {
                             if (self) openOrders();
                           }};
  context_.overlay.showMessage(failure, this, std::move(orders));
}

void PlanDetailPage::openOrders() {
  SidePageOptions options;
  options.maxWidth = 450;
  options.blurBackground = true;
  PageContext& context = context_;
  const QCoro::Task<std::optional<QVariant>> shown = context_.navigator.showSidePage(
      options,
      [&context](SheetType) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new PageTitleBar(appMessages().orders(), true, page));
        layout->addWidget(new OrdersPage(context, page), 1);
        return page;
      },
      this);
  Q_UNUSED(shown);
}
