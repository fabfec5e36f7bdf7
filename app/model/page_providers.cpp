/*
 * Defines the families of page state, each tying a key type and a value type to the notifier for
 * them.
 */
#include "model/page_providers.h"

// A const at namespace scope is local to its file unless declared extern before, so these
// definitions need the header's declarations.
const StateFamily<LoadingTag, bool, LoadingNotifier> loadingProvider(
    QStringLiteral("loadingProvider"), Keep::kept);
const StateFamily<QString, bool, KeyedNotifier<QString, bool>> isUpdatingProvider(
    QStringLiteral("isUpdatingProvider"));
const StateFamily<QString, QSet<QString>, SelectedItemsNotifier> selectedItemsProvider(
    QStringLiteral("selectedItemsProvider"), Keep::released, collectionDiffers<QSet<QString>>);
const StateFamily<QString, std::optional<QString>, KeyedNotifier<QString, std::optional<QString>>>
    selectedItemProvider(QStringLiteral("selectedItemProvider"));
const StateFamily<QueryTag, QString, KeyedNotifier<QueryTag, QString>> queryProvider(
    QStringLiteral("queryProvider"));
