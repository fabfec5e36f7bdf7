#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <functional>

#include "app_window_fixture.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "controls/toggle_switch.h"
#include "l10n/message_catalogue.h"
#include "look_switch_fixture.h"
#include "model/settings_providers.h"
#include "pages/profiles/landing_proxy_card_delegate.h"
#include "pages/profiles/script_card_delegate.h"
#include "pages/proxy/outbound_mode_selector.h"
#include "profiles/script_store.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

using namespace look_check;

const QStringList kLocales = {"en", "ja", "ko", "ru", "vi", "zh_CN", "zh_TW"};
constexpr double kTextContrast = 4.5;
// Large text (24 px, or 19 px bold) needs less.
constexpr double kLargeTextContrast = 3.0;
constexpr double kIconContrast = 3.0;

// A main screen and the taps that open it from the login or home route.
struct Screen {
  const char* name;
  bool signedIn;
  std::function<void(ProviderContainer&, PreferencesStore&)> prepare;
  QStringList taps;
  QSize window = {1280, 800};
  // After the taps, in the screen in front.
  std::function<void(QWidget& front)> then = {};
  // Texts that a delegate paints, in window coordinates.
  std::function<QList<QRect>(AppWindowTest&, QWidget& front)> paintedTexts = {};
  // A part whose colours are fixed by design (the code editor's light text area): the
  // background's brightness is judged above it.
  const char* fixedColours = nullptr;
};

void offerLogs(ProviderContainer& container, PreferencesStore&) {
  AppSettingProps settings = container.read(appSettingProvider);
  settings.openLogs = true;
  container.notifier(appSettingProvider).setState(settings);
}

// Two chain proxies, the first in use.
void storeChainProxies(ProviderContainer&, PreferencesStore& preferences) {
  const QString document = QStringLiteral(
      R"({"activeId":"1","items":[)"
      R"({"id":"1","label":"Tokyo landing","ip":"203.0.113.7","port":1080,"username":"u",)"
      R"("password":"","protocol":"socks5"},)"
      R"({"id":"2","label":"","ip":"198.51.100.4","port":8080,"username":"","password":"",)"
      R"("protocol":"http"}]})");
  ASSERT_TRUE(await(preferences.setPreferenceString(QStringLiteral("landing_proxy"), document)));
}

// Two scripts; the card's buttons show both of their labels once the second is applied.
void storeScripts(ProviderContainer& container, PreferencesStore& preferences) {
  const QDir home = QFileInfo(preferences.filePath()).dir();
  ScriptStore store(container, [home](qint64 id) {
    return home.filePath(QStringLiteral("scripts/%1.js").arg(id));
  });
  for (const char* label : {"first", "second"})
    ASSERT_TRUE(await(store.saveScript(std::nullopt, QString::fromLatin1(label),
                                       ScriptStore::kNewScriptText))
                    .saved.has_value());
}

QListView* scriptCards(QWidget& front) {
  auto* list = front.findChild<QListView*>(QStringLiteral("scripts"));
  return list && list->isVisible() && list->model()->rowCount() == 2 ? list : nullptr;
}

void applySecondScript(QWidget& front) {
  ASSERT_TRUE(waitUntil([&] { return scriptCards(front) != nullptr; }));
  QListView* list = scriptCards(front);
  const QModelIndex second = list->model()->index(1, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    ScriptCardDelegate::actionRect(list->visualRect(second)).center());
  ASSERT_TRUE(waitUntil([&] { return second.data(ScriptCardDelegate::AppliedRole).toBool(); }));
}

QList<QRect> scriptActions(AppWindowTest& test, QWidget& front) {
  QListView* list = scriptCards(front);
  if (!list) return {};
  QList<QRect> actions;
  for (int row = 0; row < 2; ++row) {
    const QRect action =
        ScriptCardDelegate::actionRect(list->visualRect(list->model()->index(row, 0)));
    actions.append(QRect(test.inWindow(*list->viewport(), action.topLeft()), action.size()));
  }
  return actions;
}

// The screen shows a switch that is off, in view: the colour check judges it too.
void showsAnOffSwitch(QWidget& front) {
  bool found = false;
  for (ToggleSwitch* toggle : shownSwitches(front))
    found |= !toggle->value() && toggle->visibleRegion().boundingRect().height() >= 10;
  EXPECT_TRUE(found) << "no switch off in view";
}

// The account's subscription has come: the header shows its plan and expiry chips.
void showsTheSubscription(QWidget& front) {
  ASSERT_TRUE(waitUntil([&] {
    auto* expiry = front.findChild<QLabel*>(QStringLiteral("expiry"));
    return expiry && expiry->isVisible() && expiry->text() != appMessages().noExpired();
  })) << "no subscription in the account card";
}

