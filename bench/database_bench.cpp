/*
 * Times the profile and rule DAOs against a SQLite file in a temporary directory. All benchmarks
 * load the same generated rows through fill(), and settle() turns each returned future into a
 * blocking call. The benchmarks that write open databases of their own, while the query benchmarks
 * share the one from filledDatabase(), so they must leave its rows unchanged.
 */
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <memory>

#include "profiles/app_database.h"
#include "profiles/order_keys.h"
#include "profiles/profiles_dao.h"
#include "profiles/rules_dao.h"
#include "qt_benchmarks.h"

namespace {

constexpr int kProfiles = 2000;
constexpr int kRules = 20000;
constexpr int kGlobalRules = 2000;

// Waits in a local event loop, so events for this thread are still delivered meanwhile. The signal
// is connected before setFuture so that the finish cannot be missed, and the loop is skipped if
// the future is already done. A void future has no result to return, hence the two branches.
template <typename T>
T settle(QFuture<T> future) {
  QEventLoop loop;
  QFutureWatcher<T> watcher;
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished()) loop.exec();
  if constexpr (std::is_void_v<T>)
    future.waitForFinished();
  else
    return future.result();
}

struct Data {
  QList<Profile> profiles;
  QList<Rule> rules;
  QList<ProfileRuleLink> links;
};

// 2,000 profiles and 20,000 rules: the first 2,000 global, the others added to a profile, and
// every profile disabling one global rule.
const Data& data() {
  // Built once, on the first call; later calls return the same object.
  static const Data data = [] {
    Data d;
    for (int i = 0; i < kProfiles; ++i) {
      Profile profile;
      // Ids start at 1, and the links below refer to profiles and rules by these numbers.
      profile.id = i + 1;
      profile.label = QStringLiteral("Profile %1").arg(i);
      profile.url = QStringLiteral("https://example.test/sub/%1").arg(i);
      profile.selectedMap = {{QStringLiteral("Proxy"), QStringLiteral("Node %1").arg(i)}};
      profile.order = i;
      d.profiles.append(profile);
    }
    for (int i = 0; i < kRules; ++i) {
      d.rules.append(Rule{i + 1, QStringLiteral("DOMAIN-SUFFIX,site%1.example,DIRECT").arg(i), {}});
      // A link without a profile id makes the rule global. The rest go round the profiles: index
      // 2000 gives rule 2001 to profile 1, index 4000 gives rule 4001 to profile 1 again. The
      // 18,000 rules thus spread to nine per profile.
      if (i < kGlobalRules)
        d.links.append(ProfileRuleLink{std::nullopt, i + 1, std::nullopt, std::nullopt});
      else
        d.links.append(ProfileRuleLink{i % kProfiles + 1, i + 1, RuleScene::added, std::nullopt});
    }
    for (int i = 0; i < kProfiles; ++i)
      d.links.append(
          ProfileRuleLink{i + 1, i % kGlobalRules + 1, RuleScene::disabled, std::nullopt});
    return d;
  }();
  return data;
}

void fill(AppDatabase& database) {
  const Data& d = data();
  settle(database.rulesDao().restoreMigratedData(d.profiles, {}, d.rules, d.links));
}

void BM_InsertProfilesRulesAndLinks(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    AppDatabase database(dir.filePath(QStringLiteral("database.sqlite")));
    fill(database);
  }
  // 2,000 profiles, 20,000 rules and 22,000 links make 44,000.
  state.counters["rows"] = kProfiles + kRules + double(data().links.size());
}

void BM_SetProfiles(benchmark::State& state) {
  QTemporaryDir dir;
  AppDatabase database(dir.filePath(QStringLiteral("database.sqlite")));
  fill(database);
  QList<Profile> reversed = data().profiles;
  std::reverse(reversed.begin(), reversed.end());
  // The stored order starts as the original, so the first pass writes the reversed list and each
  // later pass swaps back, which means no call repeats the order before it.
  bool flip = false;
  for (auto _ : state) {
    settle(database.profilesDao().setProfiles((flip = !flip) ? reversed : data().profiles));
  }
}

// Deleting 1,000 rules; their links go by the cascade, which scans the links for each rule.
void BM_DeleteThousandRules(benchmark::State& state) {
  QSet<qint64> ids;
  // Ids 2001 to 3000, the first rules after the global ones. Each has a single link, so 1,000
  // links go with them.
  for (int i = 0; i < 1000; ++i) ids.insert(kGlobalRules + 1 + i);
  for (auto _ : state) {
    // Every iteration needs a full database again, and filling it is kept off the clock.
    state.PauseTiming();
    QTemporaryDir dir;
    AppDatabase database(dir.filePath(QStringLiteral("database.sqlite")));
    fill(database);
    state.ResumeTiming();
    settle(database.rulesDao().deleteRulesByIds(ids));
  }
}

// One database for the queries, filled once; the global rules carry order keys.
AppDatabase& filledDatabase() {
  // Declared before the database, so it is destroyed after it and the directory outlives the open
  // file.
  static QTemporaryDir dir;
  static AppDatabase database(dir.filePath(QStringLiteral("database.sqlite")));
  static const bool filled = [] {
    fill(database);
    QList<QString> keys;
    // Starts empty, then holds the previous key. With no upper bound given, each new key sorts
    // after the last.
    std::optional<QString> key;
    for (int i = 0; i < kGlobalRules; ++i)
      keys.append(*(key = OrderKeys::orderKeyBetween(key, {})));
    // The keys are captured by value, so the task owns its copy. Rows are matched by id as text,
    // "1" to "2000", the numbers of the global rules.
    settle(database.write([keys](DatabaseConnection& connection, TableChanges&) {
      for (int i = 0; i < keys.size(); ++i)
        connection.execute(R"(UPDATE "profile_rule_mapping" SET "order" = ? WHERE "id" = ?)",
                           {SqlValue(keys[i]), SqlValue(QString::number(i + 1))});
    }));
    return true;
  }();
  (void)filled;
  return database;
}

void BM_AddedRulesQuery(benchmark::State& state) {
  AppDatabase& database = filledDatabase();
  qint64 profile = 1;
  qsizetype rows = 0;
  for (auto _ : state) {
    rows = settle(database.rulesDao().addedRulesQuery(profile)).size();
    // Moves on to the next profile, with 2000 wrapping to 1, so the queries do not all ask for the
    // same one.
    profile = profile % kProfiles + 1;
  }
  state.counters["rules"] = double(rows);
}

void BM_GlobalRulesQuery(benchmark::State& state) {
  AppDatabase& database = filledDatabase();
  for (auto _ : state) benchmark::DoNotOptimize(settle(database.rulesDao().globalRulesQuery()));
}

void BM_ProfilesQuery(benchmark::State& state) {
  AppDatabase& database = filledDatabase();
  for (auto _ : state) benchmark::DoNotOptimize(settle(database.profilesDao().profilesQuery()));
}

BENCHMARK(BM_InsertProfilesRulesAndLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetProfiles)->Unit(benchmark::kMillisecond);
// The count is fixed because each iteration refills the database untimed, and a count chosen from
// the timed part alone could make the run very long.
BENCHMARK(BM_DeleteThousandRules)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddedRulesQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlobalRulesQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfilesQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
