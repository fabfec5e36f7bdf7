/*
 * Lets the user pick a period, try a coupon and order a plan. The state lives in purchase_: clicks
 * and coupon entries go to it, and its changed signal runs showState, which redraws periods,
 * coupon, total and Buy button from it. Subscription data arrives from the provider and is passed
 * on to purchase_ with the current time. A successful order leads to the payment page, a failed
 * one to a message. The make functions create the widgets that showState fills, so they have to
 * run before it.
 */
#include "pages/store/plan_detail_page.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/card_header.h"
#include "controls/clear_layout.h"
#include "controls/common_card.h"
#include "controls/external_link.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_scaffold.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "pages/store/busy_button.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/label_value_rows.h"
#include "pages/store/notice_box.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/orders_page.h"
#include "pages/store/period_tile.h"
#include "pages/store/plan_catalogue.h"
#include "pages/store/scroll_column.h"
#include "pages/store/store_amounts.h"
#include "pages/store/store_icons.h"
#include "panel/account_data.h"
#include "panel/account_providers.h"
#include "panel/remote_config.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;

namespace {

// Shared by the scrolling column and the buy bar, which keeps the button in line with the cards.
constexpr int kColumnWidth = 720;
constexpr int kWideAbove = 600;

// A card of the page with its section title (icon and label) above the content.
CommonCard* sectionCard(const CardInfo& info, QWidget* content, QWidget* parent) {
  CommonCard::Options options;
  options.radius = 16;
  options.info = info;
  return new CommonCard(content, options, {}, parent);
}

// setLayout gives the layout to body and makes body the parent of the widgets in it, which is why
// the callers can create those without a parent.
QWidget* cardBody(QWidget* parent, QLayout* layout) {
  auto* body = new QWidget(parent);
  body->setLayout(layout);
  layout->setContentsMargins(16, 12, 16, 16);
  return body;
}

}  // namespace

PlanDetailPage::PlanDetailPage(PageContext& context, Plan plan, bool preferReset, QWidget* parent)
    : QWidget(parent),
      context_(context),
      purchase_(context.panel, std::move(plan), preferReset, this) {
  auto* column = new QWidget;
  auto* cards = new QVBoxLayout(column);
  cards->setContentsMargins(16, 8, 16, 16);
  cards->setSpacing(12);
  cards->addWidget(makeHeaderCard());
  cards->addWidget(makePeriodsCard());
  cards->addWidget(makeCouponCard());
  cards->addWidget(makeTotalCard());
  cards->addStretch();
  auto* body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(0);
  QScrollArea* scroll = makeScrollColumn(column, kColumnWidth, body);
  // Pulling down and the refresh button run the same refreshSubscription; here the task is
  // returned to the pull control.
  new PullToRefresh(*scroll, [this] { return refreshSubscription(); });
  bodyLayout->addWidget(scroll, 1);
  bodyLayout->addWidget(makeBuyBar());
  auto* scaffold = new PageScaffold(&AppMessages::planDetail, body, true, this);
  refresh_ = new RefreshAction;
  scaffold->setActions({refresh_});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  // The button and the Enter key below send the same text, as typed, to the same check.
  connect(check_, &QPushButton::clicked, this,
          [this] { purchase_.applyCouponCode(coupon_->text()); });
  connect(coupon_, &QLineEdit::returnPressed, this,
          [this] { purchase_.applyCouponCode(coupon_->text()); });
  connect(buyNow_, &QPushButton::clicked, this, [this] { buy(); });
  connect(&purchase_, &PlanPurchase::changed, this, &PlanDetailPage::showState);
  connect(&purchase_, &PlanPurchase::message, this, [this](const CommonMessage& message) {
    context_.overlay.showPageMessage(this, message);
  });
  // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
  // Task object.
  connect(refresh_, &RefreshAction::triggered, this, [this] { refreshSubscription(); });
  // Brings in changes from now on. The value that is already there is read separately below.
  context.container.listen(
      subscribeInfoProvider, this,
      [this](const std::optional<SubscribeInfo>&, const std::optional<SubscribeInfo>& next) {
        purchase_.setSubscription(next, QDateTime::currentSecsSinceEpoch());
      });
  // A known subscription is applied at once. Without one, a load is requested from the event loop,
  // after the constructor has finished; the timer is bound to this page and does nothing once the
  // page is gone.
  const auto subscription = context.container.read(subscribeInfoProvider);
  if (subscription)
    purchase_.setSubscription(subscription, QDateTime::currentSecsSinceEpoch());
  else
    QTimer::singleShot(0, this, [this] {
      QCoro::Task<> reload = context_.accountData.refreshSubscribeInfo();
      Q_UNUSED(reload);
    });
  // Amounts are formatted with the symbol when they are drawn, so a new symbol needs a full
  // redraw.
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { showState(); });
  // The total rows take their colours, and the tiles their height, from the look at the moment
  // they are built; they have to be built again for a new one.
  followLook(*this, [this](const Look&) { showState(); });
}

