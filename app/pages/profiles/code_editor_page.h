#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

#include "model/language.h"
#include "pages/profiles/code_editor_view.h"
#include "pages/profiles/editor_find.h"

class EditorFindPanel;
class QLineEdit;
class QToolButton;
struct PageContext;

// Edits one text with a title: the title field and the save and menu buttons in the bar, the
// highlighted code below with its search bar. Saving and whether to leave are the opener's.
class CodeEditorPage : public QWidget {
  Q_OBJECT

 public:
  struct Settings {
    QString title;
    QString content;
    QList<Language> languages;
    std::function<void(const QString& title, const QString& text)> onSave;
    // Asked on a back request; the page goes only on true.
    std::function<QCoro::Task<bool>(QString title, QString text)> onPop;
    // The body of a GET of the address; throws a std::exception with the text to show.
    std::function<QCoro::Task<QByteArray>(QString url)> fetchText;
    // The file chosen to import, or the empty text when none was.
    std::function<QString()> pickFile;
  };

  CodeEditorPage(PageContext& context, Settings settings, QWidget* parent = nullptr);

  CodeEditorView* editor() const { return editor_; }
  QLineEdit* titleField() const { return title_; }
  EditorFindPanel* findPanel() const { return findPanel_; }
  QString text() const;
  // Whether the text or the title differs from what the page opened with.
  bool hasChanges() const;

  void openSearch();
  QCoro::Task<> importFromUrl();
  void importFromFile();
  void showSelectionMenu(QPoint position);

 private:
  CodeEditorOptions editorOptions();
  void replaceText(const QString& text);
  void showCurrentMatch();
  void updateActions();
  QCoro::Task<> openMenu();

  PageContext& context_;
  Settings settings_;
  EditorFind find_;
  QLineEdit* title_;
  QToolButton* save_;
  QToolButton* menu_;
  EditorFindPanel* findPanel_;
  CodeEditorView* editor_;
};
