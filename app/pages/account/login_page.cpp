/*
 * Puts the sign-in form on screen and keeps it in step with LoginPageState, which holds the
 * values. Input goes one way, from the widgets' signals into the state's setters and submitLogin;
 * the state's changed signal brings it back through render, which copies the fields into the
 * widgets. The countdown has its own signal and its own renderCountdown, so that a tick need not
 * redraw the whole form. The widgets are built once in buildForm and buildRetryArea, and later
 * changes just show, hide, fill or enable them.
 */
#include "pages/account/login_page.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/app_routes.h"
#include "controls/circular_progress.h"
#include "controls/dialog_frame.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_icons.h"
#include "pages/account/account_text_field.h"
#include "pages/account/auth_page_frame.h"
#include "pages/account/error_banner.h"
#include "pages/account/login_busy_button.h"
#include "pages/account/login_check_box_style.h"
#include "pages/account/login_page_state.h"
#include "pages/account/login_pending_button.h"
#include "pages/account/login_quick_settings_row.h"
#include "pages/account/login_submit_button.h"

namespace {

const QString kProductName = QStringLiteral("Quorvane");

// No code, like an unknown one, matches neither comparison and gets the info icon.
char32_t bannerIcon(const std::optional<QString>& code) {
  if (code == QStringLiteral("CONFIG_ERROR")) return account_icons::cloudOff;
  if (code == QStringLiteral("API_HOST_ERROR")) return account_icons::wifiOff;
  return account_icons::info;
}

QString primaryTile(const QString& name, int radius) {
  return QStringLiteral("#%1 { background: {primary}; color: {onPrimary}; border-radius: %2px; }")
      .arg(name)
      .arg(radius);
}

}  // namespace