// Defined here, where LabelValueRows is a complete type, which deleting the object behind total_
// requires.
PlanDetailPage::~PlanDetailPage() = default;

// Filled once from the plan; showState does not touch this card.
QWidget* PlanDetailPage::makeHeaderCard() {
  const Plan& shown = purchase_.plan();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(8);
  auto* name = new QLabel(shown.name, content);
  name->setObjectName(QStringLiteral("planName"));
  name->setWordWrap(true);
  bindFont(*name, TextRole::titleLarge, QFont::Bold);
  bindTextColor(*name, &ColorScheme::onSurface);
  column->addWidget(name);
  const qint64 traffic = shown.transferEnable.value_or(0);
  const std::optional<qint64> devices = shown.deviceLimit;
  // The text is given as a function so that its words come from the current messages. The numbers
  // are captured by value, so it holds no reference to the plan. With a traffic of 100 and 3
  // devices the numbers read "100GB" and "3"; without a device limit the message about the package
  // description takes the second place.
  auto* limits = textLabel(
      [traffic, devices] {
        const AppMessages& m = appMessages();
        return m.traffic() + QStringLiteral(":") + QString::number(traffic) +
               QStringLiteral("GB  |  ") + m.device() + QStringLiteral(":") +
               (devices ? QString::number(*devices) : m.subjectToPackageDescription());
      },
      content);
  limits->setObjectName(QStringLiteral("planLimits"));
  limits->setWordWrap(true);
  bindFont(*limits, TextRole::bodyMedium);
  bindTextColor(*limits, &ColorScheme::onSurfaceVariant);
  column->addWidget(limits);
  CommonCard::Options options;
  options.type = CommonCardType::filled;
  options.radius = 16;
  return new CommonCard(content, options, {}, this);
}

// Only the empty grid and the notice box are made here. showPeriods puts the tiles in and decides
// whether the notice is visible.
QWidget* PlanDetailPage::makePeriodsCard() {
  auto* column = new QVBoxLayout;
  column->setSpacing(12);
  grid_ = new QGridLayout;
  grid_->setSpacing(6);
  column->addLayout(grid_);
  notice_ = new NoticeBox(store_icons::info,
                          {&ColorScheme::secondaryContainer, &ColorScheme::onSecondaryContainer});
  notice_->label()->setObjectName(QStringLiteral("periodNotice"));
  column->addWidget(notice_);
  return sectionCard({&AppMessages::selectPricePeriod, store_icons::event},
                     cardBody(nullptr, column), this);
}

