#pragma once

#include <QFont>
#include <QString>
#include <functional>

class QWidget;

// The code editor's text area as the app sees it. The editing component lives in a module of
// its own that comes into the process when the first editor opens (code_editor_loader.h), so
// these types carry no symbol of the app across: plain data and abstract classes defined here.

enum class CodeLanguage { plain, javaScript, yaml, json };

struct CodeEditorOptions {
  QString content;
  CodeLanguage language = CodeLanguage::plain;
  QFont font;
  // Every change of the text, by the user or by `replaceText`.
  std::function<void()> textChanged;
};

// The highlighted text with line numbers and folding. It belongs to its widget and goes with it.
class CodeEditorView {
 public:
  virtual ~CodeEditorView() = default;

  virtual QWidget* widget() = 0;
  virtual QString text() const = 0;
  // The cursor goes to the start and nothing stays selected.
  virtual void replaceText(const QString& text) = 0;
  virtual QString selectedText() const = 0;
  virtual bool hasSelectedText() const = 0;
  // Whether the whole text is selected.
  virtual bool selectsAll() const = 0;
  // Selects `length` characters of `text()` from `start`.
  virtual void select(qsizetype start, qsizetype length) = 0;
  virtual bool isUndoAvailable() const = 0;
  virtual bool isRedoAvailable() const = 0;
  virtual void undo() = 0;
  virtual void redo() = 0;
  virtual void copy() = 0;
  virtual void cut() = 0;
  virtual void paste() = 0;
  virtual void selectAll() = 0;
};

class CodeEditorEngine {
 public:
  virtual ~CodeEditorEngine() = default;

  // A new editor holding `options.content`, with nothing to undo.
  virtual CodeEditorView* createView(const CodeEditorOptions& options, QWidget* parent) = 0;
};

// The module's one exported function: the engine, made on the first call.
using CodeEditorEntry = CodeEditorEngine* (*)();
inline constexpr const char* kCodeEditorEntryName = "quorvaneCodeEditor";
