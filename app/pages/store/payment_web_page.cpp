/*
 * Shows the payment address in a web view under a thin progress bar, with an error view as the
 * second entry of the same stack. The view's callbacks lead to acceptNavigation and onLoading, and
 * both hand each address to onPaymentUrlChanged, which ends the page once a success address turns
 * up. The back guard runs onPaymentPageBack, the other way to an end. Both ways go through
 * closeWith, while showState derives what is visible from errorText() and loading_.
 */
#include "pages/store/payment_web_page.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/outside_link.h"
#include "controls/overlay_route.h"
#include "controls/page_title_bar.h"
#include "controls/pop_guard.h"
#include "controls/web_engine_loader.h"
#include "controls/web_permission_question.h"
#include "pages/store/payment_navigation.h"
#include "pages/store/payment_success_url.h"

PaymentWebPage::PaymentWebPage(const QString& paymentUrl, AskLeave askLeave,
                               OpenOutside openOutside, QWidget* parent)
    : QWidget(parent), askLeave_(std::move(askLeave)), openOutside_(std::move(openOutside)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new PageTitleBar(&AppMessages::orderPayment, true, this));
  progress_ = new QProgressBar(this);
  progress_->setFixedHeight(3);
  progress_->setTextVisible(false);
  layout->addWidget(progress_);
  body_ = new QStackedWidget(this);
  if (WebEngine* engine = WebEngineLoader::instance().engine()) {
    WebViewOptions options;
    options.acceptNavigation = [this](const QUrl& url, WebNavigation kind, bool mainFrame) {
      return acceptNavigation(url, kind == WebNavigation::linkClicked, mainFrame);
    };
    options.loadingChanged = [this](const WebLoading& loading) { onLoading(loading); };
    options.askPermission = [this](const QUrl& origin, WebDevice device,
                                   std::function<void(bool)> answer) {
      askWebPermission(this, origin, device, std::move(answer));
    };
    options.loadProgress = [this](int value) {
      progress_->setRange(0, 100);
      progress_->setValue(value);
    };
    view_ = engine->createView(std::move(options), body_);
    body_->addWidget(view_->widget());
  } else {
    // An empty widget takes index 0, so that the error view is at index 1 with or without an
    // engine, as showState expects.
    body_->addWidget(new QWidget(body_));
    loading_ = false;
  }
  auto* errorView = new QWidget(body_);
  auto* errorLayout = new QVBoxLayout(errorView);
  error_ = new QLabel(errorView);
  error_->setObjectName(QStringLiteral("error"));
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  auto* retryButton = textButton(&AppMessages::retry, errorView);
  retryButton->setObjectName(QStringLiteral("retry"));
  errorLayout->addStretch();
  errorLayout->addWidget(new QLabel(QStringLiteral("⚠"), errorView), 0, Qt::AlignCenter);
  errorLayout->addWidget(error_);
  errorLayout->addWidget(retryButton, 0, Qt::AlignCenter);
  errorLayout->addStretch();
  body_->addWidget(errorView);
  layout->addWidget(body_, 1);

  connect(retryButton, &QPushButton::clicked, this, &PaymentWebPage::retry);
  // Answers false whatever happened, leaving it to onPaymentPageBack to close the page through
  // closeWith.
  new PopGuard(this, [this]() -> QCoro::Task<bool> {
    co_await onPaymentPageBack();
    co_return false;
  });
  // Loading starts only now because a loading callback runs showState, which uses error_ and
  // body_.
  if (view_) view_->load(QUrl(paymentUrl));
  followLook(*this, [this](const Look&) { showState(); });
}

std::optional<QString> PaymentWebPage::errorText() const {
  if (!view_) return WebEngineLoader::failure();
  return errorText_;
}

// Reports every navigation request; keeps file, data and javascript addresses out and hands
// addresses of other apps (a payment app's scheme) that the user follows to the system once the
// user agreed.
bool PaymentWebPage::acceptNavigation(const QUrl& url, bool linkClicked, bool mainFrame) {
  // Checked before the decision, so a success marker counts even in an address that is then
  // refused or opened outside.
  onPaymentUrlChanged(url.toString());
  switch (paymentNavigationFor(url, linkClicked, mainFrame)) {
    case PaymentNavigation::load:
      return true;
    case PaymentNavigation::openOutside: {
      auto opening = openOutsideLink(url, this, openOutside_);
      return false;
    }
    case PaymentNavigation::refuse:
      return false;
  }
  return false;
}

void PaymentWebPage::onLoading(const WebLoading& loading) {
  if (loading.status == WebLoading::Status::started) {
    loading_ = true;
    // The zero makes showState switch the bar to its busy look until the first progress report
    // sets the range to 0–100.
    progress_->setValue(0);
  } else if (loading.status == WebLoading::Status::failed) {
    loading_ = false;
    // Keeps only the last part of a dotted domain: "a.b.Load" with "timed out" becomes "Load:
    // timed out".
    errorText_ = loading.errorDomain.section(QLatin1Char('.'), -1) + QStringLiteral(": ") +
                 loading.errorText;
  } else {
    loading_ = false;
  }
  showState();
  onPaymentUrlChanged(loading.url.toString());
}

void PaymentWebPage::showState() {
  const std::optional<QString> error = errorText();
  error_->setText(error.value_or(QString()));
  body_->setCurrentIndex(error ? 1 : 0);
  progress_->setVisible(loading_ && !error);
  // Qt draws a bar whose minimum and maximum are both 0 as a busy indicator.
  if (progress_->value() <= 0) progress_->setRange(0, 0);
}

void PaymentWebPage::onPaymentUrlChanged(const QString& url) {
  if (paid_ || !isPaymentSuccessUrl(url)) return;
  paid_ = true;
  closeWith(true);
}

void PaymentWebPage::closeWith(bool paid) {
  // The first result wins: a later call, with either value, changes nothing.
  if (closed_) return;
  closed_ = true;
  // The close leaves the web view's callback first.
  QTimer::singleShot(0, this, [this, paid] { OverlayRoute::close(this, paid); });
}

// Tries the gentlest step first: a paid page closes with true, a web history goes one page back,
// and only then is the user asked.
QCoro::Task<> PaymentWebPage::onPaymentPageBack() {
  if (paid_) {
    closeWith(true);
    co_return;
  }
  if (view_ && view_->canGoBack()) {
    view_->back();
    co_return;
  }
  // The page can be destroyed while the question is open. The guarded pointer is tested before
  // members are touched again, and the local copy of the callable lives as long as the coroutine.
  QPointer<PaymentWebPage> self = this;
  const auto ask = askLeave_;
  const std::optional<LeaveAction> action = co_await ask();
  // No answer means the user stays on the page.
  if (!self || !action) co_return;
  if (*action == LeaveAction::paid) {
    paid_ = true;
    closeWith(true);
  } else if (*action == LeaveAction::leave) {
    closeWith(false);
  }
}

void PaymentWebPage::retry() {
  if (!view_) return;
  // The error goes before showState runs, which brings the web view back to the front for the
  // reload.
  errorText_.reset();
  loading_ = true;
  progress_->setValue(0);
  showState();
  view_->reload();
}