// The order matters: state_ exists before buildForm connects to it, buildForm creates the banner_
// that is connected below, and the signals that lead to render are connected once the form and the
// retry area are both there, since render uses the widgets of both without null checks.
LoginPage::LoginPage(AccountServices services, std::chrono::milliseconds tick, QWidget* parent)
    : QWidget(parent), services_(services), state_(new LoginPageState(services, tick, this)) {
  setObjectName(QStringLiteral("loginPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  frame_ = new AuthPageFrame(
      {UiText::fixed(kProductName), &AppMessages::login,
       &AppMessages::welcomeBackPleaseLoginYourAccount, UiText::fixed(kProductName)},
      buildForm(), this);
  layout->addWidget(frame_);
  // The row gets a function and not a value, so it can ask for the frame's width class whenever it
  // needs it.
  quick_ = new LoginQuickSettingsRow(services_.container, services_.overlay,
                                     [this] { return frame_->isWide(); });
  frame_->setCorners(quick_, buildRetryArea());
  connect(state_, &LoginPageState::changed, this, &LoginPage::render);
  connect(state_, &LoginPageState::countdownChanged, this, &LoginPage::renderCountdown);
  connect(banner_, &ErrorBanner::detailsRequested, this, &LoginPage::showProbeDetails);
  // The retry icon is made in a fixed colour in render, so a change of look has to run it again.
  followLook(*this, [this](const Look&) { render(); });
}

// Lets Return or Enter on a focused check box submit the form, as it does in the password field;
// Space still toggles the box. Returning true ends the key's way here, so it is not handled a
// second time further up.
bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
  const bool onBox = watched == rememberMe_ || watched == autoLogin_;
  if (onBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      auto submit = state_->submitLogin();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* LoginPage::buildForm() {
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("loginForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  banner_ = new ErrorBanner(form);
  column->addWidget(banner_);
  email_ = new AccountTextField(&AppMessages::email, &AppMessages::pleaseInputYourEmail, form);
  email_->setObjectName(QStringLiteral("emailField"));
  email_->setLeadingIcon(account_icons::email);
  column->addWidget(email_);
  password_ = new AccountTextField(&AppMessages::password, &AppMessages::pleaseInputPassword, form);
  password_->setObjectName(QStringLiteral("passwordField"));
  password_->setLeadingIcon(MaterialIcon::lock);
  password_->makeSecret();
  column->addWidget(password_);
  // textChanged also fires when render sets the text, so these setters hear the state's own values
  // too; render's comparison stops that from going round.
  connect(email_->edit(), &QLineEdit::textChanged, state_, &LoginPageState::setEmail);
  connect(password_->edit(), &QLineEdit::textChanged, state_, &LoginPageState::setPassword);
  connect(email_->edit(), &QLineEdit::returnPressed, password_->edit(),
          qOverload<>(&QWidget::setFocus));
  connect(password_->edit(), &QLineEdit::returnPressed, state_,
          [this] { auto submit = state_->submitLogin(); });
  connect(password_, &AccountTextField::obscureToggled, state_,
          &LoginPageState::toggleObscurePassword);

  auto* boxes = new QHBoxLayout;
  rememberMe_ = new QCheckBox(form);
  rememberMe_->setObjectName(QStringLiteral("rememberMe"));
  bindText(*rememberMe_, &AppMessages::rememberMe);
  autoLogin_ = new QCheckBox(form);
  autoLogin_->setObjectName(QStringLiteral("autoLogin"));
  bindText(*autoLogin_, &AppMessages::autoLogin);
  // setStyle does not take ownership, so the form is made the parent of the one style that both
  // boxes share.
  auto* boxStyle = new LoginCheckBoxStyle;
  boxStyle->setParent(form);
  for (QCheckBox* box : {rememberMe_, autoLogin_}) {
    box->setStyle(boxStyle);
    box->installEventFilter(this);
  }
  boxes->addWidget(rememberMe_);
  boxes->addStretch();
  boxes->addWidget(autoLogin_);
  column->addLayout(boxes);
  // clicked is not emitted by setChecked, unlike toggled, so render can set the boxes without
  // calling back into the state.
  connect(rememberMe_, &QCheckBox::clicked, state_, &LoginPageState::setRememberMeSelected);
  connect(autoLogin_, &QCheckBox::clicked, state_, &LoginPageState::setAutoLoginSelected);

  // Three faces of one button share this place in the column; render shows exactly one of them at
  // a time.
  busy_ = new LoginBusyButton(form);
  pending_ = new LoginPendingButton(form);
  submit_ = new LoginSubmitButton([this] { auto submit = state_->submitLogin(); },
                                  &AppMessages::login, form);
  // The list's type is spelled out because the three pointers have different types, from which
  // none could be deduced.
  for (QWidget* face : std::initializer_list<QWidget*>{busy_, pending_, submit_})
    column->addWidget(face);

  auto* links = new QHBoxLayout;
  auto* registerLink = new QPushButton(form);
  registerLink->setObjectName(QStringLiteral("registerLink"));
  bindText(*registerLink, &AppMessages::registerAccount);
  auto* forgotLink = new QPushButton(form);
  forgotLink->setObjectName(QStringLiteral("forgotLink"));
  bindText(*forgotLink, &AppMessages::forgotPassword);
  for (QPushButton* link : {registerLink, forgotLink}) link->setFlat(true);
  links->addWidget(registerLink);
  links->addStretch();
  customerService_ = new QToolButton(form);
  customerService_->setObjectName(QStringLiteral("customerServiceButton"));
  bindToolTip(*customerService_, &AppMessages::onlineCustomerService);
  bindAccessibleName(*customerService_, &AppMessages::onlineCustomerService);
  bindIcon(*customerService_, account_icons::supportAgent, &ColorScheme::primary, 20);
  customerService_->setAutoRaise(true);
  links->addWidget(customerService_);
  links->addWidget(forgotLink);
  connect(customerService_, &QToolButton::clicked, this, [this] {
    // The callback is optional; render hides the button when it is not set.
    if (services_.openCustomerService) services_.openCustomerService();
  });
  column->addLayout(links);
  connect(registerLink, &QPushButton::clicked, this,
          [this] { services_.routes.pushRoute(QStringLiteral("/register")); });
  connect(forgotLink, &QPushButton::clicked, this,
          [this] { services_.routes.pushRoute(QStringLiteral("/reset_password")); });
  return form;
}

// Builds the corner shown while the configuration can be fetched again: a pill with the countdown
// and a retry button. The constructor passes the result to the frame, and renderCountdown passes
// it again after its size has changed.
QWidget* LoginPage::buildRetryArea() {
  retryArea_ = new QWidget;
  retryArea_->setObjectName(QStringLiteral("retryArea"));
  auto* row = new QHBoxLayout(retryArea_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  pill_ = new QFrame(retryArea_);
  pill_->setObjectName(QStringLiteral("retryPill"));
  // The sheet selects by object name, so the name has to be set before this call; the same holds
  // for the retry button below.
  bindStyleSheet(*pill_, primaryTile(pill_->objectName(), 16));
  auto* pillRow = new QHBoxLayout(pill_);
  pillRow->setContentsMargins(12, 6, 12, 6);
  auto* pillRing = new CircularProgress(14, 2.0, pill_);
  pillRing->setColorRole(&ColorScheme::onPrimary);
  pillRow->addWidget(pillRing);
  pillText_ = new QLabel(pill_);
  pillText_->setObjectName(QStringLiteral("retryCountdown"));
  pillRow->addWidget(pillText_);
  row->addWidget(pill_);
  // The tile has no layout, so the spinner can lie over the button. It is created after the button
  // and therefore stacked above it, and (40 - 20) / 2 = 10 centres it.
  auto* tile = new QWidget(retryArea_);
  tile->setFixedSize(40, 40);
  retry_ = new QToolButton(tile);
  retry_->setObjectName(QStringLiteral("retryButton"));
  bindStyleSheet(*retry_, primaryTile(retry_->objectName(), 12));
  retry_->setGeometry(0, 0, 40, 40);
  retryRing_ = new CircularProgress(20, 2.0, tile);
  retryRing_->setColorRole(&ColorScheme::onPrimary);
  retryRing_->move(10, 10);
  row->addWidget(tile);
  connect(retry_, &QToolButton::clicked, state_, &LoginPageState::retryNow);
  return retryArea_;
}

// Copies the state's fields into the widgets and can run at any time after construction, since it
// derives everything from the state and keeps nothing between runs.
void LoginPage::render() {
  const LoginPageState::Fields& f = state_->fields();
  // Writing the text even when it is unchanged would move the cursor to the end and clear the undo
  // history at each keystroke that reaches the state.
  if (email_->edit()->text() != f.email) email_->edit()->setText(f.email);
  if (password_->edit()->text() != f.password) password_->edit()->setText(f.password);
  email_->showError(f.emailError);
  password_->showError(f.passwordError);
  email_->setEnabled(!f.isAutoLoggingIn);
  password_->setEnabled(!f.isAutoLoggingIn);
  rememberMe_->setChecked(f.rememberMeSelected);
  autoLogin_->setChecked(f.autoLoginSelected);
  const std::optional<QString> code = state_->resolverErrorCode();
  // The last probe error belongs to an unreachable API host; with other codes the banner gets no
  // details.
  const std::optional<QString> details =
      code == QStringLiteral("API_HOST_ERROR") ? state_->lastProbeError() : std::nullopt;
  banner_->showText(f.errorMessage, bannerIcon(code), details);
  // A running sign-in wins over a loading configuration, so with isLoading and isConfigLoading
  // both set the busy face shows. A configuration that is ready but being loaded again is not
  // pending, and the submit face stays.
  const bool busy = f.isLoading || f.isAutoLoggingIn;
  const bool pending = !busy && f.isConfigLoading && !f.isConfigReady;
  busy_->setVisible(busy);
  pending_->setVisible(pending);
  submit_->setVisible(!busy && !pending);
  retryArea_->setVisible(f.showConfigRetry);
  // Needs both a way to open the customer service and a service reported by the state.
  customerService_->setVisible(services_.openCustomerService &&
                               state_->customerService().has_value());
  // While the configuration loads, the button is disabled and its icon emptied, so that the
  // spinner above it stands alone.
  retry_->setEnabled(!f.isConfigLoading);
  retry_->setIcon(f.isConfigLoading
                      ? QIcon()
                      : MaterialIcon::icon(account_icons::refresh,
                                           lookOf(*this).color(&ColorScheme::onPrimary)));
  retryRing_->setVisible(f.isConfigLoading);
  retry_->setToolTip(f.isAutoRetrying ? appMessages().cancelAutoRetryAndRetryNow()
                                      : appMessages().tryAgainGetConfig());
  // Covers the case where the state changed without a countdown signal; the pill would otherwise
  // keep its old text.
  renderCountdown();
}

// An empty text means that no countdown runs and hides the pill, leaving just the button.
void LoginPage::renderCountdown() {
  const QString text = state_->countdownText();
  pillText_->setText(text);
  pill_->setVisible(!text.isEmpty());
  // The area's width changes with the text and the pill, so it is resized first and then handed to
  // the frame again to be placed by its new size.
  retryArea_->adjustSize();
  if (frame_) frame_->setCorners(quick_, retryArea_);
}

// Shows the probe's error text in a dialog over the page, in a fixed-width font and selectable, so
// that it can be copied.
void LoginPage::showProbeDetails(const QString& details) {
  auto* dialog = new DialogFrame(&AppMessages::cannotConnectApiHost);
  dialog->setObjectName(QStringLiteral("probeErrorDialog"));
  auto* text = new QLabel(details);
  text->setObjectName(QStringLiteral("probeErrorText"));
  text->setWordWrap(true);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  dialog->setContent(text);
  QPushButton* confirm = dialog->addAction(&AppMessages::confirm);
  connect(confirm, &QPushButton::clicked, dialog, [dialog] { OverlayRoute::close(dialog, true); });
  // The dialog's result is not awaited: confirming closes it with true, and nothing here depends
  // on the value.
  auto shown = services_.overlay.openDialog(dialog, this);
}
