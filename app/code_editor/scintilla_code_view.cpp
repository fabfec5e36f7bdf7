/*
 * Shows code in a QScintilla widget with fixed light colours. The constructor picks a lexer from
 * the language, paints it, sets up the margins, loads the content, and only then connects the
 * change callback. The later methods work on the loaded text, and positions given in QString units
 * are turned into byte offsets before they reach Scintilla.
 */
#include "code_editor/scintilla_code_view.h"

#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexeryaml.h>

#include <algorithm>

namespace {

constexpr int foldMarginWidth = 20;

// The fixed light highlighting of the editor (Atom One Light).
void paintLexer(QsciLexer& lexer, const QFont& font) {
  lexer.setDefaultFont(font);
  // Style -1 means every style of the lexer, so these base values must be set before the single
  // styles below, or they would overwrite them.
  lexer.setFont(font, -1);
  lexer.setDefaultPaper(QColor(0xfa, 0xfa, 0xfa));
  lexer.setPaper(QColor(0xfa, 0xfa, 0xfa), -1);
  lexer.setDefaultColor(QColor(0x38, 0x3a, 0x42));
  lexer.setColor(QColor(0x38, 0x3a, 0x42), -1);
  // The JavaScript lexer derives from QsciLexerCPP; the YAML and JSON lexers do not, so they keep
  // the one base colour.
  if (auto* script = qobject_cast<QsciLexerCPP*>(&lexer)) {
    const QColor comment(0xa0, 0xa1, 0xa7);
    for (int style : {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc})
      script->setColor(comment, style);
    script->setColor(QColor(0x98, 0x68, 0x01), QsciLexerCPP::Number);
    script->setColor(QColor(0xa6, 0x26, 0xa4), QsciLexerCPP::Keyword);
    for (int style :
         {QsciLexerCPP::DoubleQuotedString, QsciLexerCPP::SingleQuotedString, QsciLexerCPP::Regex})
      script->setColor(QColor(0x50, 0xa1, 0x4f), style);
    script->setColor(QColor(0x01, 0x84, 0xbc), QsciLexerCPP::Operator);
  }
}

QsciLexer* lexerFor(CodeLanguage language, QObject* parent) {
  switch (language) {
    case CodeLanguage::javaScript:
      return new QsciLexerJavaScript(parent);
    case CodeLanguage::yaml:
      return new QsciLexerYAML(parent);
    case CodeLanguage::json:
      return new QsciLexerJSON(parent);
    case CodeLanguage::plain:
      break;
  }
  // Null means plain text: the constructor then sets no lexer, and the view's own font applies.
  return nullptr;
}

}  // namespace

ScintillaCodeView::ScintillaCodeView(const CodeEditorOptions& options, QWidget* parent)
    : QsciScintilla(parent) {
  setUtf8(true);
  setFont(options.font);
  if (QsciLexer* lexer = lexerFor(options.language, this)) {
    paintLexer(*lexer, options.font);
    setLexer(lexer);
  }
  setMarginType(0, QsciScintilla::NumberMargin);
  setMarginLineNumbers(0, true);
  setMarginsFont(options.font);
  setMarginWidth(0, QStringLiteral("00000"));
  setFolding(QsciScintilla::BoxedTreeFoldStyle, 1);
  setMarginWidth(1, foldMarginWidth);
  SendScintilla(SCI_SETMARGINRIGHT, 0UL, 16L);
  // The horizontal range follows the longest line drawn, so a text that fits shows no bar.
  SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
  setText(options.content);
  // Loading the content must not count as an edit, so the first undo cannot take it away.
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  setCursorPosition(0, 0);
  // Connected after the load, so the initial content is not reported as a change.
  if (options.textChanged) connect(this, &QsciScintilla::textChanged, this, options.textChanged);
}

void ScintillaCodeView::replaceText(const QString& text) {
  setText(text);
  setCursorPosition(0, 0);
  SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
}

bool ScintillaCodeView::selectsAll() const {
  int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
  getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
  const int lastLine = std::max(0, lines() - 1);
  return hasSelectedText() && fromLine == 0 && fromIndex == 0 && toLine == lastLine &&
         toIndex == lineLength(lastLine);
}

// Scintilla counts UTF-8 bytes.
void ScintillaCodeView::select(qsizetype start, qsizetype length) {
  const QString all = text();
  // For "éa" with start 1 and length 1, `from` is 2, as é takes two bytes, and `to` is 3.
  const qsizetype from = all.left(start).toUtf8().size();
  const qsizetype to = from + all.mid(start, length).toUtf8().size();
  SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), static_cast<long>(to));
}
