/*
 * Only the first cancel() counts; later calls change and emit nothing.
 */
#include "panel/cancel_token.h"

void CancelToken::cancel(const QString& reason) {
  if (cancelled_) return;
  cancelled_ = true;
  reason_ = reason;
  emit cancelledNow();
}
