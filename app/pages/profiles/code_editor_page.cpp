/*
 * Builds the editor page and links the code view, the search state and the search panel. An edit
 * in the view reaches the callback from editorOptions, which hands the new text to the search,
 * refreshes the panel and updates the save button. In the other direction, a change in the panel
 * moves the search and selects the current match in the view. Saving, leaving, fetching and
 * picking a file go through the callbacks in Settings. The menus and imports can outlast the page,
 * so they check a guarded pointer before they touch it.
 */
#include "pages/profiles/code_editor_page.h"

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
#include "pages/profiles/code_editor_loader.h"
#include "pages/profiles/editor_find_panel.h"
#include "pages/profiles/editor_text_import.h"
#include "pages/profiles/monospace_font.h"
#include "pages/profiles/profile_icons.h"
#include "pages/profiles/selection_menu.h"
#include "state/provider_container.h"

namespace {

// The button has no parent yet; the layout it is added to gives it one. The tip doubles as the
// accessible name, since the button shows only an icon.
QToolButton* barButton(const QString& name, char32_t icon, UiText tip) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setAutoRaise(true);
  bindToolTip(*button, tip);
  bindAccessibleName(*button, tip);
  button->setIconSize(MaterialIcon::barButtonIconSize);
  bindIcon(*button, icon, &ColorScheme::onSurface);
  return button;
}

// With several languages the order of these checks decides: a list of json and yaml is highlighted
// as yaml.
CodeLanguage languageOf(const QList<Language>& languages) {
  if (languages.contains(Language::javaScript)) return CodeLanguage::javaScript;
  if (languages.contains(Language::yaml)) return CodeLanguage::yaml;
  if (languages.contains(Language::json)) return CodeLanguage::json;
  return CodeLanguage::plain;
}

}  // namespace

// The initializers depend on the order of the members in the class: settings_ comes before the
// title and the editor that read it, and find_ before the panel that refers to it.
CodeEditorPage::CodeEditorPage(PageContext& context, Settings settings, QWidget* parent)
    : QWidget(parent),
      context_(context),
      settings_(std::move(settings)),
      title_(new QLineEdit(settings_.title)),
      save_(barButton(QStringLiteral("editorSave"), profile_icons::save, &AppMessages::save)),
      menu_(barButton(QStringLiteral("editorMenu"), profile_icons::more, &AppMessages::more)),
      findPanel_(new EditorFindPanel(find_, context.container.read(isMobileViewProvider))),
      editor_(CodeEditorLoader::instance().createView(editorOptions(), nullptr)) {
  setObjectName(QStringLiteral("codeEditorPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 4, 8, 4);
  row->setSpacing(4);
  QToolButton* back =
      barButton(QStringLiteral("editorBack"), MaterialIcon::arrowBack, &AppMessages::back);
  connect(back, &QToolButton::clicked, this, [this] { OverlayRoute::back(this); });
  row->addWidget(back);
  title_->setObjectName(QStringLiteral("editorTitle"));
  title_->setFrame(false);
  // Borderless, on the bar's surface.
  bindStyleSheet(*title_, QStringLiteral("QLineEdit { background: transparent; border: none; "
                                         "padding: 0 4px; }"));
  bindPlaceholder(*title_, &AppMessages::unnamed);
  bindFont(*title_, TextRole::titleLarge);
  row->addWidget(title_, 1);
  row->addWidget(save_);
  row->addWidget(menu_);
  layout->addWidget(bar);
  layout->addWidget(findPanel_);
  layout->addWidget(editor_->widget(), 1);
  editor_->widget()->setObjectName(QStringLiteral("codeEditor"));
  // With this policy the widget emits customContextMenuRequested instead of showing a menu of its
  // own.
  editor_->widget()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor_->widget(), &QWidget::customContextMenuRequested, this,
          &CodeEditorPage::showSelectionMenu);
  // Gives the search the opening text, so that it has something to look through before the first
  // edit.
  find_.setText(settings_.content);

  connect(title_, &QLineEdit::textChanged, this, &CodeEditorPage::updateActions);
  connect(save_, &QToolButton::clicked, this, [this] {
    if (settings_.onSave) settings_.onSave(title_->text(), text());
  });
  connect(menu_, &QToolButton::clicked, this, [this] { auto opening = openMenu(); });
  // The panel has already changed find_ when this arrives; what remains is to show the new state
  // and select the match in the code.
  connect(findPanel_, &EditorFindPanel::changed, this, [this] {
    findPanel_->refresh();
    showCurrentMatch();
  });
  // Closing the search hides the panel together with the focused field, so the keyboard goes back
  // to the code.
  connect(findPanel_, &EditorFindPanel::closeRequested, this, [this] {
    find_.close();
    findPanel_->refresh();
    editor_->widget()->setFocus();
  });
  context.container.listen(isMobileViewProvider, this,
                           [this](bool, bool mobile) { findPanel_->setStacked(mobile); });
  new PopGuard(
      this,
      [this]() -> QCoro::Task<bool> {
        // Without an onPop callback the page may leave at once.
        if (!settings_.onPop) co_return true;
        QCoro::Task<bool> asking = settings_.onPop(title_->text(), text());
        const bool leave = co_await std::move(asking);
        // After the wait only the local result is used, not the page or the captures of this
        // lambda.
        co_return leave;
      },
      &context.navigator.backBlock());
  // Nothing differs from the opened text yet, so the save button starts disabled.
  updateActions();
}

// Runs while the constructor is still initializing members, so it may read only settings_ and the
// widget base here; the callback reads the other members later.
CodeEditorOptions CodeEditorPage::editorOptions() {
  CodeEditorOptions options;
  options.content = settings_.content;
  options.language = languageOf(settings_.languages);
  options.font = monospaceFont(font());
  options.textChanged = [this] {
    // The search must have the new text before the panel refreshes, because the panel shows the
    // match count. The match is not selected here, which would move the user's cursor while
    // typing.
    find_.setText(text());
    findPanel_->refresh();
    updateActions();
  };
  return options;
}

QString CodeEditorPage::text() const { return editor_->text(); }

// Compares with the values in settings_, which stay as they were at opening, so typing a change
// and taking it back disables saving again.
bool CodeEditorPage::hasChanges() const {
  return text() != settings_.content || title_->text() != settings_.title;
}

void CodeEditorPage::updateActions() { save_->setEnabled(hasChanges()); }

// The selection in the code becomes the pattern; with nothing selected the previous pattern stays.
// The field's text is then selected, so typing replaces it.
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
  editor_->select(match->start, match->length);
}

