/*
 * Connects the global rules list to AppDataSource::watchGlobalRules through a file-local stream
 * provider handed to the base class.
 */
#include "model/global_rules_notifier.h"

#include "model/private/source_watch.h"

namespace {

const StreamProvider<QList<Rule>> storedGlobalRulesProvider =
    sourceStream(QStringLiteral("storedGlobalRulesProvider"), &AppDataSource::watchGlobalRules);

}  // namespace

GlobalRulesNotifier::GlobalRulesNotifier() : StreamStateNotifier(storedGlobalRulesProvider) {}
