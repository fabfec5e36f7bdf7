#pragma once

#include <QList>

#include "model/rule.h"
#include "state/stream_state_notifier.h"

// Owns the list of global rules, kept in step with the rules and their links.
class GlobalRulesNotifier : public StreamStateNotifier<QList<Rule>> {
 public:
  GlobalRulesNotifier();
};
