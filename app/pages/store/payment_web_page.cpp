#include "pages/store/payment_web_page.h"

#include <QLabel>
#include <QMetaEnum>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/page_title_bar.h"
#include "controls/pop_guard.h"
#include "controls/web_view_setup.h"
#include "pages/store/payment_navigation.h"
#include "pages/store/payment_success_url.h"

// Reports every navigation request; keeps file, data and javascript addresses out and hands
// addresses of other apps (a payment app's scheme) that the user follows to the system.
class PaymentWebPage::GuardedPage : public QWebEnginePage {
 public:
  GuardedPage(std::function<void(const QString&)> onRequest, OpenOutside openOutside,
              QObject* parent)
      : QWebEnginePage(parent),
        onRequest_(std::move(onRequest)),
        openOutside_(std::move(openOutside)) {
    applyWebViewSetup(*this);
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    onRequest_(url.toString());
    switch (paymentNavigationFor(url, type == NavigationTypeLinkClicked, isMainFrame)) {
      case PaymentNavigation::load:
        return true;
      case PaymentNavigation::openOutside:
        openOutside_(url);
        return false;
      case PaymentNavigation::refuse:
        return false;
    }
    return false;
  }

 private:
  std::function<void(const QString&)> onRequest_;
  OpenOutside openOutside_;
};

PaymentWebPage::PaymentWebPage(const QString& paymentUrl, AskLeave askLeave,
                               OpenOutside openOutside, QWidget* parent)
    : QWidget(parent), askLeave_(std::move(askLeave)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new PageTitleBar(&AppMessages::orderPayment, true, this));
  progress_ = new QProgressBar(this);
  progress_->setFixedHeight(3);
  progress_->setTextVisible(false);
  layout->addWidget(progress_);
  body_ = new QStackedWidget(this);
  view_ = new QWebEngineView(body_);
  auto* page = new GuardedPage([this](const QString& url) { onPaymentUrlChanged(url); },
                               std::move(openOutside), view_);
  view_->setPage(page);
  body_->addWidget(view_);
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
  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
      loading_ = true;
      progress_->setValue(0);
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
      loading_ = false;
      const QString kind = QString::fromLatin1(
          QMetaEnum::fromType<QWebEngineLoadingInfo::ErrorDomain>().valueToKey(info.errorDomain()));
      errorText_ = kind.section(QLatin1Char('.'), -1) + QStringLiteral(": ") + info.errorString();
    } else {
      loading_ = false;
    }
    showState();
    onPaymentUrlChanged(info.url().toString());
  });
  connect(page, &QWebEnginePage::loadProgress, this, [this](int value) {
    progress_->setRange(0, 100);
    progress_->setValue(value);
  });
  new PopGuard(this, [this]() -> QCoro::Task<bool> {
    co_await onPaymentPageBack();
    co_return false;
  });
  view_->load(QUrl(paymentUrl));
  showState();
}

void PaymentWebPage::showState() {
  const bool failed = errorText_.has_value();
  error_->setText(errorText_.value_or(QString()));
  body_->setCurrentIndex(failed ? 1 : 0);
  progress_->setVisible(loading_ && !failed);
  if (progress_->value() <= 0) progress_->setRange(0, 0);
}

void PaymentWebPage::onPaymentUrlChanged(const QString& url) {
  if (paid_ || !isPaymentSuccessUrl(url)) return;
  paid_ = true;
  closeWith(true);
}

void PaymentWebPage::closeWith(bool paid) {
  if (closed_) return;
  closed_ = true;
  // The close leaves the web view's callback first.
  QTimer::singleShot(0, this, [this, paid] { OverlayRoute::close(this, paid); });
}

QCoro::Task<> PaymentWebPage::onPaymentPageBack() {
  if (paid_) {
    closeWith(true);
    co_return;
  }
  if (view_->history()->canGoBack()) {
    view_->back();
    co_return;
  }
  QPointer<PaymentWebPage> self = this;
  const auto ask = askLeave_;
  const std::optional<LeaveAction> action = co_await ask();
  if (!self || !action) co_return;
  if (*action == LeaveAction::paid) {
    paid_ = true;
    closeWith(true);
  } else if (*action == LeaveAction::leave) {
    closeWith(false);
  }
}

void PaymentWebPage::retry() {
  errorText_.reset();
  loading_ = true;
  progress_->setValue(0);
  showState();
  view_->reload();
}
