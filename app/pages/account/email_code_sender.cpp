/*
 * Sends the code and turns a failure into a returned text, so a caller has no exception from the
 * request to catch.
 */
#include "pages/account/email_code_sender.h"

#include <exception>

#include "controls/overlay_host.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_services.h"
#include "pages/account/code_countdown.h"
#include "panel/panel_api_client.h"

QCoro::Task<std::optional<QString>> sendEmailCode(AccountServices& services, QString address,
                                                  CodeCountdown& countdown,
                                                  QPointer<QObject> page) {
  std::optional<QString> failure;
  try {
    co_await services.panel.sendEmailVerify(address);
    // The page may have gone during the wait. The countdown is only a reference, so it is touched
    // only while the page exists.
    if (page) {
      countdown.start();
      services.overlay.showMessage(appMessages().emailCodeSendSuccess(), page.data());
    }
  } catch (...) {
    failure = shownFailureText(std::current_exception());
  }
  co_return failure;
}
