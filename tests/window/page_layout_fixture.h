#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "app_window_fixture.h"
#include "base/log.h"
#include "model/app_setting_props.h"
#include "shell/app_root.h"

class QWidget;

// What a person reads on a screen, checked in the real window: every shown text has the room it
// asks for (a label whose size hint does not fit its width is cut or clipped; a wrapped one whose
// height for its width does not fit is cut below) and no two shown texts lie on each other. Each
// fault names the widget, its text and its rectangles; an empty list is a tidy screen.
// Painted lists whose delegate tells what it paints (PaintedTextSource) are checked the same way,
// text by text.
QStringList textLayoutFaults(const QWidget& scope);

// What is wider than the view that holds it: a scroll area whose content scrolls sideways, a
// widget its parent's layout puts past its parent's edge (cut there), or the screen itself wider
// than the window.
QStringList widthFaults(const QWidget& scope);

// The assembled app signed in, in a locale of the test's choice, with helpers that open pages as
// a person does: through the navigation, the settings entry and the rows of what is open.
class PageLayoutTest : public AppWindowTest {
 public:
  using AppWindowTest::AppWindowTest;
  ~PageLayoutTest() override;

  // The app in the locale at the window size, on the home route (prompts count as shown).
  void openHomeIn(const QString& locale, QSize size);
  // The same without a sign-in: the login route.
  void openLoginIn(const QString& locale, QSize size);
  // Changes the app settings (before the route opens, as stored settings would).
  void updateAppSettings(const std::function<AppSettingProps(AppSettingProps)>& change);
  // Entries for the logs page to list.
  void addLogs(const QList<Log>& logs);

  // The home page of the navigation destination ("dashboard", "plans", ...), once it shows.
  QWidget* showHomePage(const QString& destination);
  // Taps the widget of the name (an object name or a shown text) inside the top route, or the
  // home route when none is open, and gives the content of the route it opened once it shows.
  QWidget* openFrom(const QString& name);
  // The same for a row of the first list shown in the top route (a painted row has no name).
  QWidget* openFromRow(int row);
  // The content of the top route once nothing moves in it any more.
  QWidget* settled(QWidget* content);

 private:
  // Runs the tap on the top route's content (or the home route) and gives the content of the
  // route it opened once that shows and settles.
  QWidget* openBy(const std::function<bool(QWidget& scope)>& tap);
};

// One screen of the layout table: how to reach it from the home route; null when it did not
// open.
struct PageLayoutCase {
  const char* name;
  std::function<QWidget*(PageLayoutTest&)> open;
  // Set before the home route opens (a setting the screen needs, a stored record).
  std::function<void(PageLayoutTest&)> prepare = {};
  // Screens before the sign-in start from the login route instead.
  bool signedIn = true;
  // What else the screen must show, checked after the layout.
  std::function<void(PageLayoutTest&, QWidget& screen)> expect = {};
};

struct LayoutSize {
  const char* name;
  QSize window;
};

inline const LayoutSize kLayoutSizes[] = {{"Narrow", {420, 760}}, {"Wide", {1280, 800}}};

inline void PrintTo(const PageLayoutCase& page, std::ostream* out) { *out << page.name; }
inline void PrintTo(const LayoutSize& size, std::ostream* out) { *out << size.name; }

// The table's test: for each screen at each size, in Russian (long texts), the screen opens and
// neither textLayoutFaults nor widthFaults finds anything on it; a pushed page or side sheet has
// a back or close button that closes it.
class PageLayoutTable : public PageLayoutTest,
                        public testing::WithParamInterface<std::tuple<PageLayoutCase, LayoutSize>> {
 protected:
  void expectTidyLayout();

 private:
  void expectWayBack(QWidget* screen);
};

std::string layoutCaseName(
    const testing::TestParamInfo<std::tuple<PageLayoutCase, LayoutSize>>& info);
