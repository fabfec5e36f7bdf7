/*
 * Decides from the stored account alone what the form starts with and whether an automatic sign-in
 * may run.
 */
#include "pages/account/login_prefill.h"

LoginPrefill loginPrefillOf(const RememberedAccount& account) {
  LoginPrefill prefill;
  const bool remembered = account.autoLogin || account.rememberAccount || account.hasLoggedInBefore;
  if (!account.email.isEmpty()) {
    prefill.email = account.email;
    if (remembered) {
      prefill.autoLogin = account.autoLogin;
      // The boxes come out opposite: a remembered account without automatic login ticks "remember
      // me".
      prefill.rememberMe = !account.autoLogin;
    }
  } else if (account.hasLoggedInBefore) {
    prefill.rememberMe = true;
    prefill.autoLogin = false;
  }
  if (!account.password.isEmpty() && remembered) prefill.password = account.password;
  // False only when automatic login was chosen and both email and password are present.
  prefill.autoLoginDone =
      !(account.autoLogin && !account.email.isEmpty() && !account.password.isEmpty());
  return prefill;
}
