#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "pages/account/account_services.h"

// The login screen's state and the operations that run on it: the remembered account, the
// quiet and visible configuration loads with their automatic retries, the interactive and the
// automatic sign-in. Destroying it is removing the screen: work still running changes nothing.
class LoginPageState : public QObject {
  Q_OBJECT

 public:
  static constexpr int maxConfigRetries = 5;

  struct Fields {
    QString email;
    QString password;
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
    bool isLoading = false;
    bool isConfigLoading = false;
    bool showConfigRetry = true;
    bool obscurePassword = true;
    bool autoLoginSelected = false;
    bool rememberMeSelected = false;
    std::optional<QString> errorMessage;
    bool isAutoLoggingIn = false;
    bool autoLoginDone = false;
    bool isConfigReady = false;
    bool preferencesLoaded = false;
    int configRetryCount = 0;
    bool isAutoRetrying = false;
  };

  // The countdown ticks every `tick` (a second; tests shorten it).
  explicit LoginPageState(AccountServices services,
                          std::chrono::milliseconds tick = std::chrono::seconds(1),
                          QObject* parent = nullptr);
  ~LoginPageState() override;

  const Fields& fields() const { return fields_; }
  const std::optional<int>& retryCountdown() const { return retryCountdown_; }
  // The countdown pill's text, "2秒后重试 (1/5)"; empty while no countdown runs.
  QString countdownText() const;
  // The banner text for the resolver's error code after a failed load.
  QString resolverErrorText() const;
  std::optional<QString> resolverErrorCode() const;
  std::optional<QString> lastProbeError() const;
  // The customer-service chat setting, when the host is known and one is configured.
  std::optional<QString> customerService() const;

  void setEmail(const QString& text);
  void setPassword(const QString& text);
  void setAutoLoginSelected(bool selected);
  void setRememberMeSelected(bool selected);
  void toggleObscurePassword();

  QCoro::Task<> submitLogin();
  QCoro::Task<> loadConfigWithRetry(bool silent = false, bool resetRetries = false);
  QCoro::Task<> tryAutoLogin();
  // The retry button: stops the countdown and loads at once, counting from 0 again.
  void retryNow();
  void cancelConfigRetry(bool quiet = false);

 signals:
  void changed();
  void countdownChanged();

 private:
  QCoro::Task<> initLoginPage();
  QCoro::Task<> readAutoLoginPreferences();
  void scheduleConfigRetry();
  void onRetryTick();
  bool validateForm();
  void setStateIfMounted(const std::function<void(Fields&)>& change);
  void setRetryCountdown(std::optional<int> seconds);

  AccountServices services_;
  Fields fields_;
  std::optional<int> retryCountdown_;
  QTimer retryTimer_;
};
