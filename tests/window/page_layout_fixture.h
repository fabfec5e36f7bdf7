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
#include "model/app_setting_props.h"
#include "shell/app_root.h"

class QWidget;

// What a person reads on a screen, checked in the real window: every shown text has the room it
// asks for (a label whose size hint does not fit its width is cut or clipped; a wrapped one whose
// height for its width does not fit is cut below) and no two shown texts lie on each other. Each
// fault names the widget, its text and its rectangles; an empty list is a tidy screen.
QStringList textLayoutFaults(const QWidget& scope);

// The assembled app signed in, in a locale of the test's choice, with helpers that open pages as
// a person does: through the navigation, the settings entry and the rows of what is open.
class PageLayoutTest : public AppWindowTest {
 public:
  ~PageLayoutTest() override;

  // The app in the locale at the window size, on the home route (prompts count as shown).
  void openHomeIn(const QString& locale, QSize size);
  // The same without a sign-in: the login route.
  void openLoginIn(const QString& locale, QSize size);
  // Changes the app settings (before the route opens, as stored settings would).
  void updateAppSettings(const std::function<AppSettingProps(AppSettingProps)>& change);

  // The home page of the navigation destination ("dashboard", "plans", ...), once it shows.
  QWidget* showHomePage(const QString& destination);
  // Taps the widget of the name (an object name or a shown text) inside the top route, or the
  // home route when none is open, and gives the content of the route it opened once it shows.
  QWidget* openFrom(const QString& name);
  // The content of the top route once nothing moves in it any more.
  QWidget* settled(QWidget* content);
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
};

struct LayoutSize {
  const char* name;
  QSize window;
};

inline const LayoutSize kLayoutSizes[] = {{"Narrow", {420, 760}}, {"Wide", {1280, 800}}};

inline void PrintTo(const PageLayoutCase& page, std::ostream* out) { *out << page.name; }
inline void PrintTo(const LayoutSize& size, std::ostream* out) { *out << size.name; }

// The table's test: for each screen at each size, in Russian (long texts), the screen opens and
// textLayoutFaults finds nothing on it.
class PageLayoutTable : public PageLayoutTest,
                        public testing::WithParamInterface<std::tuple<PageLayoutCase, LayoutSize>> {
 protected:
  void expectTidyLayout();
};

std::string layoutCaseName(
    const testing::TestParamInfo<std::tuple<PageLayoutCase, LayoutSize>>& info);