// Entry row, error line and applied-coupon box are all created up front. showCoupon later shows or
// hides the last two, so what the user has typed survives every redraw.
QWidget* PlanDetailPage::makeCouponCard() {
  auto* column = new QVBoxLayout;
  column->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  coupon_ = new QLineEdit;
  coupon_->setObjectName(QStringLiteral("couponCode"));
  coupon_->setMinimumHeight(48);
  bindPlaceholder(*coupon_, &AppMessages::couponCodeInput);
  row->addWidget(coupon_, 1);
  check_ = new BusyButton(&AppMessages::check);
  check_->setObjectName(QStringLiteral("checkCoupon"));
  check_->setMinimumHeight(48);
  row->addWidget(check_);
  column->addLayout(row);
  couponError_ = new QLabel;
  couponError_->setObjectName(QStringLiteral("couponError"));
  couponError_->setWordWrap(true);
  bindFont(*couponError_, TextRole::bodySmall);
  bindTextColor(*couponError_, &ColorScheme::error);
  column->addWidget(couponError_);
  couponBox_ = new QFrame;
  couponBox_->setObjectName(QStringLiteral("appliedCoupon"));
  bindStyleSheet(*couponBox_, QStringLiteral("#appliedCoupon { background: {tertiaryContainer}; "
                                             "border-radius: 12px; }"));
  auto* box = new QHBoxLayout(couponBox_);
  box->setContentsMargins(12, 10, 12, 10);
  box->setSpacing(10);
  auto* mark = new QLabel(couponBox_);
  bindIcon(*mark, store_icons::localOffer, &ColorScheme::onTertiaryContainer, 20);
  box->addWidget(mark);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  couponName_ = new QLabel(couponBox_);
  couponName_->setWordWrap(true);
  bindFont(*couponName_, TextRole::bodyMedium, QFont::Bold);
  bindTextColor(*couponName_, &ColorScheme::onTertiaryContainer);
  couponSale_ = new QLabel(couponBox_);
  bindFont(*couponSale_, TextRole::bodySmall);
  bindTextColor(*couponSale_, &ColorScheme::onTertiaryContainer);
  texts->addWidget(couponName_);
  texts->addWidget(couponSale_);
  box->addLayout(texts, 1);
  column->addWidget(couponBox_);
  return sectionCard({&AppMessages::useCoupon, store_icons::localOffer}, cardBody(nullptr, column),
                     this);
}

QWidget* PlanDetailPage::makeTotalCard() {
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("paymentTotal"));
  // total_ writes into the rows widget, which stays in the card for good; showTotal only replaces
  // its contents.
  total_ = std::make_unique<LabelValueRows>(*rows);
  totalCard_ = sectionCard({&AppMessages::paymentTotal, store_icons::receipt}, rows, this);
  totalCard_->setObjectName(QStringLiteral("totalCard"));
  return totalCard_;
}

QWidget* PlanDetailPage::makeBuyBar() {
  auto* bar = new QFrame;
  bar->setObjectName(QStringLiteral("buyBar"));
  bindStyleSheet(*bar, QStringLiteral("#buyBar { background: {surface}; border-top: 1px solid "
                                      "{outlineVariant}; }"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 12, 16, 16);
  buyNow_ = new BusyButton(&AppMessages::buyNow);
  buyNow_->setObjectName(QStringLiteral("buyNow"));
  buyNow_->setFixedHeight(50);
  // 720 less the 16 at each side that the cards leave in their column: 688, the widest a card
  // gets.
  buyNow_->setMaximumWidth(kColumnWidth - 32);
  bindFont(*buyNow_, TextRole::titleMedium, QFont::Bold);
  row->addWidget(buyNow_);
  return bar;
}

// Redraws only when the column count changes, so most steps of a resize cost nothing. A width of
// 600 gives two columns, 601 gives three.
void PlanDetailPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int columns = width() > kWideAbove ? 3 : 2;
  if (columns != columns_) {
    columns_ = columns;
    showState();
  }
}

