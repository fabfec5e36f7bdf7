/*
 * Joins a QScintilla widget to the CodeEditorView interface, so one object is both the widget on
 * screen and the editor its callers drive. Most overrides pass straight to the base class; those
 * that need more work are in the source file.
 */
#pragma once

#include <Qsci/qsciscintilla.h>

#include "pages/profiles/code_editor_view.h"

// The editor over QScintilla, with the fixed light highlighting of its language.
class ScintillaCodeView final : public QsciScintilla, public CodeEditorView {
 public:
  ScintillaCodeView(const CodeEditorOptions& options, QWidget* parent);

  QWidget* widget() override { return this; }
  // The base class must be named here and in the overrides below: an unqualified call would find
  // the override itself and recurse without end.
  QString text() const override { return QsciScintilla::text(); }
  void replaceText(const QString& text) override;
  QString selectedText() const override { return QsciScintilla::selectedText(); }
  bool hasSelectedText() const override { return QsciScintilla::hasSelectedText(); }
  bool selectsAll() const override;
  void select(qsizetype start, qsizetype length) override;
  bool isUndoAvailable() const override { return QsciScintilla::isUndoAvailable(); }
  bool isRedoAvailable() const override { return QsciScintilla::isRedoAvailable(); }
  void undo() override { QsciScintilla::undo(); }
  void redo() override { QsciScintilla::redo(); }
  void copy() override { QsciScintilla::copy(); }
  void cut() override { QsciScintilla::cut(); }
  void paste() override { QsciScintilla::paste(); }
  void selectAll() override { QsciScintilla::selectAll(true); }
};
