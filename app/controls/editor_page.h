#pragma once

#include <QCoroTask>
#include <QString>

#include <QWidget>
#include <optional>
#include "controls/ui_text.h"

class EditorListModel;
class EditorSession;
class Navigator;
class PageTitleBar;
class QListView;
class QStackedWidget;

// The frame of the list and key/value editor pages: title bar with the actions the session
// allows, the rows or "No data", and the back guard that first clears a selection and otherwise
// closes the page with the edited collection.
class EditorPage : public QWidget {
  Q_OBJECT

 public:
  QListView* list() const { return list_; }
  EditorListModel* model() const { return model_; }

 protected:
  EditorPage(UiText title, Navigator& navigator, QWidget* parent);

  // Called once by the page, after its session exists.
  void setSession(EditorSession& session);
  // Shows the session's current state.
  void changed();
  // Opens the add (no row) or edit dialog.
  virtual QCoro::Task<> editRow(std::optional<int> row) = 0;
  Navigator& navigator() const { return navigator_; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateActions();
  void tapRow(int row);
  QCoro::Task<bool> leave();
  QCoro::Task<> confirmReset();

  Navigator& navigator_;
  EditorSession* session_ = nullptr;
  PageTitleBar* bar_;
  QStackedWidget* body_;
  QListView* list_;
  EditorListModel* model_ = nullptr;
};
