#pragma once

#include <QCoroTask>

#include "pages/account/account_services.h"

// The sign-out after a successful password change: the subscription profile removed, the
// token and the remembered account cleared, the once-per-run flags and badges reset, then the
// login screen. It holds only the app's services, so it completes after its page has closed.
QCoro::Task<> signOutAfterPasswordChange(AccountServices services);
