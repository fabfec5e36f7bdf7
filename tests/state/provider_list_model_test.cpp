/*
 * Checks how a list held in a provider becomes rows of an item model: a new list is set on the
 * container, the model works out the steps from its old rows to the new ones, and a log records
 * the signals it sends. Lists are written as short strings, so a case reads as before, after and
 * expected signals. Each log is connected once its model has taken the starting list, and
 * therefore hears only the later changes.
 */
#include "state/provider_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "base/capped_list.h"
#include "test_support.h"

namespace {

// The key says which row it is and the value what it holds: the same key with another value is a
// change in place, not a removal and an insertion.
struct Row {
  QString key;
  int value = 0;
  QUORVANE_RECORD(Row, key, value)
};

// Every new list reaches the model, even one equal to the last.
const StateProvider<QList<Row>> rowsProvider("rowsProvider", Keep::released,
                                             alwaysDiffers<QList<Row>>);

// "a b=1" is the row a with value 0, then the row b with value 1.
QList<Row> rows(const QString& text) {
  QList<Row> out;
  for (const QString& token : text.split(u' ', Qt::SkipEmptyParts)) {
    // "b=1" splits into two parts and gives value 1; "a" has one part and gives 0, so parts[1] is
    // read only when it exists.
    const QStringList parts = token.split(u'=');
    out.append({parts[0], parts.size() > 1 ? parts[1].toInt() : 0});
  }
  return out;
}

using RowModel = ProviderListModel<Row, QString>;

RowModel::KeyOf rowKey = [](const Row& row) { return row.key; };

// The model's signals, in the order they came.
class SignalLog : public QObject {
 public:
  explicit SignalLog(const QAbstractItemModel& model) {
    // Builds one handler for each signal that carries a row range. The label is kept as a bare
    // pointer, which holds because the callers pass string literals. Both ends are inclusive, so
    // "insert 0-1" means two rows.
    const auto range = [this](const char* what) {
      return [this, what](const QModelIndex&, int first, int last) {
        heard.append(QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last));
      };
    };
    connect(&model, &QAbstractItemModel::rowsInserted, this, range("insert"));
    connect(&model, &QAbstractItemModel::rowsRemoved, this, range("remove"));
    // The target row is counted before the move takes place: sending the first of four rows to the
    // end is "move 0 before 4", not 3. The end of the moved range is not logged.
    connect(&model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int first, int, const QModelIndex&, int before) {
              heard.append(QStringLiteral("move %1 before %2").arg(first).arg(before));
            });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& top, const QModelIndex& bottom) {
              heard.append(QStringLiteral("change %1-%2").arg(top.row()).arg(bottom.row()));
            });
    connect(&model, &QAbstractItemModel::modelReset, this,
            [this] { heard.append(QStringLiteral("reset")); });
  }

  QStringList heard;
};

struct ListChange {
  const char* from;
  const char* to;
  QStringList expected;
};

TEST(ProviderListModel, TurnsEachNewListIntoTheRowSignalsThatLeadToIt) {
  // Each signal's numbers refer to the list as the signals before it left it. From "a b c d" to
  // "d=1 x a c": removing row 1 leaves a c d, moving row 2 to the front gives d a c, inserting at
  // 1 gives d x a c, and row 0 then changes its value. Removals run from the back, so 3 goes
  // before 1 and the earlier numbers stay valid.
  const QList<ListChange> cases = {
      {"a b", "a b c", {"insert 2-2"}},
      {"a b", "x y a b", {"insert 0-1"}},
      {"a b c", "a c", {"remove 1-1"}},
      {"a b c d e", "a c e", {"remove 3-3", "remove 1-1"}},
      {"a b c", "a b=1 c", {"change 1-1"}},
      {"a b c", "a=1 b=1 c", {"change 0-1"}},
      {"a b c d", "b c d a", {"move 0 before 4"}},
      {"a b c d", "d a b c", {"move 3 before 0"}},
      {"a b", "b a", {"move 0 before 2"}},
      {"a b c d", "d=1 x a c", {"remove 1-1", "move 2 before 0", "insert 1-1", "change 0-0"}},
      {"a b c d", "c d a b", {"move 0 before 4", "move 0 before 4"}},
      {"", "a b c", {"insert 0-2"}},
      {"a b c", "", {"remove 0-2"}},
      {"a b", "a b", {}},
      {"a b", "a a", {"remove 1-1", "insert 1-1"}},  // matched by place outside the change
      {"a b c", "c c a", {"reset"}},
  };
  for (const ListChange& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    ProviderContainer container;
    container.setStartValue(rowsProvider, rows(QLatin1String(c.from)));
    RowModel model(container, rowsProvider, rowKey, nullptr);
    // Checks the model's own consistency while it changes and aborts the run on a violation, so a
    // wrong range fails even where the log looks right.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const SignalLog log(model);
    container.notifier(rowsProvider).setState(rows(QLatin1String(c.to)));
    EXPECT_EQ(log.heard, c.expected);
    // The signals alone could be right while the stored rows are not, so the end result is
    // compared too.
    EXPECT_EQ(model.items(), rows(QLatin1String(c.to)));
  }
}

