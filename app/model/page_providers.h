// Families of page-local state, one member per key.
#pragma once

#include <QSet>
#include <QString>
#include <optional>

#include "model/keyed_notifier.h"
#include "model/loading_notifier.h"
#include "model/loading_tag.h"
#include "model/query_tag.h"
#include "model/selected_items_notifier.h"
#include "state/provider_container.h"

// Busy flags of the guarded runs; members are kept.
extern const StateFamily<LoadingTag, bool, LoadingNotifier> loadingProvider;
// Key "profile_" followed by the profile id: an update of that profile runs.
extern const StateFamily<QString, bool, KeyedNotifier<QString, bool>> isUpdatingProvider;
extern const StateFamily<QString, QSet<QString>, SelectedItemsNotifier> selectedItemsProvider;
extern const StateFamily<QString, std::optional<QString>,
                         KeyedNotifier<QString, std::optional<QString>>>
    selectedItemProvider;
extern const StateFamily<QueryTag, QString, KeyedNotifier<QueryTag, QString>> queryProvider;
