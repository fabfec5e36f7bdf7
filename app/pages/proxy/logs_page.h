#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "base/capped_list.h"
#include "base/log.h"
#include "pages/proxy/log_export.h"
#include "pages/proxy/logs_state.h"
#include "state/subscription.h"

struct PageContext;
class LogItemDelegate;
class LogListModel;
class EmptyStateView;
class PageScaffold;
class QListView;
class QToolButton;
class QVariantAnimation;

// The app's and the core's log entries, newest at the top, filtered by a search text and level
// keywords. It follows new entries until the user scrolls; the floating button resumes following
// and, held down, exports every entry.
class LogsPage : public QWidget {
  Q_OBJECT

 public:
  // Pushed over another page (the tools page's More section) it shows a back button; as a home
  // destination it has none.
  explicit LogsPage(PageContext& context, bool showsBack = false, QWidget* parent = nullptr);
  ~LogsPage() override;

  const LogsState& state() const { return state_; }
  QList<Log> shownLogs() const;
  void setQuery(const QString& query);
  void setLogKeywords(const QStringList& keywords);
  void addKeyword(const QString& level);
  void toggleFollowing();
  QCoro::Task<> exportLogsAction();
  // Tests choose the file instead of the platform's dialog.
  void setSaveFileChooser(SaveFileChooser chooser) { chooser_ = std::move(chooser); }
  QListView* list() const { return list_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setState(LogsState next);
  void receive(const CappedList<Log>& logs);
  void scrollToEnd();
  void showDetail(const Log& log);

  PageContext& context_;
  LogsState state_;
  CappedList<Log> latest_;
  bool started_ = false;
  bool busy_ = false;
  PageScaffold* scaffold_;
  QListView* list_;
  LogListModel* model_;
  LogItemDelegate* delegate_;
  EmptyStateView* empty_;
  QToolButton* follow_;
  QTimer holdTimer_;
  bool held_ = false;
  QVariantAnimation* scroll_;
  SaveFileChooser chooser_;
  Subscription logs_;
};