void CodeEditorPage::replaceText(const QString& text) { editor_->replaceText(text); }

// Asks for an address, fetches it and replaces the whole text with the body. Each wait may outlast
// the page, so self is checked after both before any member is used. A cancelled dialog or a
// missing fetchText ends it without a change.
QCoro::Task<> CodeEditorPage::importFromUrl() {
  QPointer<CodeEditorPage> self(this);
  const AppMessages m = appMessages();
  TextInputDialog::Settings dialogSettings;
  dialogSettings.title = &AppMessages::import_;
  dialogSettings.label = m.url();
  // Empty input gets its own message before the check for a well-formed address; nullopt means the
  // input is accepted.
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

// A cancelled choice, a file that cannot be opened and a failed decoding all return before
// replaceText, so the present text is kept.
void CodeEditorPage::importFromFile() {
  const QString path = settings_.pickFile ? settings_.pickFile() : QString();
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    context_.overlay.showMessage(file.errorString(), this);
    return;
  }
  // Decoding is strict so that a file in another encoding is refused with a message instead of
  // filling the editor with replacement characters.
  const std::optional<QString> decoded = decodeUtf8Strictly(file.readAll());
  if (!decoded) {
    context_.overlay.showMessage(appMessages().configParseFailed(), this);
    return;
  }
  replaceText(*decoded);
}

// Undo and redo availability is read once, when the menu is built. An unavailable step keeps its
// entry but has an empty onPressed.
QCoro::Task<> CodeEditorPage::openMenu() {
  const AppMessages m = appMessages();
  const QColor color = lookOf(*this).color(&ColorScheme::onSurface);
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
  // The list takes a copy, so onPressed has to be set before this line.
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
                             // Nothing waits for the import; it reports its own failures and
                             // checks the page itself.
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
  // The view goes with its widget but is not a QObject that QPointer could track, so the actions
  // watch the widget and use the raw editor pointer only while it exists.
  QPointer<QWidget> shown(editor_->widget());
  CodeEditorView* editor = editor_;
  QList<MenuAction> actions;
  for (SelectionMenuEntry entry :
       selectionMenuEntries(editor_->hasSelectedText(), editor_->selectsAll())) {
    switch (entry) {
      case SelectionMenuEntry::copy:
        actions.append({m.copy(),
                        [shown, editor] {
                          if (shown) editor->copy();
                        },
                        {},
                        {}});
        break;
      case SelectionMenuEntry::paste:
        actions.append({m.paste(),
                        [shown, editor] {
                          if (shown) editor->paste();
                        },
                        {},
                        {}});
        break;
      case SelectionMenuEntry::cut:
        actions.append({m.cut(),
                        [shown, editor] {
                          if (shown) editor->cut();
                        },
                        {},
                        {}});
        break;
      case SelectionMenuEntry::selectAll:
        actions.append({m.selectAll(),
                        [shown, editor] {
                          if (shown) editor->selectAll();
                        },
                        {},
                        {}});
        break;
    }
  }
  auto showing = ActionMenu::open(context_.overlay, editor_->widget(), actions, position);
}
