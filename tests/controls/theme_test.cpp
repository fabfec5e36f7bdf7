/*
 * Follows a generated colour scheme to what ends up on screen: palette roles and style sheet text
 * first, then the palettes and painted pixels of a small page, and last a live binding that reacts
 * to settings. applyTheme covers one widget tree and applyApplicationTheme the whole application,
 * and a nested tree may keep a scheme of its own. Expected colours are read from the scheme's
 * fields, so the tests check how roles are assigned and not particular shades. The application's
 * style sheet and palette are shared by all tests in the process, which is why they run on a
 * fixture that resets both.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "controls/theme.h"
#include "controls/theme_binding.h"
#include "controls/theme_palette.h"
#include "controls/theme_style_sheet.h"
#include "model/color_scheme_generator.h"
#include "model/color_scheme_providers.h"
#include "model/pure_black_scheme.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "test_support.h"

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor colour(quint32 argb) { return QColor::fromRgba(argb); }

// Collects what Qt reports while a style sheet is parsed and applied.
class WarningLog {
 public:
  WarningLog() {
    // The list is static because a Qt message handler is a plain function pointer and its lambda
    // cannot capture anything. Every instance shares it, so it is emptied at the start.
    messages().clear();
    previous_ =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
          if (type == QtWarningMsg) messages().append(m);
        });
  }
  // Puts the former handler back; until then warnings go to the list and messages of other kinds
  // are dropped.
  ~WarningLog() { qInstallMessageHandler(previous_); }
  static QStringList& messages() {
    static QStringList list;
    return list;
  }

 private:
  QtMessageHandler previous_;
};

// Leaves the application unthemed for the next test.
class ThemeTest : public testing::Test {
 protected:
  void TearDown() override {
    // Both are global to the application and would otherwise colour the widgets of whichever test
    // runs next.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
  }
};

// A page with a label, a button and a box tinted with a scheme of its own holding another.
struct Page {
  // Must stay the first member: members are initialised in order and the others take it as parent,
  // just as tinted must come before its button. Being the parent, root also deletes them.
  QWidget root;
  QLabel* label = new QLabel(QStringLiteral("Status"), &root);
  QPushButton* button = new QPushButton(QStringLiteral("Connect"), &root);
  QWidget* tinted = new QWidget(&root);
  QPushButton* tintedButton = new QPushButton(QStringLiteral("#ABD397"), tinted);

  Page() {
    auto* layout = new QVBoxLayout(&root);
    layout->addWidget(label);
    layout->addWidget(button);
    layout->addWidget(tinted);
    (new QVBoxLayout(tinted))->addWidget(tintedButton);
    root.resize(320, 240);
  }
};

// The fill of a button: above its centred label, clear of the rounded corners.
QRgb fillOf(QPushButton& button) {
  // Grabbing paints the button as it would appear, so this reads the effect of the style sheet,
  // which a palette lookup could miss.
  const QImage image = button.grab().toImage();
  return image.pixel(image.width() / 2, 3);
}

TEST_F(ThemeTest, PaletteCarriesTheSchemeRoles) {
  const ColorScheme s = generateColorScheme(0xFF665390, Brightness::dark, SchemeVariant::tonalSpot);
  const QPalette p = themePalette(s);
  EXPECT_EQ(p.color(QPalette::Active, QPalette::Window), colour(s.surface));
  EXPECT_EQ(p.color(QPalette::Inactive, QPalette::WindowText), colour(s.onSurface));
  EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), colour(s.primary));
  EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), colour(s.onPrimary));
  EXPECT_EQ(p.color(QPalette::Active, QPalette::ToolTipBase), colour(s.inverseSurface));
  EXPECT_EQ(p.color(QPalette::Active, QPalette::PlaceholderText), colour(s.onSurfaceVariant));
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text).rgb(), colour(s.onSurface).rgb());
  // Disabled text keeps the colour and only lowers the alpha: 38 percent of 255 is 96.9, rounded
  // to 97.
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text).alpha(), 97);
}

TEST_F(ThemeTest, StyleSheetParsesAndFillsButtonsWithPrimary) {
  const ColorScheme s = generateColorScheme(0xFFE53935, Brightness::light, SchemeVariant::vibrant);
  const QString sheet = themeStyleSheet(s);
  // Looks for template placeholders left unfilled, of the form {name} or {name/12}. Ordinary rule
  // blocks do not match, as they hold spaces and colons.
  EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral(R"(\{[A-Za-z]+(/\d+)?\})"))));
  EXPECT_TRUE(sheet.contains(colour(s.primary).name()));

  // Installed before the theme is applied so that it hears the parser, and declared before the
  // page so that it also outlives it.
  WarningLog log;
  Page page;
  applyTheme(page.root, s);
  page.root.show();
  EXPECT_EQ(fillOf(*page.button), colour(s.primary).rgb());
  // Only messages that mention styles count, so an unrelated warning from the platform does not
  // fail the test.
  EXPECT_EQ(WarningLog::messages().filter(QStringLiteral("style"), Qt::CaseInsensitive),
            QStringList());
}

// A text field writes in the on-surface colour and its hint in the on-surface-variant one, which
// reads on the field's fill (not the text colour at half alpha).
TEST_F(ThemeTest, AFieldsHintReadsOnItsFill) {
  for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
    const ColorScheme s = generateColorScheme(0xFF6750A4, brightness, SchemeVariant::tonalSpot);
    Page page;
    auto* field = new QLineEdit(&page.root);
    field->setPlaceholderText(QStringLiteral("Hint"));
    page.root.layout()->addWidget(field);
    // Each pass replaces the application theme of the one before, so the second also shows that
    // nothing of the light scheme remains.
    applyApplicationTheme(s);
    page.root.show();
    EXPECT_EQ(field->palette().color(QPalette::Text), colour(s.onSurface));
    EXPECT_EQ(field->palette().color(QPalette::PlaceholderText), colour(s.onSurfaceVariant));
  }
}

// A combo box's arrow is an image the sheet names by the scheme's brightness; both exist.
TEST_F(ThemeTest, TheComboArrowFollowsTheBrightness) {
  for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
    const QString sheet =
        themeStyleSheet(generateColorScheme(0xFF6750A4, brightness, SchemeVariant::tonalSpot));
    // Captures the path between the brackets of url(), so the very file named by the sheet is the
    // one looked up.
    const QRegularExpressionMatch arrow =
        QRegularExpression(QStringLiteral(R"(down-arrow \{ image: url\(([^)]+)\))")).match(sheet);
    ASSERT_TRUE(arrow.hasMatch());
    EXPECT_TRUE(QFile::exists(arrow.captured(1))) << arrow.captured(1).toStdString();
    // Compares two booleans, so it fails both when the dark sheet lacks the dark image and when
    // the light sheet uses it.
    EXPECT_EQ(arrow.captured(1).contains(QStringLiteral("dark")), brightness == Brightness::dark);
  }
}

TEST_F(ThemeTest, SubtreeKeepsItsOwnScheme) {
  const ColorScheme app =
      generateColorScheme(0xFF1976D2, Brightness::light, SchemeVariant::content);
  const ColorScheme tint =
      generateColorScheme(0xFFABD397, Brightness::light, SchemeVariant::content);
  Page page;
  applyApplicationTheme(app);
  // The nested tree is themed on top of the application theme, whose rules would otherwise reach
  // it as well.
  applyTheme(*page.tinted, tint);
  page.root.show();
  EXPECT_EQ(page.label->palette().color(QPalette::WindowText), colour(app.onSurface));
  EXPECT_EQ(page.tinted->palette().color(QPalette::Window), colour(tint.surface));
  EXPECT_EQ(fillOf(*page.button), colour(app.primary).rgb());
  EXPECT_EQ(fillOf(*page.tintedButton), colour(tint.primary).rgb());
  EXPECT_EQ(themeSchemeOf(*page.button), app);
  // The scheme was set on the parent, so the lookup has to climb from the button to the nearest
  // themed ancestor; the other button has none and gets the application's scheme.
  EXPECT_EQ(themeSchemeOf(*page.tintedButton), tint);
}

TEST_F(ThemeTest, BindingReThemesAnOpenPageOnSeedModeAndPureBlack) {
  ProviderContainer container;
  ThemeProps theme = ThemeProps::storedSettingsDefault();
  theme.themeMode = ThemeMode::light;
  container.setStartValue(themeSettingProvider, theme);
  // The system is dark while the mode is fixed to light, so the first check proves that a fixed
  // mode wins over the system.
  container.setStartValue(systemBrightnessProvider, Brightness::dark);
  Page page;
  page.root.show();
  // Created after the page is shown, so the theme has to reach widgets that are already open.
  ThemeBinding binding(container);
  // Counting starts after the binding is built, so its first scheme is not included.
  int changes = 0;
  QObject::connect(&binding, &ThemeBinding::schemeChanged, [&] { ++changes; });

  // Compares the binding's scheme, the scheme found from the page, the palettes and a painted
  // pixel, so a change that stops halfway shows where it stopped.
  const auto expectShown = [&](const ColorScheme& expected, const char* what) {
    EXPECT_EQ(binding.scheme(), expected) << what;
    EXPECT_EQ(themeSchemeOf(page.root), expected) << what;
    EXPECT_EQ(page.root.palette().color(QPalette::Window), colour(expected.surface)) << what;
    EXPECT_EQ(page.label->palette().color(QPalette::WindowText), colour(expected.onSurface))
        << what;
    EXPECT_EQ(fillOf(*page.button), colour(expected.primary).rgb()) << what;
  };
  expectShown(generateColorScheme(0xFF1976D2, Brightness::light, SchemeVariant::content), "start");

  auto& settings = container.notifier(themeSettingProvider);
  settings.updateNotifierState([](ThemeProps p) {
    p.primaryColor = 0xFFE53935;
    return p;
  });
  // Checked directly after the update with no waiting, so the binding must re-theme within the
  // notification.
  expectShown(generateColorScheme(0xFFE53935, Brightness::light, SchemeVariant::content), "seed");

  // Only the mode changes here; the dark scheme comes from the system brightness set at the start,
  // with the seed kept from the previous step.
  settings.updateNotifierState([](ThemeProps p) {
    p.themeMode = ThemeMode::system;
    return p;
  });
  const ColorScheme dark =
      generateColorScheme(0xFFE53935, Brightness::dark, SchemeVariant::content);
  expectShown(dark, "system dark");

  settings.updateNotifierState([](ThemeProps p) {
    p.pureBlack = true;
    return p;
  });
  expectShown(pureBlackScheme(dark), "pure black");
  EXPECT_EQ(page.root.palette().color(QPalette::Window), QColor(Qt::black));

  // Pure black is still on, yet the plain light scheme is expected: the setting takes effect only
  // in dark mode.
  container.notifier(systemBrightnessProvider).setState(Brightness::light);
  expectShown(generateColorScheme(0xFFE53935, Brightness::light, SchemeVariant::content),
              "system light");
  // One change each for the seed, the system mode, pure black and the system brightness.
  EXPECT_EQ(changes, 4);

  // Text scale is part of the same settings value, so the provider does change; the binding must
  // compare the resulting schemes and not signal on every settings update.
  settings.updateNotifierState([](ThemeProps p) {
    p.textScale.enable = true;
    return p;
  });
  EXPECT_EQ(changes, 4);  // nothing of the scheme changed
}

}  // namespace