QList<QRect> inUseBadge(AppWindowTest& test, QWidget& front) {
  auto* list = front.findChild<QListView*>(QStringLiteral("landingProxies"));
  if (!list || !list->isVisible() || list->model()->rowCount() == 0) return {};
  const QRect badge = LandingProxyCardDelegate::badgeRect(
      list->visualRect(list->model()->index(0, 0)), list->font());
  return {QRect(test.inWindow(*list->viewport(), badge.topLeft()), badge.size())};
}

// A port the editor refuses: its message shows under the field.
void typeInvalidPort(QWidget& front) {
  auto* port = front.findChild<QLineEdit*>(QStringLiteral("proxyPort"));
  ASSERT_NE(port, nullptr);
  port->setFocus();
  port->selectAll();
  QTest::keyClicks(port, QStringLiteral("80a"));
}

const QList<Screen> kScreens = {
    {"Login", false, {}, {}},
    {"LoginLanguageMenu", false, {}, {"languageButton"}},
    {"LoginThemeMenu", false, {}, {"themeButton"}, {1280, 800}, showsAnOffSwitch},
    {"LoginNarrow", false, {}, {}, {420, 760}},
    {"AccountPageNarrow", true, {}, {"nav_profile"}, {420, 760}, showsTheSubscription},
    {"Dashboard", true, {}, {}},
    {"DashboardWithTheNodeSheet", true, {}, {"nodeSelectionCard"}},
    {"AccountPage", true, {}, {"nav_profile"}, {1280, 800}, showsTheSubscription},
    {"OrdersSheet", true, {}, {"nav_profile", "Orders"}},
    {"Plans", true, {}, {"nav_plans"}},
    {"PlanDetail", true, {}, {"nav_plans", "Buy"}},
    {"ToolsPage", true, {}, {"settingsEntry"}},
    {"LanguageDialog", true, {}, {"settingsEntry", "languageRow"}},
    {"ThemePage", true, {}, {"settingsEntry", "Theme"}, {1280, 800}, showsAnOffSwitch},
    {"BasicConfiguration", true, {}, {"settingsEntry", "Basic configuration"}},
    {"Logs", true, offerLogs, {"nav_logs"}},
    {"ChainProxyPage",
     true,
     storeChainProxies,
     {"featureButton", "chainProxyTile"},
     {1280, 800},
     {},
     inUseBadge},
    {"ChainProxyEditor",
     true,
     {},
     {"featureButton", "chainProxyTile", "addLandingProxy"},
     {1280, 800},
     typeInvalidPort},
    {"RulesPage", true, {}, {"settingsEntry", "Advanced configuration", "Added rules"}},
    {"ScriptsPage",
     true,
     storeScripts,
     {"settingsEntry", "Advanced configuration", "Script"},
     {1280, 800},
     applySecondScript,
     scriptActions},
    {"CodeEditor",
     true,
     {},
     {"settingsEntry", "Advanced configuration", "Script", "addScript"},
     {1280, 800},
     {},
     {},
     "codeEditor"},
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

std::string describe(const QWidget& widget, const QString& text = {}) {
  const QWidget* parent = widget.parentWidget();
  return QStringLiteral("%1 '%2' \"%3\" in '%4'")
      .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(),
           text.left(40), parent ? parent->objectName() : QString())
      .toStdString();
}

// Unselected options of the outbound mode selector are drawn dimmed by design.
bool dimmedByDesign(const QWidget& widget) {
  const auto* option = qobject_cast<const ModeOptionLabel*>(&widget);
  return option && !option->isSelected();
}

class LookSwitch : public AppWindowTest, public testing::WithParamInterface<Screen> {
 protected:
  ~LookSwitch() override { loadMessages(*parseLocale(QStringLiteral("en"))); }

  void open(const Screen& screen) {
    if (screen.signedIn) {
      openHome(screen.window);
    } else {
      openLogin(screen.window);
    }
    if (screen.prepare) screen.prepare(container, preferences);
    for (const QString& tap : screen.taps) {
      OverlayRoute* before = topRoute();
      ASSERT_TRUE(click(tap, before ? before->content() : &root())) << tap.toStdString();
      spinFor(400ms);
    }
    spinFor(300ms);
    if (screen.then) screen.then(front());
    spinFor(100ms);
  }

  // The screen in front: the top route's content, else the route's shown page.
  QWidget& front() {
    if (OverlayRoute* route = topRoute()) return *route;
    if (root().routeName() == QLatin1String("/home")) return *home().pageOf(home().shownPage());
    return *root().route();
  }

