#pragma once

#include <QPointer>

#include "panel/session_store.h"

// Ends a run quietly: the session ended, or its object went away, while it waited.
struct RunAbandoned {};

// Throws RunAbandoned when the object is gone or a sign-out happened since the generation, so
// that a late answer changes nothing.
template <typename T>
void keepGoing(const QPointer<T>& self, const SessionStore& session, quint64 generation) {
  if (!self || !session.isCurrent(generation)) throw RunAbandoned{};
}
