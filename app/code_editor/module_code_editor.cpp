#include "code_editor/scintilla_code_view.h"

namespace {

class ModuleCodeEditor final : public CodeEditorEngine {
 public:
  CodeEditorView* createView(const CodeEditorOptions& options, QWidget* parent) override {
    return new ScintillaCodeView(options, parent);
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT CodeEditorEngine* quorvaneCodeEditor() {
  // Made once, on the first call, and kept while the process lives.
  static ModuleCodeEditor engine;
  return &engine;
}