// Replaces all tiles, since a PeriodTile reads its face only when it is built. The notice below
// them is brought up to date in the same pass because it depends on the chosen period.
void PlanDetailPage::showPeriods(const QString& symbol) {
  clearLayout(*grid_);
  // Goes over three columns even when two are in use: after narrowing, the third must drop back to
  // stretch 0 or it would keep its share of the width.
  for (int column = 0; column < 3; ++column)
    grid_->setColumnStretch(column, column < columns_ ? 1 : 0);
  const AppMessages& m = appMessages();
  const auto& selected = purchase_.selected();
  // 75 with three columns and 70 with two, before the look's scaling. One height for all tiles
  // keeps the rows even.
  const int height = lookOf(*this).scaled(columns_ == 3 ? 75 : 70);
  for (int index = 0; index < purchase_.periods().size(); ++index) {
    const PeriodOption& option = purchase_.periods()[index];
    PeriodTile::Face face;
    face.label = planPeriodLabel(option.type);
    // Compared by type, which is what identifies a period here.
    face.selected = selected && selected->type == option.type;
    face.isReset = option.type == QLatin1String("reset_price");
    face.loading = option.isLoading;
    face.resetLine = option.isLoading ? m.checkingEligibility() : m.resetTraffic();
    // Without a coupon the result equals the option's own price. The test below relies on this to
    // leave struckPrice empty: 1000 that becomes 800 is shown as 800 with 1000 struck through,
    // while an unchanged 1000 stands alone.
    const qint64 price = discountedPrice(option.price, purchase_.appliedCoupon());
    // A period still being checked shows a waiting text instead of an amount, and no struck price.
    if (option.isLoading) {
      face.price = QStringLiteral("验证中...");
    } else {
      face.price = formatAmount(price, symbol);
      if (price != option.price) face.struckPrice = formatAmount(option.price, symbol);
    }
    auto* tile = new PeriodTile(face, height, grid_->parentWidget());
    tile->setObjectName(QStringLiteral("period_") + option.type);
    // The option is copied into the handler, so a click does not depend on the list of periods
    // staying as it was.
    connect(tile, &QPushButton::clicked, this, [this, option] { purchase_.select(option); });
    // Fills row by row: index 4 lands in row 1, column 1 with three columns, and in row 2, column
    // 0 with two.
    grid_->addWidget(tile, index / columns_, index % columns_);
  }
  const auto& chosen = purchase_.selected();
  const auto config = context_.container.read(remoteConfigProvider);
  // A configuration that is absent or cannot be read is no error here: the notice is then worked
  // out with 0 for the renewal setting.
  const auto remote = config ? RemoteConfig::fromJson(*config) : std::nullopt;
  const auto notice =
      chosen ? periodNotice(chosen->type, remote ? remote->renewalTrafficNotice : 0) : std::nullopt;
  notice_->setText(notice.value_or(QString()));
  // Hides the whole box, which would otherwise remain as an empty tinted strip.
  notice_->setVisible(notice.has_value());
}

void PlanDetailPage::showCoupon(const QString& symbol) {
  const AppMessages& m = appMessages();
  check_->setBusy(purchase_.isCheckingCoupon());
  // Error and applied coupon are shown independently, each by whether purchase_ holds a value for
  // it.
  couponError_->setText(purchase_.couponError().value_or(QString()));
  couponError_->setVisible(purchase_.couponError().has_value());
  const auto& coupon = purchase_.appliedCoupon();
  couponBox_->setVisible(coupon.has_value());
  // Without a coupon the box is hidden, so its old texts can stay.
  if (coupon) {
    couponName_->setText(coupon->name);
    couponSale_->setText(m.sale() + QStringLiteral(":") + couponLabel(*coupon, symbol));
  }
}

void PlanDetailPage::showTotal(const QString& symbol) {
  const AppMessages& m = appMessages();
  const auto& selected = purchase_.selected();
  totalCard_->setVisible(selected.has_value());
  // The rest reads the chosen period and the amount to pay, neither of which may be used without a
  // selection.
  if (!selected) return;
  const Look look = lookOf(*this);
  const QColor text = look.color(&ColorScheme::onSurface);
  const auto& coupon = purchase_.appliedCoupon();
  // The rows are appended one after the other, so those of the previous draw must go first.
  total_->clear();
  total_->add(m.packagePeriod() + QStringLiteral(":"), planPeriodLabel(selected->type),
              {text, TextRole::bodyMedium, QFont::DemiBold});
  // With a coupon the original price steps back to a muted colour and normal weight, because the
  // discounted amount below is the one that counts. Without one it is bold in the normal text
  // colour.
  const ValueStyle original = coupon ? ValueStyle{look.color(&ColorScheme::onSurfaceVariant),
                                                  TextRole::bodyMedium, QFont::Normal, true}
                                     : ValueStyle{text, TextRole::bodyMedium, QFont::Bold};
  total_->add(m.originalPrice() + QStringLiteral(":"), formatAmount(selected->price, symbol),
              original);
  // These two rows exist only with a coupon: what it grants, then the price after it. An original
  // 1000 reduced to 800 shows 800 in the second.
  if (coupon) {
    total_->add(m.sale() + QStringLiteral(":"), couponLabel(*coupon, symbol),
                {look.color(&ColorScheme::error), TextRole::bodyMedium, QFont::DemiBold});
    total_->add(m.saleBack() + QStringLiteral(":"),
                formatAmount(discountedPrice(selected->price, coupon), symbol),
                {look.color(&ColorScheme::primary), TextRole::bodyMedium, QFont::DemiBold});
  }
  total_->addDivider(look.color(&ColorScheme::outlineVariant));
  // amountToPay() must hold a value whenever a period is selected; the early return above covers
  // the case without one.
  QLabel* amount = total_->add(
      m.amountToPay() + QStringLiteral(":"), formatAmount(*purchase_.amountToPay(), symbol),
      {look.color(&ColorScheme::primary), TextRole::titleLarge, QFont::ExtraBold}, text);
  // The label is new after every clear(), so its name has to be set each time.
  amount->setObjectName(QStringLiteral("amountToPay"));
}

