/*
 * Shows the stored scripts as a list of cards and runs the add, edit, delete and apply actions on
 * them. Clicks arrive through eventFilter, which picks the action from the part of the card that
 * was hit. The selection lives in the provider container, and changes to it, to the profiles or to
 * the number of rows lead back to showState, which refreshes the page. The editor opens as a side
 * page whose callbacks return to saveScript and confirmSaveChanges. The coroutines can outlive the
 * page, so after a wait they check a QPointer before they touch a member again.
 */
#include "pages/profiles/scripts_page.h"

#include <QCoroFuture>
#include <QEvent>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "controls/page_scaffold.h"
#include "controls/pop_guard.h"
#include "controls/side_page_options.h"
#include "controls/text_input_dialog.h"
#include "controls/tip_dialog.h"
#include "core/app_controller.h"
#include "core/request_id.h"
#include "l10n/message_catalogue.h"
#include "model/page_providers.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "pages/profiles/code_editor_page.h"
#include "pages/profiles/profile_icons.h"
#include "pages/profiles/script_card_delegate.h"
#include "pages/profiles/script_list_model.h"
#include "profiles/subscription_profile.h"
#include "state/provider_container.h"

namespace {

constexpr int editorWidth = 600;

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string, so a
// caller can tell the two apart.
std::optional<QString> readTextFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

// Reads on a thread of the global pool, so that a slow disk does not hold up the interface. The
// path is copied into the task.
QFuture<std::optional<QString>> readTextFileLater(const QString& path) {
  return QtConcurrent::run(&readTextFile, path);
}

}  // namespace

