/*
 * Runs the scripts page with its editor against the whole controller and real script files in the
 * fixture's home folder. A script has two parts, its entry in scriptsProvider and its text in a
 * file, and applying it changes the subscription profile, so tests check whichever of the three an
 * action should touch. Scripts are usually stored through ScriptStore first, then the page is
 * pushed and the entry awaited. Changes are polled, while the absence of one is checked after a
 * short spin.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QLineEdit>
#include <QListView>

#include <Qsci/qsciscintilla.h>

#include "controls/text_input_dialog.h"
#include "controls/tip_dialog.h"
#include "model/proxy_providers.h"
#include "model/setup_providers.h"
#include "pages/profiles/code_editor_page.h"
#include "pages/profiles/script_card_delegate.h"
#include "pages/profiles/scripts_page.h"
#include "profiles/subscription_profile.h"
#include "profiles_pages_fixture.h"

namespace {

class ScriptsPageTest : public ProfilesPagesTest {
 protected:
  ScriptsPageTest() {
    keep = container.listen(scriptsProvider, [](const auto&, const auto&) {});
  }

  // The page, storedScript and the checks on files share this path, so they refer to the same file
  // for an id.
  QString scriptPath(qint64 id) const {
    return home.filePath(QStringLiteral("scripts/%1.js").arg(id));
  }

  ScriptsPage* showPage() {
    auto* page = new ScriptsPage(context, {[this](qint64 id) { return scriptPath(id); }, {}, {}});
    // Kept in a member because its result exists once the page closes.
    pushing.emplace(navigator->pushPage(page));
    QCoreApplication::processEvents();
    return page;
  }

  QList<Script> scripts() { return container.notifier(scriptsProvider).scriptsOrEmpty(); }

  // Counts what is on disk, independently of the provider. A folder that does not exist yet gives
  // zero.
  int scriptFiles() const {
    return int(QDir(home.filePath(QStringLiteral("scripts")))
                   .entryList(QDir::Files | QDir::NoDotAndDotDot)
                   .size());
  }

  // Opens the editor for the script (none: a new one) and waits for it.
  CodeEditorPage* openEditor(ScriptsPage* page, std::optional<qint64> id) {
    // Waits for the page to report an open editor rather than for the task, whose result is not
    // needed. The editor belongs to the page's flow and may be gone after a save or a back.
    auto opening = page->openScriptEditor(id);
    if (!waitUntil([&] { return page->openEditor() != nullptr; })) return nullptr;
    return page->openEditor();
  }

  // Writes entry and file without going through the page. The save has to succeed, because its
  // result is dereferenced at once.
  Script storedScript(const QString& label, const QString& text) {
    ScriptStore store(container, [this](qint64 id) { return scriptPath(id); });
    const ScriptSaveOutcome outcome = await(store.saveScript(std::nullopt, label, text));
    return *outcome.saved;
  }

  Subscription keep;
  std::optional<QCoro::Task<std::optional<QVariant>>> pushing;
};

TEST_F(ScriptsPageTest, EmptyStateAndTheAppliedBadge) {
  ScriptsPage* page = showPage();
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("scriptsEmpty"))->isVisible());
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("addScript")), nullptr);
  const Script first = storedScript(QStringLiteral("first"), QStringLiteral("a"));
  const Script second = storedScript(QStringLiteral("second"), QStringLiteral("b"));
  auto* list = page->findChild<QListView*>(QStringLiteral("scripts"));
  // The page was pushed while there were no scripts, so this also covers the change from the empty
  // state to the list.
  ASSERT_TRUE(waitUntil([&] { return list->isVisible() && list->model()->rowCount() == 2; }));
  const auto applied = [&](int row) {
    return list->model()->index(row, 0).data(ScriptCardDelegate::AppliedRole).toBool();
  };
  EXPECT_FALSE(applied(0) || applied(1));

  page->toggleApplication(second.id);
  // Rows follow the order of saving here, so the second script is row 1. Waiting for its badge
  // comes first, then the profile is read.
  ASSERT_TRUE(waitUntil([&] { return applied(1); }));
  EXPECT_FALSE(applied(0));
  const Profile profile = subscriptionProfileIn(container.read(profilesProvider));
  EXPECT_EQ(profile.overwriteType, OverwriteType::script);
  EXPECT_EQ(profile.scriptId, second.id);

  // The same call takes the application back, and the profile returns to the standard type.
  page->toggleApplication(second.id);
  EXPECT_TRUE(waitUntil([&] { return !applied(1); }));
  EXPECT_EQ(subscriptionProfileIn(container.read(profilesProvider)).overwriteType,
            OverwriteType::standard);
  EXPECT_EQ(first.label, QStringLiteral("first"));
}

TEST_F(ScriptsPageTest, SelectionShowsEditAndDeleteAndBackClearsIt) {
  const Script script = storedScript(QStringLiteral("one"), QStringLiteral("a"));
  ScriptsPage* page = showPage();
  ASSERT_TRUE(waitUntil([&] { return scripts().size() == 1; }));
  // Edit and delete buttons are looked up after a script has been selected.
  page->toggleSelection(script.id);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("editScript")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("deleteScript")), nullptr);
  navigator->back();
  EXPECT_TRUE(waitUntil([&] { return !page->selectedId(); }));
  // The back action cleared the selection and went no further, so the page is still on the stack.
  EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(ScriptsPageTest, NewScriptAsksForANameAndRefusesADuplicateBeforeWriting) {
  storedScript(QStringLiteral("taken"), QStringLiteral("a"));
  ScriptsPage* page = showPage();
  ASSERT_TRUE(waitUntil([&] { return scripts().size() == 1; }));
  CodeEditorPage* editor = openEditor(page, std::nullopt);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), ScriptStore::kNewScriptText);
  // The text is changed through the Scintilla widget, as typing would do, and the title is left
  // empty, so saving has to ask for a name.
  qobject_cast<QsciScintilla*>(editor->editor()->widget())
      ->setText(QStringLiteral("const main = (c) => c;"));
  click(editor, QStringLiteral("editorSave"));
  ASSERT_NE(topOverlay<TextInputDialog>(), nullptr);
  overlay->topRoute()->dismiss();
  // A write that should not happen cannot be waited for, so the loop runs briefly to give it a
  // chance to show up. The one file belongs to the script stored at the start.
  spinFor(50ms);
  EXPECT_EQ(scriptFiles(), 1) << "an abandoned name writes nothing";

  // With a title filled in, saving skips the question for a name and reaches the check for
  // duplicates, which answers with a tip.
  editor->titleField()->setText(QStringLiteral("taken"));
  click(editor, QStringLiteral("editorSave"));
  ASSERT_NE(topOverlay<TipDialog>(), nullptr);
  answerTop(true);
  spinFor(50ms);
  EXPECT_EQ(scriptFiles(), 1) << "a duplicate label writes nothing";
  EXPECT_EQ(scripts().size(), 1);

  // The editor stayed open through both refusals, so the same text can now be saved under a free
  // label.
  editor->titleField()->setText(QStringLiteral("fresh"));
  click(editor, QStringLiteral("editorSave"));
  ASSERT_TRUE(waitUntil([&] { return scripts().size() == 2; }));
  EXPECT_EQ(scriptFiles(), 2);
  EXPECT_TRUE(waitUntil([&] { return page->openEditor() == nullptr; })) << "saved: closed";
}

TEST_F(ScriptsPageTest, LeavingWithChangesAsksAndATitleOnlyEditCounts) {
  const Script script = storedScript(QStringLiteral("named"), QStringLiteral("body"));
  ScriptsPage* page = showPage();
  ASSERT_TRUE(waitUntil([&] { return scripts().size() == 1; }));
  CodeEditorPage* editor = openEditor(page, script.id);
  ASSERT_NE(editor, nullptr);
  // The text may arrive after the editor opens, so it is awaited before the title is edited.
  EXPECT_TRUE(waitUntil([&] { return editor->text() == QStringLiteral("body"); }));
  editor->titleField()->setText(QStringLiteral("renamed"));
  // Leaving is itself a task, because it has to wait for the answer to the question. Here only the
  // title differs from what was stored.
  auto leaving = OverlayRoute::enclosing(editor)->requestBack();
  ASSERT_NE(topOverlay<TipDialog>(), nullptr);
  // Answering yes saves the change before the editor closes, as the new label in the provider
  // shows.
  answerTop(true);
  ASSERT_TRUE(waitUntil([&] {
    return !scripts().isEmpty() && scripts().first().label == QStringLiteral("renamed");
  }));
  EXPECT_TRUE(waitUntil([&] { return page->openEditor() == nullptr; }));

  CodeEditorPage* again = openEditor(page, script.id);
  ASSERT_NE(again, nullptr);
  // Renaming must not touch the script's text, so the old body is expected under the new title.
  EXPECT_EQ(again->text(), QStringLiteral("body"));
  EXPECT_EQ(again->titleField()->text(), QStringLiteral("renamed"));
  // Two pages are stacked, the scripts page and the editor. The back action below removes just the
  // editor.
  EXPECT_EQ(navigator->depth(), 2);
  navigator->back();
  EXPECT_TRUE(waitUntil([&] { return navigator->depth() == 1; })) << "unchanged: no question";
  EXPECT_EQ(overlay->routeCount(), 0);
}

TEST_F(ScriptsPageTest, DeletingTheAppliedScriptRemovesTheApplication) {
  const Script script = storedScript(QStringLiteral("applied"), QStringLiteral("x"));
  ScriptsPage* page = showPage();
  ASSERT_TRUE(waitUntil([&] { return scripts().size() == 1; }));
  page->toggleApplication(script.id);
  // The profile has to point at the script before it is deleted, or the checks for a removed
  // application would prove nothing.
  ASSERT_TRUE(waitUntil([&] {
    return subscriptionProfileIn(container.read(profilesProvider)).scriptId == script.id;
  }));
  // Deletion asks first, so the task is held while the question is answered.
  auto deleting = page->deleteScript(script.id);
  answerTop(true);
  EXPECT_TRUE(waitUntil([&] { return scripts().isEmpty(); }));
  // Deleting clears the type and the script id together, so the profile does not refer to a script
  // that is gone.
  const Profile profile = subscriptionProfileIn(container.read(profilesProvider));
  EXPECT_EQ(profile.overwriteType, OverwriteType::standard);
  EXPECT_FALSE(profile.scriptId);
  // The file goes as well as the entry, and with no scripts left the page returns to its empty
  // state.
  EXPECT_FALSE(QFile::exists(scriptPath(script.id)));
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("scriptsEmpty"))->isVisible());
}

}  // namespace
