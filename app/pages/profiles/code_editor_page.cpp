#include "pages/profiles/code_editor_page.h"

#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexeryaml.h>
#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/action_menu.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/menu_action.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "controls/pop_guard.h"
#include "controls/text_input_dialog.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "pages/profiles/editor_find_panel.h"
#include "pages/profiles/editor_text_import.h"
#include "pages/profiles/monospace_font.h"
#include "pages/profiles/profile_icons.h"
#include "pages/profiles/selection_menu.h"
#include "state/provider_container.h"

namespace {

constexpr int foldMarginWidth = 20;

QToolButton* barButton(const QString& name, char32_t icon, const QString& tip,
                       const QColor& color) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setIcon(MaterialIcon::icon(icon, color));
  return button;
}

// The fixed light highlighting of the editor (Atom One Light).
void paintLexer(QsciLexer& lexer, const QFont& font) {
  lexer.setDefaultFont(font);
  lexer.setFont(font, -1);
  lexer.setDefaultPaper(QColor(0xfa, 0xfa, 0xfa));
  lexer.setPaper(QColor(0xfa, 0xfa, 0xfa), -1);
  lexer.setDefaultColor(QColor(0x38, 0x3a, 0x42));
  lexer.setColor(QColor(0x38, 0x3a, 0x42), -1);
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

QsciLexer* lexerFor(const QList<Language>& languages, QObject* parent) {
  if (languages.contains(Language::javaScript)) return new QsciLexerJavaScript(parent);
  if (languages.contains(Language::yaml)) return new QsciLexerYAML(parent);
  if (languages.contains(Language::json)) return new QsciLexerJSON(parent);
  return nullptr;
}

}  // namespace

CodeEditorPage::CodeEditorPage(PageContext& context, Settings settings, QWidget* parent)
    : QWidget(parent),
      context_(context),
      settings_(std::move(settings)),
      title_(new QLineEdit(settings_.title)),
      save_(barButton(QStringLiteral("editorSave"), profile_icons::save, appMessages().save(),
                      palette().color(QPalette::ButtonText))),
      menu_(barButton(QStringLiteral("editorMenu"), profile_icons::more, appMessages().more(),
                      palette().color(QPalette::ButtonText))),
      findPanel_(new EditorFindPanel(find_, context.container.read(isMobileViewProvider))),
      editor_(new QsciScintilla) {
  setObjectName(QStringLiteral("codeEditorPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 4, 8, 4);
  row->setSpacing(4);
  QToolButton* back = barButton(QStringLiteral("editorBack"), MaterialIcon::arrowBack,
                                appMessages().back(), palette().color(QPalette::ButtonText));
  connect(back, &QToolButton::clicked, this, [this] { OverlayRoute::back(this); });
  row->addWidget(back);
  title_->setObjectName(QStringLiteral("editorTitle"));
  title_->setFrame(false);
  bindPlaceholder(*title_, &AppMessages::unnamed);
  QFont titleFont = title_->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
  title_->setFont(titleFont);
  row->addWidget(title_, 1);
  row->addWidget(save_);
  row->addWidget(menu_);
  layout->addWidget(bar);
  layout->addWidget(findPanel_);
  layout->addWidget(editor_, 1);
  setUpEditor();

  connect(title_, &QLineEdit::textChanged, this, &CodeEditorPage::updateActions);
  connect(save_, &QToolButton::clicked, this, [this] {
    if (settings_.onSave) settings_.onSave(title_->text(), text());
  });
  connect(menu_, &QToolButton::clicked, this, [this] { auto opening = openMenu(); });
  connect(findPanel_, &EditorFindPanel::changed, this, [this] {
    findPanel_->refresh();
    showCurrentMatch();
  });
  connect(findPanel_, &EditorFindPanel::closeRequested, this, [this] {
    find_.close();
    findPanel_->refresh();
    editor_->setFocus();
  });
  context.container.listen(isMobileViewProvider, this,
                           [this](bool, bool mobile) { findPanel_->setStacked(mobile); });
  new PopGuard(
      this,
      [this]() -> QCoro::Task<bool> {
        if (!settings_.onPop) co_return true;
        QCoro::Task<bool> asking = settings_.onPop(title_->text(), text());
        const bool leave = co_await std::move(asking);
        co_return leave;
      },
      &context.navigator.backBlock());
  updateActions();
}

void CodeEditorPage::setUpEditor() {
  editor_->setObjectName(QStringLiteral("codeEditor"));
  editor_->setUtf8(true);
  const QFont font = monospaceFont(editor_->font());
  editor_->setFont(font);
  if (QsciLexer* lexer = lexerFor(settings_.languages, editor_)) {
    paintLexer(*lexer, font);
    editor_->setLexer(lexer);
  }
  editor_->setMarginType(0, QsciScintilla::NumberMargin);
  editor_->setMarginLineNumbers(0, true);
  editor_->setMarginsFont(font);
  editor_->setMarginWidth(0, QStringLiteral("00000"));
  editor_->setFolding(QsciScintilla::BoxedTreeFoldStyle, 1);
  editor_->setMarginWidth(1, foldMarginWidth);
  editor_->SendScintilla(QsciScintillaBase::SCI_SETMARGINRIGHT, 0UL, 16L);
  editor_->setText(settings_.content);
  editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  editor_->setCursorPosition(0, 0);
  editor_->setContextMenuPolicy(Qt::CustomContextMenu);
  find_.setText(settings_.content);
  connect(editor_, &QsciScintilla::textChanged, this, [this] {
    find_.setText(text());
    findPanel_->refresh();
    updateActions();
  });
  connect(editor_, &QWidget::customContextMenuRequested, this, &CodeEditorPage::showSelectionMenu);
}

QString CodeEditorPage::text() const { return editor_->text(); }

bool CodeEditorPage::hasChanges() const {
  return text() != settings_.content || title_->text() != settings_.title;
}

void CodeEditorPage::updateActions() { save_->setEnabled(hasChanges()); }

void CodeEditorPage::openSearch() {
  find_.open(editor_->selectedText());
  findPanel_->refresh();
  findPanel_->field()->setFocus();
  findPanel_->field()->selectAll();
  showCurrentMatch();
}

void CodeEditorPage::showCurrentMatch() {
  const std::optional<TextMatch> match = find_.current();
  if (!match) return;
  const QString all = text();
  const qsizetype start = all.left(match->start).toUtf8().size();
  const qsizetype end = start + all.mid(match->start, match->length).toUtf8().size();
  editor_->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start),
                         static_cast<long>(end));
}

