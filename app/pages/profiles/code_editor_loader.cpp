/*
 * Creates editor views through an engine fetched from a separately loaded module. The engine
 * pointer is kept after the first success, so later editors skip the lookup; without an engine, a
 * label implementing the same interface takes the editor's place.
 */
#include "pages/profiles/code_editor_loader.h"

#include <QLabel>

#include "controls/look_bindings.h"
#include "l10n/message_catalogue.h"

namespace {

// In place of the editor when its module cannot be had: the text stays as it was opened.
class UnavailableCodeView final : public QLabel, public CodeEditorView {
 public:
  UnavailableCodeView(QString content, QWidget* parent)
      : QLabel(parent), content_(std::move(content)) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(24);
    bindText(*this, &AppMessages::codeEditorUnavailable);
  }

  QWidget* widget() override { return this; }
  // Returns the opened content, not the notice on the label, so a caller that compares or saves
  // the text gets it unaltered.
  QString text() const override { return content_; }
  void replaceText(const QString&) override {}
  QString selectedText() const override { return {}; }
  bool hasSelectedText() const override { return false; }
  bool selectsAll() const override { return false; }
  void select(qsizetype, qsizetype) override {}
  bool isUndoAvailable() const override { return false; }
  bool isRedoAvailable() const override { return false; }
  void undo() override {}
  void redo() override {}
  void copy() override {}
  void cut() override {}
  void paste() override {}
  void selectAll() override {}

 private:
  QString content_;
};

}  // namespace

CodeEditorLoader& CodeEditorLoader::instance() {
  static CodeEditorLoader loader(QStringLiteral(QUORVANE_CODE_EDITOR_MODULE));
  return loader;
}

CodeEditorLoader::CodeEditorLoader(QString modulePath)
    : module_(std::move(modulePath), QStringLiteral("code editor")) {}

CodeEditorView* CodeEditorLoader::createView(const CodeEditorOptions& options, QWidget* parent) {
  // After a failed lookup engine_ stays null, so the next editor asks the module again.
  if (!engine_)
    if (const auto entry = module_.entry<CodeEditorEntry>(kCodeEditorEntryName)) engine_ = entry();
  if (engine_) return engine_->createView(options, parent);
  return new UnavailableCodeView(options.content, parent);
}
