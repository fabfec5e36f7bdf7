/*
 * Ties a rule store, a selection and a list model to the widgets that show them. Public coroutines
 * carry the user's actions, while the private methods redraw from the current state.
 */
#pragma once

#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "model/rule.h"
#include "pages/profiles/rules_selection.h"
#include "profiles/global_rules_store.h"

class AppDatabase;
class FittedListView;
class PageScaffold;
class QLabel;
class QStringListModel;
class RuleListModel;
struct PageContext;

// The global added rules: add, edit, select, delete and drag to reorder; below them, read-only,
// the rules of the current profile's own configuration.
class RulesPage : public QWidget {
  Q_OBJECT

 public:
  RulesPage(PageContext& context, AppDatabase& database, QWidget* parent = nullptr);

  // No value opens the editor for a new rule.
  QCoro::Task<> editRule(std::optional<Rule> rule);
  QCoro::Task<> deleteSelected();

 private:
  void showRules();
  void showActions();
  void reorder(int from, int to);
  QCoro::Task<> reorderLater(int from, int to);
  QCoro::Task<> loadOriginalRules(std::optional<qint64> profileId);
  // No value stands for a load in progress, unlike an empty list, which is a finished one.
  void showOriginalRules(const std::optional<QStringList>& lines);

  PageContext& context_;
  GlobalRulesStore store_;
  RulesSelection selection_;
  PageScaffold* scaffold_ = nullptr;
  QLabel* addedTitle_;
  FittedListView* rules_;
  RuleListModel* model_;
  QLabel* originalCount_;
  QLabel* originalLoading_;
  FittedListView* originals_;
  QStringListModel* originalModel_;
  QLabel* originalEmpty_;
  // Number of the newest load; one that finishes with an older number discards its lines.
  quint64 originalRequest_ = 0;
};