void CodeEditorPage::replaceText(const QString& text) {
  editor_->setText(text);
  editor_->setCursorPosition(0, 0);
  editor_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
}

QCoro::Task<> CodeEditorPage::importFromUrl() {
  QPointer<CodeEditorPage> self(this);
  const AppMessages m = appMessages();
  TextInputDialog::Settings dialogSettings;
  dialogSettings.title = &AppMessages::import_;
  dialogSettings.label = m.url();
  dialogSettings.validator = [m](const std::optional<QString>& value) -> std::optional<QString> {
    const QString text = value.value_or(QString());
    if (text.isEmpty()) return m.emptyTip(m.value());
    if (!isUrl(text)) return m.urlTip(m.value());
    return std::nullopt;
  };
  auto* dialog = new TextInputDialog(dialogSettings);
  QCoro::Task<std::optional<QString>> asking = context_.overlay.showDialog<QString>(dialog, this);
  const std::optional<QString> url = co_await std::move(asking);
  if (!self || !url || !settings_.fetchText) co_return;
  QString failure;
  QByteArray body;
  try {
    QCoro::Task<QByteArray> fetching = settings_.fetchText(*url);
    body = co_await std::move(fetching);
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (!failure.isEmpty()) {
    context_.overlay.showMessage(failure, this);
    co_return;
  }
  replaceText(QString::fromUtf8(body));
}

void CodeEditorPage::importFromFile() {
  const QString path = settings_.pickFile ? settings_.pickFile() : QString();
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    context_.overlay.showMessage(file.errorString(), this);
    return;
  }
  const std::optional<QString> decoded = decodeUtf8Strictly(file.readAll());
  if (!decoded) {
    context_.overlay.showMessage(appMessages().configParseFailed(), this);
    return;
  }
  replaceText(*decoded);
}

QCoro::Task<> CodeEditorPage::openMenu() {
  const AppMessages m = appMessages();
  const QColor color = palette().color(QPalette::ButtonText);
  QPointer<CodeEditorPage> self(this);
  QList<MenuAction> actions;
  actions.append({m.search(),
                  [self] {
                    if (self) self->openSearch();
                  },
                  MaterialIcon::icon(profile_icons::search, color),
                  {}});
  MenuAction undo{m.undo(), {}, MaterialIcon::icon(profile_icons::undo, color), {}};
  if (editor_->isUndoAvailable())
    undo.onPressed = [self] {
      if (self) self->editor_->undo();
    };
  actions.append(undo);
  MenuAction redo{m.redo(), {}, MaterialIcon::icon(profile_icons::redo, color), {}};
  if (editor_->isRedoAvailable())
    redo.onPressed = [self] {
      if (self) self->editor_->redo();
    };
  actions.append(redo);
  MenuAction fetch{m.externalFetch(), {}, MaterialIcon::icon(profile_icons::download, color), {}};
  fetch.subActions.append({m.importUrl(),
                           [self] {
                             if (self) auto importing = self->importFromUrl();
                           },
                           {},
                           {}});
  fetch.subActions.append({m.importFile(),
                           [self] {
                             if (self) self->importFromFile();
                           },
                           {},
                           {}});
  actions.append(fetch);
  QCoro::Task<std::optional<QVariant>> opening = ActionMenu::open(context_.overlay, menu_, actions);
  co_await std::move(opening);
}

void CodeEditorPage::showSelectionMenu(QPoint position) {
  const AppMessages m = appMessages();
  int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
  editor_->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
  const int lastLine = std::max(0, editor_->lines() - 1);
  const bool all = editor_->hasSelectedText() && fromLine == 0 && fromIndex == 0 &&
                   toLine == lastLine && toIndex == editor_->lineLength(lastLine);
  QPointer<QsciScintilla> editor(editor_);
  QList<MenuAction> actions;
  for (SelectionMenuEntry entry : selectionMenuEntries(editor_->hasSelectedText(), all)) {
    switch (entry) {
      case SelectionMenuEntry::copy:
        actions.append({m.copy(),
                        [editor] {
                          if (editor) editor->copy();
                        },
                        {},
                        {}});
        break;
      case SelectionMenuEntry::paste:
        actions.append({m.paste(),
                        [editor] {
                          if (editor) editor->paste();
                        },
                        {},
                        {}});
        break;
      case SelectionMenuEntry::cut:
        actions.append({m.cut(),
                        [editor] {
                          if (editor) editor->cut();
                        },
                        {},
                        {}});
        break;
      case SelectionMenuEntry::selectAll:
        actions.append({m.selectAll(),
                        [editor] {
                          if (editor) editor->selectAll();
                        },
                        {},
                        {}});
        break;
    }
  }
  auto showing = ActionMenu::open(context_.overlay, editor_, actions, position);
}