// store_ is built from services_.pathForId and not from the parameter, which has been moved from
// by then. This needs services_ to be declared before store_ in the class.
ScriptsPage::ScriptsPage(PageContext& context, Services services, QWidget* parent)
    : QWidget(parent),
      context_(context),
      services_(std::move(services)),
      store_(context.container, services_.pathForId),
      selectionKey_(makeRequestIdSuffix()),
      body_(new QStackedWidget),
      list_(new QListView),
      model_(new ScriptListModel(context.container, this)) {
  setObjectName(QStringLiteral("scriptsPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* empty = new EmptyStateView([] { return appMessages().nullTip(appMessages().script()); },
                                   new EmptyIllustration(EmptyIllustration::Kind::script));
  empty->setObjectName(QStringLiteral("scriptsEmpty"));
  // The order of the two addWidget calls matters: showState picks index 0 for the empty view and
  // index 1 for the list.
  body_->addWidget(empty);
  list_->setObjectName(QStringLiteral("scripts"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setMouseTracking(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setResizeMode(QListView::Adjust);
  // The view's own selection is off because the selected script is kept in the provider under
  // selectionKey_.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setSpacing(0);
  list_->setContentsMargins(0, 16, 0, 16);
  list_->setItemDelegate(new ScriptCardDelegate(list_));
  list_->setModel(model_);
  // An item view receives its mouse events on the viewport, so a filter on list_ itself would not
  // see the clicks.
  list_->viewport()->installEventFilter(this);
  body_->addWidget(list_);
  scaffold_ = new PageScaffold(&AppMessages::script, body_, true, this);
  layout->addWidget(scaffold_);

  ProviderContainer& container = context.container;
  container.listen(
      selectedItemProvider(selectionKey_), this,
      [this](const std::optional<QString>&, const std::optional<QString>&) { showState(); });
  container.listen(profilesProvider, this,
                   [this](const QList<Profile>&, const QList<Profile>&) { showState(); });
  // These signals cover changes in the number of rows. dataChanged is left out: showState itself
  // can cause it through setApplied.
  connect(model_, &QAbstractItemModel::rowsInserted, this, &ScriptsPage::showState);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &ScriptsPage::showState);
  connect(model_, &QAbstractItemModel::modelReset, this, &ScriptsPage::showState);
  new PopGuard(
      this,
      [this]() -> QCoro::Task<bool> {
        // Going back with a script selected only clears the selection and keeps the page; with
        // nothing selected the page may close.
        if (!selectedId()) co_return true;
        setSelection(std::nullopt);
        co_return false;
      },
      &context.navigator.backBlock());
  // Comes last because showState uses scaffold_, the model and both pages of body_.
  showState();
}

// Turns the stored text back into the number that setSelection wrote, so 42 is kept as "42" and
// read as 42. No stored text means no selection.
std::optional<qint64> ScriptsPage::selectedId() const {
  const std::optional<QString> id = context_.container.read(selectedItemProvider(selectionKey_));
  if (!id) return std::nullopt;
  return id->toLongLong();
}

// Only writes the provider. The listener set up in the constructor then runs showState, so callers
// do not refresh the page themselves.
void ScriptsPage::setSelection(std::optional<qint64> id) {
  context_.container.notifier(selectedItemProvider(selectionKey_))
      .setState(id ? std::optional<QString>(QString::number(*id)) : std::nullopt);
}

// A click on the selected script clears the selection, and a click on another one replaces it, so
// at most one is selected. An empty selection compares unequal to any id.
void ScriptsPage::toggleSelection(qint64 id) {
  setSelection(selectedId() == id ? std::nullopt : std::optional<qint64>(id));
}

// The overwrite type decides first: a scriptId that the subscription profile holds under another
// type does not count as applied.
std::optional<qint64> ScriptsPage::appliedScriptId() const {
  const Profile profile = subscriptionProfileIn(context_.container.read(profilesProvider));
  if (profile.overwriteType != OverwriteType::script) return std::nullopt;
  return profile.scriptId;
}

// Gives nullopt both for no id and for an id that no stored script has, so openScriptEditor treats
// the two alike, as a new script. The result is a copy and stays valid when the list changes.
std::optional<Script> ScriptsPage::storedScript(std::optional<qint64> id) const {
  if (!id) return std::nullopt;
  for (const Script& script : context_.container.notifier(scriptsProvider).scriptsOrEmpty())
    if (script.id == *id) return script;
  return std::nullopt;
}

// The one place that brings the page in line with the model, the profile and the selection. The
// buttons capture the selection at the time they are made, so they are built anew on each call
// instead of being updated.
void ScriptsPage::showState() {
  body_->setCurrentIndex(model_->rowCount() == 0 ? 0 : 1);
  model_->setApplied(appliedScriptId());
  const std::optional<qint64> selected = selectedId();
  QList<QWidget*> actions;
  if (selected) {
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteScript"));
    bindAccessibleName(*remove, &AppMessages::delete_);
    remove->setIconSize(MaterialIcon::barButtonIconSize);
    bindIcon(*remove, profile_icons::remove, &ColorScheme::onSurfaceVariant);
    // A QCoro task starts at once and runs on after its Task object is gone, so the slot can
    // return without waiting. The id is captured by value, so the question that follows stays
    // about this script even if the selection changes.
    connect(remove, &QToolButton::clicked, this,
            [this, id = *selected] { auto deleting = deleteScript(id); });
    actions.append(remove);
  }
  auto* main = textButton(selected ? UiText(&AppMessages::edit) : UiText(&AppMessages::add));
  main->setObjectName(selected ? QStringLiteral("editScript") : QStringLiteral("addScript"));
  // Without a selection this passes nullopt, which makes openScriptEditor start a new script.
  connect(main, &QPushButton::clicked, this,
          [this, selected] { auto opening = openScriptEditor(selected); });
  actions.append(main);
  scaffold_->setActions(actions);
}

// Acts on the release of the button. The event position and visualRect are both in viewport
// coordinates, so partAt can compare them directly. Returning true keeps the event from the view;
// a click beside the cards or on no part of one goes on to the base class.
bool ScriptsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = list_->indexAt(position);
    if (index.isValid()) {
      const qint64 id = model_->item(index.row()).id;
      switch (ScriptCardDelegate::partAt(list_->visualRect(index), position)) {
        case ScriptCardDelegate::Part::label:
          toggleSelection(id);
          return true;
        case ScriptCardDelegate::Part::apply:
          toggleApplication(id);
          return true;
        case ScriptCardDelegate::Part::edit: {
          auto opening = openScriptEditor(id);
          return true;
        }
        case ScriptCardDelegate::Part::none:
          break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Leaves the badge alone: it follows when profilesProvider reports a changed profile and showState
// runs.
void ScriptsPage::toggleApplication(qint64 id) {
  if (appliedScriptId() == id)
    context_.controller.removeScriptFromSubscription();
  else
    context_.controller.applyScriptToSubscription(id);
}

// Collects the opening text and the callbacks, then shows the editor. A stored script is read from
// its file first; a new one starts from kNewScriptText with an empty title.
QCoro::Task<> ScriptsPage::openScriptEditor(std::optional<qint64> id) {
  QPointer<ScriptsPage> self(this);
  const std::optional<Script> script = storedScript(id);
  QString openingText = ScriptStore::kNewScriptText;
  if (script) {
    QFuture<std::optional<QString>> reading = readTextFileLater(services_.pathForId(script->id));
    const std::optional<QString> stored = co_await reading;
    if (stored) openingText = *stored;
  }
  // The page may have been destroyed while the file was read, and the code below uses services_
  // and context_.
  if (!self) co_return;
  CodeEditorPage::Settings settings;
  settings.title = script ? script->label : QString();
  settings.content = openingText;
  settings.languages = {Language::javaScript};
  // The callback keeps the script as it was on opening, which tells saveScript whether it is
  // saving a stored script or a new one.
  settings.onSave = [self, script](const QString& title, const QString& text) {
    if (self) auto saving = self->saveScript(title, text, script);
  };
  // The result says whether the editor may close. With the page gone there is nothing left to save
  // to, so it may. openingText is captured as the text to compare against.
  settings.onPop = [self, openingText, script](QString title, QString text) -> QCoro::Task<bool> {
    if (!self) co_return true;
    QCoro::Task<bool> asking = self->confirmSaveChanges(title, text, openingText, script);
    const bool leave = co_await std::move(asking);
    co_return leave;
  };
  settings.fetchText = services_.fetchText;
  settings.pickFile = services_.pickFile;
  SidePageOptions options;
  options.maxWidth = editorWidth;
  options.blurBackground = true;
  // The builder may run after this point in the coroutine, hence its own check of the page. It
  // records the editor in editor_ so that saveScript can close it after a successful save.
  const SheetBuilder builder = [self, settings](SheetType) -> QWidget* {
    if (!self) return nullptr;
    auto* editor = new CodeEditorPage(self->context_, settings);
    self->editor_ = editor;
    return editor;
  };
  QCoro::Task<std::optional<QVariant>> showing =
      context_.navigator.showSidePage(options, builder, this);
  co_await std::move(showing);
}

// Gives the entered name, or nullopt when the dialog ends without one. The page is not touched
// after the wait, so no check of it is needed here.
QCoro::Task<std::optional<QString>> ScriptsPage::askName(std::optional<QString> storedLabel) {
  const AppMessages m = appMessages();
  TextInputDialog::Settings settings;
  settings.title = &AppMessages::save;
  settings.hint = m.pleaseEnterScriptName();
  const ScriptStore* store = &store_;
  // The validator returns the error to show, or nullopt to accept the text. It holds a pointer to
  // store_, a member of the page, so it may run only while the page exists.
  settings.validator = [m, store,
                        storedLabel](const std::optional<QString>& text) -> std::optional<QString> {
    switch (store->checkLabel(text.value_or(QString()), storedLabel)) {
      case ScriptLabelCheck::empty:
        return m.emptyTip(m.name());
      case ScriptLabelCheck::exists:
        return m.existsTip(m.name());
      case ScriptLabelCheck::accepted:
        return std::nullopt;
    }
    return std::nullopt;
  };
  auto* dialog = new TextInputDialog(settings);
  QCoro::Task<std::optional<QString>> asking = context_.overlay.showDialog<QString>(dialog, this);
  std::optional<QString> name = co_await std::move(asking);
  co_return name;
}

// Settles the name, then refuses a duplicate, then writes. The parameters are taken by value
// because the caller's strings may be gone once the coroutine has suspended. Each early return
// leaves the editor open with its text.
QCoro::Task<> ScriptsPage::saveScript(QString title, QString text, std::optional<Script> script) {
  QPointer<ScriptsPage> self(this);
  const std::optional<QString> storedLabel =
      script ? std::optional<QString>(script->label) : std::nullopt;
  QString label = title;
  if (label.isEmpty()) {
    QCoro::Task<std::optional<QString>> asking = askName(storedLabel);
    const std::optional<QString> name = co_await std::move(asking);
    // A dismissed dialog or an empty name ends the save without writing.
    if (!self || !name || name->isEmpty()) co_return;
    label = *name;
  }
  // Needed for a title typed in the editor, which has not passed the validator in askName.
  if (store_.checkLabel(label, storedLabel) == ScriptLabelCheck::exists) {
    auto* tip = new TipDialog([] { return appMessages().existsTip(appMessages().name()); });
    QCoro::Task<std::optional<bool>> telling = context_.overlay.showDialog<bool>(tip, this);
    co_await std::move(telling);
    co_return;
  }
  QCoro::Task<ScriptSaveOutcome> saving = store_.saveScript(script, label, text);
  const ScriptSaveOutcome outcome = co_await std::move(saving);
  if (!self) co_return;
  // On a write error the message is shown and the editor stays open, so the text is not lost.
  if (!outcome.writeError.isEmpty()) {
    context_.overlay.showMessage(outcome.writeError, this);
    co_return;
  }
  // editor_ is a QPointer and turns null if the editor was destroyed during the save, so there may
  // be nothing left to close.
  if (outcome.saved && editor_) OverlayRoute::close(editor_, QVariant());
}

// Decides whether the editor may close. Unchanged title and text let it go without a question: a
// new script left with an empty title and its opening text is not asked about, while a script
// opened as "a" and renamed to "b" is.
QCoro::Task<bool> ScriptsPage::confirmSaveChanges(QString title, QString text, QString openingText,
                                                  std::optional<Script> script) {
  QPointer<ScriptsPage> self(this);
  const QString openingTitle = script ? script->label : QString();
  if (text == openingText && title == openingTitle) co_return true;
  auto* tip = new TipDialog(&AppMessages::saveChanges);
  QCoro::Task<std::optional<bool>> asking = context_.overlay.showDialog<bool>(tip, this);
  const std::optional<bool> answer = co_await std::move(asking);
  // Both a "no" and a dismissed dialog, which gives nullopt, differ from true, so either one
  // closes the editor and drops the changes.
  if (!self || answer != true) co_return true;
  auto saving = saveScript(title, text, script);
  // The editor stays for now: the save has only been started and closes it itself on success. If
  // the save fails, the text is still there.
  co_return false;
}

// Deletes only after an explicit yes; a dismissed dialog counts as no.
QCoro::Task<> ScriptsPage::deleteScript(qint64 id) {
  QPointer<ScriptsPage> self(this);
  auto* tip = new TipDialog([] { return appMessages().deleteTip(appMessages().script()); });
  QCoro::Task<std::optional<bool>> asking = context_.overlay.showDialog<bool>(tip, this);
  const std::optional<bool> answer = co_await std::move(asking);
  if (!self || answer != true) co_return;
  const bool reset = store_.deleteScript(id);
  // The selected id would otherwise name a script that has been deleted.
  setSelection(std::nullopt);
  // With another profile current, nothing is applied again, even when the store reports a reset.
  if (reset && context_.container.read(currentProfileIdProvider) == subscriptionProfileId)
    context_.controller.applyProfileDebounced(true, true);
}

// Null before the first editor is built and again once the editor has been destroyed.
CodeEditorPage* ScriptsPage::openEditor() const { return editor_; }
