#pragma once

#include <QString>

#include "base/on_demand_module.h"
#include "pages/profiles/code_editor_view.h"

// Brings the code editor's text area into the process when the first editor opens, and keeps it
// there: a process that opens no editor holds neither the module nor QScintilla.
class CodeEditorLoader {
 public:
  // The build's module.
  static CodeEditorLoader& instance();

  explicit CodeEditorLoader(QString modulePath);

  // A new editor; without the module, a notice that says so in its place, which keeps the
  // text as it was given.
  CodeEditorView* createView(const CodeEditorOptions& options, QWidget* parent);

 private:
  OnDemandModule module_;
  CodeEditorEngine* engine_ = nullptr;
};
