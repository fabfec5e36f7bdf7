/*
 * Drives the code editor page as a user would, by typing, clicking and answering dialogs, and
 * checks its text, its Save button and what it hands to its owner. The fixture's open() supplies
 * the page's callbacks, which record calls in the fixture's members and take their answers from
 * them, so a test sets a member before the action that reads it. Other tests cover the editor
 * module, which is loaded at run time, and the notice shown without it. Work that runs as a
 * coroutine is started, answered and then waited for with waitUntil.
 */
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "controls/text_input_dialog.h"
#include "core/text_error.h"
#include "pages/profiles/code_editor_loader.h"
#include "pages/profiles/code_editor_page.h"
#include "pages/profiles/editor_find_panel.h"
#include "profiles_pages_fixture.h"

namespace {

// The module's text area, as the user types into it.
QsciScintilla* scintilla(CodeEditorPage* page) {
  // Gives null when the widget is something else, such as the label that stands in when the module
  // is missing.
  return qobject_cast<QsciScintilla*>(page->editor()->widget());
}

// The callbacks capture `this` and read the members when they are called, so an answer changed
// after open() still counts.
class CodeEditorPageTest : public ProfilesPagesTest {
 protected:
  CodeEditorPage* open(const QString& title, const QString& content) {
    CodeEditorPage::Settings settings;
    settings.title = title;
    settings.content = content;
    settings.languages = {Language::javaScript};
    settings.onSave = [this](const QString& t, const QString& x) { saved.append({t, x}); };
    settings.onPop = [this](QString, QString) -> QCoro::Task<bool> {
      ++popQuestions;
      const bool leave = leaveAnswer;
      co_return leave;
    };
    settings.fetchText = [this](QString url) -> QCoro::Task<QByteArray> {
      fetched.append(url);
      // The error leaves through the awaited task and so reaches the page's import, which shows
      // its text.
      if (fetchFails) throw TextError(QStringLiteral("Network exception: 404"));
      const QByteArray body = fetchBody;
      co_return body;
    };
    settings.pickFile = [this] { return pickedFile; };
    auto* page = new CodeEditorPage(context, settings);
    // The task is kept and not awaited, so open() can return while the page is still up.
    // Processing the pending events then lets the page settle before the test uses it.
    pushing.emplace(navigator->pushPage(page));
    QCoreApplication::processEvents();
    return page;
  }

  static bool saveEnabled(CodeEditorPage* page) {
    return page->findChild<QToolButton*>(QStringLiteral("editorSave"))->isEnabled();
  }

  QList<std::pair<QString, QString>> saved;
  QStringList fetched;
  int popQuestions = 0;
  bool leaveAnswer = true;
  bool fetchFails = false;
  QByteArray fetchBody;
  QString pickedFile;
  std::optional<QCoro::Task<std::optional<QVariant>>> pushing;
};

bool editorModuleInProcess() {
  // Linux lists the files mapped into the process here, shared libraries among them, so the
  // module's name appears once it is loaded. If the list cannot be opened the answer is false.
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("quorvane-code-editor.so");
}

// The editor's module comes into the process with the first editor.
TEST_F(CodeEditorPageTest, TheEditorModuleIsLoadedWhenTheFirstEditorOpens) {
  if (editorModuleInProcess()) GTEST_SKIP() << "an earlier test of this process opened an editor";
  CodeEditorPage* page = open(QStringLiteral("t"), QStringLiteral("const a = 1;"));
  EXPECT_TRUE(editorModuleInProcess());
  ASSERT_NE(scintilla(page), nullptr);
  EXPECT_EQ(page->text(), QStringLiteral("const a = 1;"));
}

// Without the module the page says so where the editor would be and keeps the text as opened.
TEST(CodeEditorLoader, WithoutTheModuleANoticeStandsInAndKeepsTheText) {
  CodeEditorLoader missing(QStringLiteral("/nonexistent/quorvane-code-editor.so"));
  CodeEditorOptions options;
  options.content = QStringLiteral("rules: []");
  // The view is created with no parent, so the test owns it.
  const std::unique_ptr<CodeEditorView> view(missing.createView(options, nullptr));
  auto* notice = qobject_cast<QLabel*>(view->widget());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(),
            QStringLiteral("The code cannot be edited here: the code editor could not be loaded"));
  view->replaceText(QStringLiteral("changed"));
  EXPECT_EQ(view->text(), QStringLiteral("rules: []"));
  EXPECT_FALSE(view->isUndoAvailable());
}

