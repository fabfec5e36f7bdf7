/*
 * Settles once; a later wait returns at once, since the signal will not come again.
 */
#include "panel/private/settle_signal.h"

#include <QCoroSignal>

void SettleSignal::settle() {
  if (settled_) return;
  settled_ = true;
  emit settledNow();
}

QCoro::Task<> SettleSignal::wait() {
  if (!settled_) co_await qCoro(this, &SettleSignal::settledNow);
}
