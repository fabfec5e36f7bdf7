/*
 * Declares a page whose longer actions are coroutines, since they wait for dialogs, file reads or
 * saves. File paths, downloads and file picking come in as functions through Services, and the
 * selection is held outside the widget under a key of its own.
 */
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "model/script.h"
#include "profiles/script_store.h"

class CodeEditorPage;
class PageScaffold;
class QListView;
class QStackedWidget;
class ScriptListModel;
struct PageContext;

// The override scripts: add, edit and delete them, and apply one to the subscription profile.
class ScriptsPage : public QWidget {
  Q_OBJECT

 public:
  // openScriptEditor hands fetchText and pickFile on to the editor, while pathForId also goes to
  // store_.
  struct Services {
    ScriptStore::PathForId pathForId;
    std::function<QCoro::Task<QByteArray>(QString url)> fetchText;
    std::function<QString()> pickFile;
  };

  ScriptsPage(PageContext& context, Services services, QWidget* parent = nullptr);

  std::optional<qint64> selectedId() const;
  void toggleSelection(qint64 id);
  QCoro::Task<> openScriptEditor(std::optional<qint64> id);
  QCoro::Task<> saveScript(QString title, QString text, std::optional<Script> script);
  QCoro::Task<bool> confirmSaveChanges(QString title, QString text, QString openingText,
                                       std::optional<Script> script);
  QCoro::Task<> deleteScript(qint64 id);
  void toggleApplication(qint64 id);
  CodeEditorPage* openEditor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<Script> storedScript(std::optional<qint64> id) const;
  std::optional<qint64> appliedScriptId() const;
  void setSelection(std::optional<qint64> id);
  void showState();
  QCoro::Task<std::optional<QString>> askName(std::optional<QString> storedLabel);

  PageContext& context_;
  // Must stay above store_, whose initialiser reads it; members are initialised in the order of
  // declaration.
  Services services_;
  ScriptStore store_;
  QString selectionKey_;
  QStackedWidget* body_;
  PageScaffold* scaffold_ = nullptr;
  QListView* list_;
  ScriptListModel* model_;
  // Does not own the editor and turns null when it is destroyed.
  QPointer<CodeEditorPage> editor_;
};