  void switchTheme(const std::function<void(ThemeProps&)>& change) {
    ThemeProps theme = container.read(themeSettingProvider);
    change(theme);
    container.notifier(themeSettingProvider).setState(theme);
    settle();
  }
  void switchLocale(const QString& locale) {
    AppSettingProps settings = container.read(appSettingProvider);
    settings.locale = locale;
    container.notifier(appSettingProvider).setState(settings);
    settle();
  }
  void settle() { spinFor(400ms); }

  // The window once what it shows has come to rest (a load that answered late, a transition
  // still running on a busy machine): two pictures a moment apart are alike. A screen that
  // never rests (a running clock) is taken as it is after a few seconds.
  QImage stillPicture() {
    QImage picture = grab();
    for (int tries = 0; tries < 40; ++tries) {
      spinFor(100ms);
      QImage next = grab();
      if (next == picture) break;
      picture = std::move(next);
    }
    return picture;
  }

  // No shown text anywhere in the window is another locale's text of a message, and the screen
  // in front shows at least one text of the current catalogue.
  void expectTextsOf(const QString& locale) {
    const QSet<QString> stale = staleTexts(locale, kLocales);
    QSet<QString> current;
    for (const QString& text : catalogue(locale)) current.insert(text);
    for (const ShownText& shown : shownTexts(window()))
      EXPECT_FALSE(stale.contains(shown.text))
          << "left behind: " << describe(*shown.widget, shown.text);
    bool showsCatalogue = false;
    for (const ShownText& shown : shownTexts(front()))
      showsCatalogue |= current.contains(shown.text);
    EXPECT_TRUE(showsCatalogue) << "no text of the " << locale.toStdString()
                                << " catalogue in front";
  }

  // The screen in front has the scheme's brightness, and every shown text and icon in it stands
  // out from what lies behind it.
  void expectColours() {
    QWidget& scope = front();
    const QImage picture = stillPicture();
    if (qEnvironmentVariableIsSet("LOOK_SWITCH_SHOTS"))
      picture.save(QStringLiteral("/tmp/look-%1-%2.png").arg(GetParam().name).arg(++shots_));
    const bool dark = themeSchemeOf(scope).surface != 0 && isDarkScheme(themeSchemeOf(scope));
    QRect judged = inWindow(scope);
    if (const char* fixed = GetParam().fixedColours) {
      QWidget* part = scope.findChild<QWidget*>(QString::fromLatin1(fixed));
      if (part && part->isVisible()) judged.setBottom(inWindow(*part).top() - 1);
    }
    const Ink page = inkIn(picture, judged);
    EXPECT_EQ(QColor::fromRgb(page.background).lightness() < 128, dark)
        << "background " << QColor::fromRgb(page.background).name().toStdString();
    int checked = 0;
    for (const ShownText& shown : shownTexts(scope)) {
      const QRect area = visibleArea(*shown.widget);
      if (area.height() < 10 || !uncovered(*shown.widget) || dimmedByDesign(*shown.widget))
        continue;
      const Ink ink = inkIn(picture, area);
      const QFontInfo font(shown.widget->font());
      const bool large = font.pixelSize() >= 24 || (font.pixelSize() >= 19 && font.bold());
      ++checked;
      EXPECT_GE(ink.contrast(), large ? kLargeTextContrast : kTextContrast)
          << describe(*shown.widget, shown.text) << " ink "
          << QColor::fromRgb(ink.ink).name().toStdString() << " on "
          << QColor::fromRgb(ink.background).name().toStdString();
    }
    if (GetParam().paintedTexts) {
      const QList<QRect> painted = GetParam().paintedTexts(*this, scope);
      EXPECT_FALSE(painted.isEmpty()) << "no painted text in front";
      for (const QRect& area : painted) {
        const Ink ink = inkIn(picture, area);
        EXPECT_GE(ink.contrast(), kTextContrast)
            << "painted text at " << area.x() << "," << area.y() << " ink "
            << QColor::fromRgb(ink.ink).name().toStdString() << " on "
            << QColor::fromRgb(ink.background).name().toStdString();
      }
    }
    EXPECT_GT(checked, 0) << "no text in front";
    for (QWidget* icon : shownIcons(scope)) {
      const QRect area = visibleArea(*icon);
      if (area.height() < 10 || !uncovered(*icon)) continue;
      const Ink ink = inkIn(picture, area);
      EXPECT_GE(ink.contrast(), kIconContrast)
          << "icon " << describe(*icon) << " ink " << QColor::fromRgb(ink.ink).name().toStdString()
          << " on " << QColor::fromRgb(ink.background).name().toStdString();
    }
    // A switch, on or off, stands out from its surroundings as an icon does, and its knob from
    // the end of the track it has left.
    for (ToggleSwitch* toggle : shownSwitches(scope)) {
      const QRect area = visibleArea(*toggle);
      if (area.height() < 10 || !uncovered(*toggle)) continue;
      const std::string state = toggle->value() ? "on" : "off";
      const Ink ink = inkIn(picture, area);
      EXPECT_GE(ink.contrast(), kIconContrast)
          << "switch " << state << " " << describe(*toggle) << " ink "
          << QColor::fromRgb(ink.ink).name().toStdString() << " on "
          << QColor::fromRgb(ink.background).name().toStdString();
      const QPointF knob = toggle->knobCentre();
      const QRectF track = toggle->track();
      const QPointF otherEnd(track.left() + track.right() - knob.x(), knob.y());
      const QRgb knobColour = picture.pixel(inWindow(*toggle, knob.toPoint()));
      const QRgb trackColour = picture.pixel(inWindow(*toggle, otherEnd.toPoint()));
      EXPECT_GE(contrast(knobColour, trackColour), kIconContrast)
          << "the knob of a switch " << state << " " << describe(*toggle) << ": "
          << QColor::fromRgb(knobColour).name().toStdString() << " on its track "
          << QColor::fromRgb(trackColour).name().toStdString();
    }
  }