TEST_F(CodeEditorPageTest, SaveFollowsTheDifferenceFromWhatWasOpened) {
  CodeEditorPage* page = open(QString(), QStringLiteral("x"));
  EXPECT_FALSE(saveEnabled(page));
  // Save compares the title and text with those at opening and does not just note that something
  // was edited: setting a title enables it, and clearing it again disables it.
  page->titleField()->setText(QStringLiteral("name"));
  EXPECT_TRUE(saveEnabled(page));
  page->titleField()->clear();
  EXPECT_FALSE(saveEnabled(page));
  // Puts the cursor behind the x, so typing y gives xy and not yx.
  scintilla(page)->setCursorPosition(0, 1);
  QTest::keyClicks(scintilla(page), QStringLiteral("y"));
  EXPECT_EQ(page->text(), QStringLiteral("xy"));
  EXPECT_TRUE(saveEnabled(page));
  page->editor()->undo();
  EXPECT_EQ(page->text(), QStringLiteral("x"));
  EXPECT_FALSE(saveEnabled(page)) << "undone back to the opening text";
  // One undo took back the typing. A second one must find nothing, or it would empty the editor.
  page->editor()->undo();
  EXPECT_EQ(page->text(), QStringLiteral("x")) << "the opening text is not an edit";
  scintilla(page)->setText(QStringLiteral("y"));
  click(page, QStringLiteral("editorSave"));
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved.first(), std::pair(QString(), QStringLiteral("y")));
}

TEST_F(CodeEditorPageTest, FindPanelCountsAndWrapsAround) {
  QString text;
  // Twelve lines, match 0 to match 11, so the plain word is found twelve times.
  for (int i = 0; i < 12; ++i) text += QStringLiteral("match %1\n").arg(i);
  CodeEditorPage* page = open(QStringLiteral("t"), text);
  EditorFindPanel* panel = page->findPanel();
  panel->setStacked(false);
  EXPECT_FALSE(panel->isVisible());
  // A closed panel asks for no height and so takes no room from the editor.
  EXPECT_EQ(panel->sizeHint().height(), 0);
  page->openSearch();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->height(), 64);
  auto* position = panel->findChild<QLabel*>(QStringLiteral("findPosition"));
  // Nothing is searched for yet, so there is no position and no next match to go to.
  EXPECT_EQ(position->text(), QStringLiteral("none"));
  EXPECT_FALSE(panel->findChild<QToolButton*>(QStringLiteral("findNext"))->isEnabled());
  QTest::keyClicks(panel->field(), QStringLiteral("match"));
  EXPECT_EQ(position->text(), QStringLiteral("1/12"));
  // Going back from the first match wraps to the last, 12/12, and going on from there wraps to
  // 1/12.
  click(panel, QStringLiteral("findPrevious"));
  EXPECT_EQ(position->text(), QStringLiteral("12/12"));
  EXPECT_EQ(page->editor()->selectedText(), QStringLiteral("match"));
  click(panel, QStringLiteral("findNext"));
  EXPECT_EQ(position->text(), QStringLiteral("1/12"));
  QTest::keyClick(panel->field(), Qt::Key_Return);
  EXPECT_EQ(position->text(), QStringLiteral("2/12"));
  // Typed behind the word already there, this makes the search text "match 1". The current match,
  // 2/12, is on the line match 1, which is also the first of the three lines now found.
  QTest::keyClicks(panel->field(), QStringLiteral(" 1"));
  EXPECT_EQ(position->text(), QStringLiteral("1/3")) << "match 1, 10 and 11";
  click(panel, QStringLiteral("findCase"));
  EXPECT_TRUE(panel->findChild<QToolButton*>(QStringLiteral("findCase"))->isChecked());
  click(panel, QStringLiteral("findClose"));
  EXPECT_FALSE(panel->isVisible());
}

// A text that fits shows no horizontal scroll bar; a longer line than the editor brings it.
TEST_F(CodeEditorPageTest, TheHorizontalBarFollowsTheLongestLine) {
  CodeEditorPage* page = open(QStringLiteral("t"), QStringLiteral("const a = 1;"));
  QsciScintilla* editor = scintilla(page);
  ASSERT_NE(editor, nullptr);
  editor->window()->resize(600, 400);
  editor->window()->show();
  waitUntil([&] { return editor->isVisible(); });
  // Lets the layout settle, since the next check is for a bar that is absent and would pass too
  // early.
  spinFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(editor->horizontalScrollBar()->isVisibleTo(editor));
  // A line of 400 letters is far wider than the 600 pixel window.
  editor->setText(QString(400, QLatin1Char('x')));
  EXPECT_TRUE(waitUntil([&] { return editor->horizontalScrollBar()->isVisibleTo(editor); }));
}