// The start value is an empty list with the same limit of 3 that the test uses.
const StateProvider<CappedList<Row>> cappedRowsProvider("cappedRowsProvider", Keep::released,
                                                        alwaysDiffers<CappedList<Row>>,
                                                        [] { return CappedList<Row>(3); });
const StateProvider<AsyncValue<QList<Row>>> loadedRowsProvider("loadedRowsProvider");

TEST(ProviderListModel, ShowsCappedAndAsynchronousLists) {
  ProviderContainer container;
  auto& capped = container.notifier(cappedRowsProvider);
  capped.setState(CappedList<Row>(3, rows("a b c")));
  RowModel cappedModel(container, cappedRowsProvider, rowKey, nullptr);
  const SignalLog cappedLog(cappedModel);
  // With a limit of 3, adding d to a b c leaves b c d: row 0 is removed first, and d then lands at
  // row 2 of the shortened list.
  capped.setState(capped.state().added({QStringLiteral("d"), 0}));  // the oldest row goes
  EXPECT_EQ(cappedLog.heard, (QStringList{"remove 0-0", "insert 2-2"}));

  RowModel loadedModel(container, loadedRowsProvider, rowKey, nullptr);
  const SignalLog loadedLog(loadedModel);
  EXPECT_EQ(loadedModel.rowCount(), 0);  // still loading
  container.notifier(loadedRowsProvider).setState(AsyncValue<QList<Row>>::data(rows("a b")));
  // The failure still carries the same two rows, so the model keeps them and sends nothing; the
  // single insert below covers both states.
  container.notifier(loadedRowsProvider)
      .setState(AsyncValue<QList<Row>>::failure(QStringLiteral("gone"), rows("a b")));
  EXPECT_EQ(loadedLog.heard, QStringList{"insert 0-1"});
}

TEST(ProviderListModel, OneChangedRowOfTenThousandIsOneSignal) {
  QList<Row> large;
  for (int i = 0; i < 10000; ++i) large.append({QStringLiteral("row-%1").arg(i), i});
  // Edits a copy, so every case starts from the same untouched ten thousand rows.
  const auto changed = [&](auto change) {
    QList<Row> next = large;
    change(next);
    return next;
  };
  // A single edit must stay a single signal wherever it falls. Reversing displaces nearly every
  // row, and there one reset is expected in place of thousands of moves.
  const QList<std::pair<QList<Row>, QString>> cases = {
      {changed([](QList<Row>& l) { l[4321].value = -1; }), "change 4321-4321"},
      {changed([](QList<Row>& l) {
         l.insert(5000, {QStringLiteral("new"), 0});
       }),
       "insert 5000-5000"},
      {changed([](QList<Row>& l) { l.removeAt(7); }), "remove 7-7"},
      {changed([](QList<Row>& l) { l.move(9999, 0); }), "move 9999 before 0"},
      {changed([](QList<Row>& l) { std::reverse(l.begin(), l.end()); }), "reset"},
  };
  for (const auto& [next, expected] : cases) {
    SCOPED_TRACE(expected.toStdString());
    ProviderContainer container;
    container.setStartValue(rowsProvider, large);
    RowModel model(container, rowsProvider, rowKey, [](const Row& row, int role) -> QVariant {
      return role == Qt::DisplayRole ? QVariant(row.value) : QVariant();
    });
    // Counts the five kinds of signal independently of the log, so one extra signal of any of
    // these kinds makes the total differ from 1.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto signal :
         {SIGNAL(rowsInserted(QModelIndex, int, int)), SIGNAL(rowsRemoved(QModelIndex, int, int)),
          SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int)),
          SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>)), SIGNAL(modelReset())})
      spies.push_back(std::make_unique<QSignalSpy>(&model, signal));
    const SignalLog log(model);
    container.notifier(rowsProvider).setState(next);
    int total = 0;
    for (const auto& spy : spies) total += spy->count();
    EXPECT_EQ(total, 1);
    EXPECT_EQ(log.heard, QStringList{expected});
    EXPECT_EQ(model.items(), next);
    // Reads through the function given to the model. After the move to the front, row 0 must show
    // 9999, so a stale row would be noticed.
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole), QVariant(next[0].value));
  }
}

}  // namespace
