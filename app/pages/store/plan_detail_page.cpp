#include "pages/store/plan_detail_page.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/external_link.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_title_bar.h"
#include "controls/refresh_action.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "pages/store/clear_layout.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/orders_page.h"
#include "pages/store/plan_catalogue.h"
#include "pages/store/store_amounts.h"
#include "panel/account_data.h"
#include "panel/account_providers.h"
#include "panel/remote_config.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

PlanDetailPage::PlanDetailPage(PageContext& context, Plan plan, bool preferReset, QWidget* parent)
    : QWidget(parent),
      context_(context),
      purchase_(context.panel, std::move(plan), preferReset, this) {
  const Plan& shown = purchase_.plan();
  auto* layout = new QVBoxLayout(this);
  auto* bar = new PageTitleBar(&AppMessages::planDetail, true, this);
  refresh_ = new RefreshAction(this);
  bar->setActions({refresh_});
  layout->addWidget(bar);
  auto* name = new QLabel(shown.name, this);
  bindFont(*name, TextRole::bodyMedium, QFont::Bold);
  layout->addWidget(name);
  const qint64 traffic = shown.transferEnable.value_or(0);
  const std::optional<qint64> devices = shown.deviceLimit;
  QLabel* limits = textLabel(
      [traffic, devices] {
        const AppMessages& m = appMessages();
        return m.traffic() + QStringLiteral(":") + QString::number(traffic) +
               QStringLiteral("GB  |  ") + m.device() + QStringLiteral(":") +
               (devices ? QString::number(*devices) : m.subjectToPackageDescription());
      },
      this);
  limits->setObjectName(QStringLiteral("planLimits"));
  layout->addWidget(limits);
  layout->addWidget(textLabel(&AppMessages::selectPricePeriod, this));
  grid_ = new QGridLayout;
  grid_->setSpacing(6);
  layout->addLayout(grid_);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("periodNotice"));
  notice_->setWordWrap(true);
  layout->addWidget(notice_);
  layout->addWidget(textLabel(&AppMessages::useCoupon, this));
  auto* couponRow = new QHBoxLayout;
  coupon_ = new QLineEdit(this);
  bindPlaceholder(*coupon_, &AppMessages::couponCodeInput);
  coupon_->setObjectName(QStringLiteral("couponCode"));
  check_ = textButton(&AppMessages::check, this);
  check_->setObjectName(QStringLiteral("checkCoupon"));
  check_->setMinimumHeight(48);
  couponRow->addWidget(coupon_, 1);
  couponRow->addWidget(check_);
  layout->addLayout(couponRow);
  couponError_ = new QLabel(this);
  couponBox_ = new QLabel(this);
  couponBox_->setObjectName(QStringLiteral("appliedCoupon"));
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("paymentTotal"));
  layout->addWidget(couponError_);
  layout->addWidget(couponBox_);
  layout->addWidget(total_);
  layout->addStretch();
  buyNow_ = textButton(&AppMessages::buyNow, this);
  buyNow_->setObjectName(QStringLiteral("buyNow"));
  buyNow_->setMinimumHeight(50);
  layout->addWidget(buyNow_);

  connect(check_, &QPushButton::clicked, this,
          [this] { purchase_.applyCouponCode(coupon_->text()); });
  connect(buyNow_, &QPushButton::clicked, this, [this] { buy(); });
  connect(&purchase_, &PlanPurchase::changed, this, &PlanDetailPage::showState);
  connect(&purchase_, &PlanPurchase::message, this,
          [this](const QString& text) { context_.overlay.showMessage(text, this); });
  connect(refresh_, &RefreshAction::triggered, this, [this] {
    AccountData& data = context_.accountData;
    purchase_.refresh([&data] { return data.refreshSubscribeInfo(); });
  });
  context.container.listen(
      subscribeInfoProvider, this,
      [this](const std::optional<SubscribeInfo>&, const std::optional<SubscribeInfo>& next) {
        purchase_.setSubscription(next, QDateTime::currentSecsSinceEpoch());
      });
  const auto subscription = context.container.read(subscribeInfoProvider);
  if (subscription)
    purchase_.setSubscription(subscription, QDateTime::currentSecsSinceEpoch());
  else
    QTimer::singleShot(0, this, [this] {
      QCoro::Task<> reload = context_.accountData.refreshSubscribeInfo();
      Q_UNUSED(reload);
    });
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { showState(); });
  followLook(*this, [this](const Look&) { showState(); });
}

void PlanDetailPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int columns = width() > 600 ? 3 : 2;
  if (columns != columns_) {
    columns_ = columns;
    showState();
  }
}

void PlanDetailPage::showPeriods(const QString& symbol) {
  clearLayout(*grid_);
  const AppMessages& m = appMessages();
  const auto& selected = purchase_.selected();
  for (int index = 0; index < purchase_.periods().size(); ++index) {
    const PeriodOption& option = purchase_.periods()[index];
    const bool isReset = option.type == QLatin1String("reset_price");
    const bool isSelected = selected && selected->type == option.type;
    QString text = QStringLiteral("<b>") + option.period.toHtmlEscaped() + QStringLiteral("</b>") +
                   (isSelected ? QStringLiteral(" ✓") : QString());
    if (isReset)
      text += QStringLiteral("<br><small>") +
              (option.isLoading ? m.checkingEligibility() : m.resetTraffic()) +
              QStringLiteral("</small>");
    const qint64 price = discountedPrice(option.price, purchase_.appliedCoupon());
    text += QStringLiteral("<br>");
    if (option.isLoading) {
      text += QStringLiteral("验证中...");
    } else {
      text += QStringLiteral("<b>") + formatAmount(price, symbol).toHtmlEscaped() +
              QStringLiteral("</b>");
      if (price != option.price)
        text += QStringLiteral(" <small><s>") + formatAmount(option.price, symbol).toHtmlEscaped() +
                QStringLiteral("</s></small>");
    }
    auto* tile = new QPushButton(this);
    tile->setObjectName(QStringLiteral("period_") + option.type);
    tile->setCheckable(true);
    tile->setChecked(isSelected);
    tile->setEnabled(!option.isLoading);
    // The app's button style sets a smaller minimum when it is applied: it goes first.
    tile->ensurePolished();
    tile->setFixedHeight(columns_ == 3 ? 75 : 70);
    auto* face = new QLabel(text, tile);
    face->setObjectName(QStringLiteral("face"));
    // The app's style sheet colours labels as page text; this one sits on the button's fill.
    bindStyleSheet(*face, QStringLiteral("color: {onPrimary};"));
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    face->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(tile))->addWidget(face);
    connect(tile, &QPushButton::clicked, this, [this, option] { purchase_.select(option); });
    grid_->addWidget(tile, index / columns_, index % columns_);
  }
}

void PlanDetailPage::showState() {
  const AppMessages& m = appMessages();
  const QString symbol = context_.container.read(currencySymbolProvider);
  refresh_->setRefreshing(purchase_.isRefreshing());
  showPeriods(symbol);
  const auto& chosen = purchase_.selected();
  const auto config = context_.container.read(remoteConfigProvider);
  const auto remote = config ? RemoteConfig::fromJson(*config) : std::nullopt;
  const auto notice =
      chosen ? periodNotice(chosen->type, remote ? remote->renewalTrafficNotice : 0) : std::nullopt;
  notice_->setText(notice.value_or(QString()));
  notice_->setVisible(notice.has_value());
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
  if (selected) {
    QStringList rows{m.paymentTotal(), m.packagePeriod() + u':' + selected->period,
                     m.originalPrice() + u':' + formatAmount(selected->price, symbol)};
    if (coupon)
      rows << m.sale() + u':' + couponLabel(*coupon, symbol)
           << m.saleBack() + u':' + formatAmount(discountedPrice(selected->price, coupon), symbol);
    rows << m.amountToPay() + u':' + formatAmount(*purchase_.amountToPay(), symbol);
    total_->setText(rows.join(u'\n'));
  }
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
                             UrlOpener(openWithPlatform)),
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
        layout->addWidget(new PageTitleBar(&AppMessages::orders, true, page));
        layout->addWidget(new OrdersPage(context, page), 1);
        return page;
      },
      this);
  Q_UNUSED(shown);
}