TEST_F(CodeEditorPageTest, StackedPanelInTheMobileView) {
  CodeEditorPage* page = open(QStringLiteral("t"), QStringLiteral("a"));
  // Stacked, the open panel is 120 high, against 64 in a single row.
  page->findPanel()->setStacked(true);
  page->openSearch();
  EXPECT_EQ(page->findPanel()->height(), 120);
}

TEST_F(CodeEditorPageTest, LeavingAsksTheOwner) {
  CodeEditorPage* page = open(QStringLiteral("t"), QStringLiteral("a"));
  scintilla(page)->setText(QStringLiteral("changed"));
  leaveAnswer = false;
  navigator->back();
  EXPECT_TRUE(waitUntil([&] { return popQuestions == 1; }));
  // Gives a page that leaves in spite of the answer time to do so before the depth is checked.
  spinFor(50ms);
  EXPECT_EQ(navigator->depth(), 1);
  EXPECT_EQ(page->text(), QStringLiteral("changed"));
  leaveAnswer = true;
  navigator->back();
  // Once the depth is 0 the page has been left, so `page` is not used again.
  EXPECT_TRUE(waitUntil([&] { return navigator->depth() == 0; }));
}

TEST_F(CodeEditorPageTest, UrlImportReplacesTheTextOrShowsTheFailure) {
  CodeEditorPage* page = open(QStringLiteral("t"), QStringLiteral("old"));
  fetchFails = true;
  // The import runs until its address dialog is up. It is not awaited here, because the test
  // itself must answer that dialog.
  auto importing = page->importFromUrl();
  ASSERT_NE(topOverlay<TextInputDialog>(), nullptr);
  answerTop(QStringLiteral("https://example.test/a.js"));
  EXPECT_TRUE(waitUntil([&] { return !shownMessage().isEmpty(); }));
  EXPECT_EQ(shownMessage(), QStringLiteral("Network exception: 404"));
  // A failed fetch leaves the text untouched.
  EXPECT_EQ(page->text(), QStringLiteral("old"));

  fetchFails = false;
  // An empty body is a valid result and not a failure: it replaces "old" with nothing, which also
  // differs from the opening text and enables Save.
  fetchBody = QByteArray();
  auto again = page->importFromUrl();
  answerTop(QStringLiteral("https://example.test/empty.js"));
  EXPECT_TRUE(waitUntil([&] { return page->text().isEmpty(); })) << "an empty body empties";
  EXPECT_TRUE(saveEnabled(page));
  // Both addresses were asked for; the failing fetch records its address before it throws.
  EXPECT_EQ(fetched.size(), 2);
}

TEST_F(CodeEditorPageTest, FileImportTakesOnlyUtf8) {
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("bad.js"));
  const QString good = dir.filePath(QStringLiteral("good.js"));
  // In UTF-8 the byte e9 opens a sequence of three bytes, so alone at the end it is invalid. The
  // pair c3 a9 is a valid é.
  for (const auto& [path, bytes] : {std::pair(bad, QByteArray("caf\xe9")),
                                    std::pair(good, QByteArray("const \xc3\xa9 = 1;"))}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  CodeEditorPage* page = open(QStringLiteral("t"), QStringLiteral("old"));
  pickedFile = bad;
  page->importFromFile();
  EXPECT_EQ(page->text(), QStringLiteral("old"));
  EXPECT_FALSE(shownMessage().isEmpty()) << "the failure is shown";
  pickedFile = good;
  page->importFromFile();
  EXPECT_EQ(page->text(), QStringLiteral("const é = 1;"));
  // Start at -1, so the zeros below show that the import left the cursor at the start of the text.
  int line = -1, index = -1;
  scintilla(page)->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(index, 0);
  // An empty path stands for a file choice that was cancelled.
  pickedFile.clear();
  page->importFromFile();
  EXPECT_EQ(page->text(), QStringLiteral("const é = 1;")) << "no file chosen";
}

}  // namespace