// Redraws everything that depends on purchase_, the currency or the look, and can be called at any
// time once the widgets exist. The symbol is read once, so all amounts of one draw agree. Buying
// is allowed only with a period selected.
void PlanDetailPage::showState() {
  const QString symbol = context_.container.read(currencySymbolProvider);
  refresh_->setRefreshing(purchase_.isRefreshing());
  showPeriods(symbol);
  showCoupon(symbol);
  showTotal(symbol);
  buyNow_->setBusy(purchase_.isBuying());
  buyNow_->setAllowed(purchase_.selected().has_value());
}

// purchase_ runs the reload itself, which lets it report isRefreshing() to showState. The closure
// refers to the context's account data and not to this page.
QCoro::Task<> PlanDetailPage::refreshSubscription() {
  AccountData& data = context_.accountData;
  return purchase_.refresh([&data] { return data.refreshSubscribeInfo(); });
}

QCoro::Task<> PlanDetailPage::buy() {
  // The page may be closed while the order is being submitted. The check after the await comes
  // before any member is used.
  QPointer<PlanDetailPage> self = this;
  const auto outcome = co_await purchase_.submitPlanOrder();
  if (!self) co_return;
  // The outcome holds either the created order or a failure text. A further alternative would need
  // a branch of its own, since std::get throws on any other type.
  if (const auto* created = std::get_if<PlanPurchase::Created>(&outcome)) {
    const QCoro::Task<std::optional<QVariant>> shown = context_.navigator.pushPage(
        new OrderPaymentPage(context_,
                             {created->tradeNo, created->appliedCouponCode, created->originalAmount,
                              created->amountDue},
                             UrlOpener(openWithPlatform)),
        this);
    // Nothing waits for the payment page's result; buying ends here once that page has been
    // pushed.
    Q_UNUSED(shown);
    co_return;
  }
  const QString failure = std::get<QString>(outcome);
  // An empty text means there is nothing to tell the user.
  if (failure.isEmpty()) co_return;
  // Stays empty for other failures, whose message then has no action. The action checks the page
  // pointer first, as the message can be tapped after the page has gone.
  std::optional<MessageAction> orders;
  // The panel's words for an order still unpaid or being activated.
  if (failure.contains(QStringLiteral("未付款")) || failure.contains(QStringLiteral("开通中")))
    orders = MessageAction{appMessages().orders(), [this, self] {
                             if (self) openOrders();
                           }};
  CommonMessage message = pageMessage(failure, 4s, MessageTone::failure);
  message.action = std::move(orders);
  context_.overlay.showPageMessage(this, std::move(message));
}

void PlanDetailPage::openOrders() {
  SidePageOptions options;
  options.maxWidth = 450;
  options.blurBackground = true;
  // The builder captures the context instead of this, so making the orders page does not need the
  // plan page.
  PageContext& context = context_;
  const QCoro::Task<std::optional<QVariant>> shown = context_.navigator.showSidePage(
      options,
      [&context](SheetType) {
        return new PageScaffold(&AppMessages::orders, new OrdersPage(context), true);
      },
      this);
  Q_UNUSED(shown);
}