  // A long translation never pushes the screen in front wider than its scroll view.
  void expectFitsItsWidth() {
    for (QScrollArea* scroll : front().findChildren<QScrollArea*>()) {
      // Rows meant to scroll sideways are left out.
      if (!scroll->isVisible() || !scroll->widget() ||
          scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        continue;
      EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width())
          << describe(*scroll->widget());
    }
  }

  // The navigation's labels are never cut short.
  void expectNavigationLabelsWhole() {
    for (QAbstractButton* button : window().findChildren<QAbstractButton*>()) {
      if (!button->isVisible() || !button->objectName().startsWith(QLatin1String("nav_"))) continue;
      EXPECT_GE(button->width(), button->sizeHint().width()) << describe(*button, button->text());
    }
  }

  QRect visibleArea(const QWidget& widget) const {
    const QRect shown = widget.visibleRegion().boundingRect();
    return shown.isEmpty() ? QRect() : QRect(inWindow(widget, shown.topLeft()), shown.size());
  }

  // The pixel size of each text in front, to compare across a text scale switch.
  QList<std::pair<QPointer<QWidget>, int>> textSizes() {
    QList<std::pair<QPointer<QWidget>, int>> sizes;
    for (const ShownText& shown : shownTexts(front()))
      sizes.append({shown.widget, QFontInfo(shown.widget->font()).pixelSize()});
    return sizes;
  }

  int shots_ = 0;

  static bool isDarkScheme(const ColorScheme& scheme) {
    return QColor::fromRgba(scheme.surface).lightness() < 128;
  }
};

// The screen stays open while the mode, the seed colour, the language and the text scale
// switch; after each switch what it shows follows at once.
TEST_P(LookSwitch, EverySwitchReachesWhatIsShown) {
  open(GetParam());
  switchTheme([](ThemeProps& theme) { theme.themeMode = ThemeMode::light; });
  {
    SCOPED_TRACE("dark");
    switchTheme([](ThemeProps& theme) { theme.themeMode = ThemeMode::dark; });
    expectColours();
  }
  {
    SCOPED_TRACE("light");
    switchTheme([](ThemeProps& theme) { theme.themeMode = ThemeMode::light; });
    expectColours();
  }
  {
    SCOPED_TRACE("seed colour");
    const QRgb before = themeSchemeOf(front()).primary;
    switchTheme([](ThemeProps& theme) { theme.primaryColor = 0xff795548; });
    EXPECT_NE(themeSchemeOf(front()).primary, before);
    expectColours();
  }
  for (const char* locale : {"zh_CN", "ru", "en"}) {
    SCOPED_TRACE(locale);
    switchLocale(QString::fromLatin1(locale));
    expectTextsOf(QString::fromLatin1(locale));
  }
  {
    SCOPED_TRACE("text scale 1.3");
    const auto before = textSizes();
    switchTheme([](ThemeProps& theme) { theme.textScale = {true, 1.3}; });
    int grown = 0;
    for (const auto& [widget, size] : before) {
      if (!widget || !widget->isVisible()) continue;
      const int now = QFontInfo(widget->font()).pixelSize();
      EXPECT_GE(now, size * 1.2) << describe(*widget) << " from " << size << " px";
      ++grown;
    }
    EXPECT_GT(grown, 0) << "no text in front kept across the switch";
    expectNavigationLabelsWhole();
  }
  {
    SCOPED_TRACE("dark, ru, scaled");
    switchTheme([](ThemeProps& theme) { theme.themeMode = ThemeMode::dark; });
    switchLocale(QStringLiteral("ru"));
    expectColours();
    expectTextsOf(QStringLiteral("ru"));
    expectNavigationLabelsWhole();
    expectFitsItsWidth();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LookSwitch, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
