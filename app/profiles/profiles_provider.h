#pragma once

#include <QList>

#include "model/profile.h"
#include "model/state/providers.h"
#include "profiles/app_database.h"
#include "profiles/profiles_notifier.h"

// The database the stores write to: the process's own unless a start value names another.
inline const StateProvider<AppDatabase*> appDatabaseProvider(QStringLiteral("appDatabaseProvider"),
                                                             Keep::kept, [] {
                                                               return &AppDatabase::instance();
                                                             });

// The profiles in list order; start-up fills it from the database.
inline const StateProvider<QList<Profile>, ProfilesNotifier> profilesProvider(
    QStringLiteral("profilesProvider"), Keep::kept);
