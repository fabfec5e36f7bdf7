#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QRegion>
#include <functional>

#include "app_window_fixture.h"
#include "controls/backdrop_blur.h"
#include "controls/labelled_icon_button.h"
#include "controls/list_editor_page.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "pages/account/change_password_page.h"
#include "pages/profiles/code_editor_page.h"
#include "pages/profiles/landing_proxy_editor_page.h"
#include "pages/profiles/landing_proxy_page.h"
#include "pages/profiles/rules_page.h"
#include "pages/profiles/scripts_page.h"
#include "pages/proxy/feature_panel.h"
#include "pages/proxy/node_sheet.h"
#include "pages/proxy/tools_page.h"
#include "pages/store/commerce_records.h"
#include "pages/store/order_card_delegate.h"
#include "pages/store/order_list_state.h"
#include "pages/store/order_payment_page.h"
#include "pages/store/orders_page.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

// The page a tap opened, found in the content of the route it opened in.
using PageFinder = std::function<QWidget*(QWidget* content)>;

template <typename T>
PageFinder page() {
  return [](QWidget* content) -> QWidget* {
    if (auto* typed = qobject_cast<T*>(content)) return typed;
    return content->findChild<T*>();
  };
}

// One tap of a path: what is tapped (inside the top route, or the home route when none is
// open) and the page it opens on top; a tap without one switches the home page.
struct Tap {
  std::function<bool(AppWindowTest&, QWidget* scope)> tap;
  PageFinder opens;
};

Tap tapOn(const QString& name, PageFinder opens) {
  return {[name](AppWindowTest& test, QWidget* scope) { return test.click(name, scope); },
          std::move(opens)};
}

Tap navigateTo(const QString& destination) { return tapOn(destination, {}); }

struct OverlayPath {
  const char* name;
  QSize window;
  // Before the first tap, once the home route shows.
  std::function<void(AppWindowTest&)> prepare;
  QList<Tap> taps;
};

constexpr QPoint kBackgroundSample(28, 3);

bool nearColour(const QColor& seen, const QColor& wanted, int tolerance = 3) {
  return std::abs(seen.red() - wanted.red()) <= tolerance &&
         std::abs(seen.green() - wanted.green()) <= tolerance &&
         std::abs(seen.blue() - wanted.blue()) <= tolerance;
}

QWidget* titleIn(QWidget* scope) {
  if (!scope) return nullptr;
  for (QWidget* widget : scope->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (widget->isVisible() &&
        (name == QLatin1String("pageTitle") || name == QLatin1String("editorTitle") ||
         name == QLatin1String("nodeSheetTitle")))
      return widget;
  }
  return nullptr;
}

// Orders: one waiting for payment, so its card offers Pay.
void placeUnpaidOrder(AppWindowTest& test) {
  await(test.panelClient->saveOrder(QStringLiteral("month_price"), 1, std::nullopt));
}

bool tapPay(AppWindowTest& test, QWidget* scope) {
  auto* orders = scope ? scope->findChild<OrdersPage*>() : nullptr;
  if (!orders) return false;
  QAbstractItemView* list = orders->findChild<QAbstractItemView*>();
  if (!waitUntil([&] { return list->isVisible() && list->model()->rowCount() > 0; })) return false;
  const QModelIndex first = list->model()->index(0, 0);
  const Order order = orders->state().orders().value(0);
  return test.click(
      list->viewport(),
      OrderCardDelegate::payArea(order, list->visualRect(first), list->font()).center());
}

const QList<OverlayPath> kPaths = {
    {"NodeSheetFromTheDashboard", {1280, 800}, {}, {tapOn("nodeSelectionCard", page<NodeSheet>())}},
    {"NodeSheetOnTheNarrowLayout", {420, 760}, {}, {tapOn("nodeSelectionCard", page<NodeSheet>())}},
    {"ChainProxyEditorFromTheFeatureSheet",
     {1280, 800},
     {},
     {tapOn("featureButton", page<FeaturePanel>()),
      tapOn("chainProxyTile", page<LandingProxyPage>()),
      tapOn("addLandingProxy", page<LandingProxyEditorPage>())}},
    {"AddedRulesFromTheAdvancedConfiguration",
     {1280, 800},
     {},
     {tapOn("settingsEntry", page<QWidget>()), tapOn("Advanced configuration", page<QWidget>()),
      tapOn("Added rules", page<RulesPage>())}},
    {"CodeEditorFromTheScripts",
     {1280, 800},
     {},
     {tapOn("settingsEntry", page<QWidget>()), tapOn("Advanced configuration", page<QWidget>()),
      tapOn("Script", page<ScriptsPage>()), tapOn("addScript", page<CodeEditorPage>())}},
    {"FakeipFilterEditorFromTheDnsPage",
     {1280, 800},
     {},
     {tapOn("settingsEntry", page<QWidget>()), tapOn("Advanced configuration", page<QWidget>()),
      tapOn("DNS", page<QWidget>()), tapOn("Fakeip filter", page<ListEditorPage>())}},
    {"GeositeEditorFromTheDnsPage",
     {1280, 800},
     {},
     {tapOn("settingsEntry", page<QWidget>()), tapOn("Advanced configuration", page<QWidget>()),
      tapOn("DNS", page<QWidget>()), tapOn("Geosite", page<ListEditorPage>())}},
    {"ChangePasswordFromTheAccountMenu",
     {1280, 800},
     {},
     {navigateTo("nav_profile"), tapOn("Change password", page<ChangePasswordPage>())}},
    {"PayFromTheOrdersSheet",
     {1280, 800},
     placeUnpaidOrder,
     {navigateTo("nav_profile"),
      tapOn("Orders", page<OrdersPage>()),
      {tapPay, page<OrderPaymentPage>()}}},
};

void PrintTo(const OverlayPath& path, std::ostream* out) { *out << path.name; }

class OverlayStacking : public AppWindowTest, public testing::WithParamInterface<OverlayPath> {};

// For every path: after each tap the opened page takes the input at its centre, paints its own
// background in the theme's surface colour (nothing below shows through), and its title is
// shown whole and does not print over a title of the page below where that one is still visible.
TEST_P(OverlayStacking, TheOpenedPageLiesOnTopWithItsOwnBackground) {
  const OverlayPath& path = GetParam();
  openHome(path.window);
  if (path.prepare) path.prepare(*this);
  QWidget* parentTitle = titleIn(home().pageOf(home().shownPage()));
  OverlayRoute* previous = nullptr;
  for (int step = 0; step < path.taps.size(); ++step) {
    SCOPED_TRACE("tap " + std::to_string(step + 1));
    const Tap& tap = path.taps[step];
    QWidget* scope = previous ? previous->content() : &root();
    ASSERT_TRUE(tap.tap(*this, scope));
    if (!tap.opens) {
      QWidget* shown = nullptr;
      ASSERT_TRUE(waitUntil([&] {
        shown = home().pageOf(home().shownPage());
        return shown && shown->isVisible();
      }));
      parentTitle = titleIn(shown);
      continue;
    }
    QWidget* opened = nullptr;
    OverlayRoute* route = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
          route = topRoute();
          if (!route || route == previous || !route->content()) return false;
          opened = tap.opens(route->content());
          return opened && opened->isVisible() && route->content()->isVisible();
        },
        10s));
    // In place once its opening motion ends, however slowly the frames come.
    ASSERT_TRUE(waitUntil([&] { return !route->isEntering(); }));
    spinFor(100ms);

    const QRect area = inWindow(*route->content());
    QWidget* hit = widgetAt(area.center());
    EXPECT_TRUE(hit && (hit == route || route->isAncestorOf(hit)))
        << "under the centre: " << (hit ? hit->metaObject()->className() : "nothing");
    const QColor surface = QColor::fromRgba(themeSchemeOf(*route).surface);
    const QColor seen = grab().pixelColor(area.topLeft() + kBackgroundSample);
    EXPECT_TRUE(nearColour(seen, surface)) << "background " << seen.name().toStdString()
                                           << ", surface " << surface.name().toStdString();

    QWidget* title = titleIn(route->content());
    // At these widths every title has room: none is cut.
    if (auto* text = qobject_cast<OverflowTooltipText*>(title)) {
      EXPECT_FALSE(text->overflows()) << text->fullText().toStdString() << " is cut";
    }
    if (title && parentTitle && parentTitle->isVisible()) {
      const QRegion uncovered = QRegion(inWindow(*parentTitle)) - QRegion(area);
      EXPECT_FALSE(uncovered.intersects(inWindow(*title)))
          << "the title lies on the title below it";
    }
    parentTitle = title;
    previous = route;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, OverlayStacking, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<OverlayPath>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

using NarrowestWindow = AppWindowTest;

// At the narrowest window the Parts allow, the home route and the node sheet fit: nothing
// widens the window, the sheet's title shows whole and its labelled actions give way instead.
TEST_F(NarrowestWindow, HoldsTheHomeRouteAndTheNodeSheetHeader) {
  openHome(QSize(380, 760));
  EXPECT_EQ(root().width(), 380);
  ASSERT_TRUE(click(QStringLiteral("nodeSelectionCard")));
  NodeSheet* sheet = waitForRoute<NodeSheet>(nullptr);
  ASSERT_NE(sheet, nullptr);
  spinFor(200ms);
  EXPECT_EQ(root().width(), 380);
  auto* title = sheet->findChild<OverflowTooltipText*>(QStringLiteral("nodeSheetTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->overflows());
  const QRect inside(QPoint(), window().size());
  for (const char* name : {"renewSubscription", "latencyTest"}) {
    auto* action = sheet->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    EXPECT_TRUE(inside.contains(inWindow(*action))) << name;
    EXPECT_FALSE(inWindow(*action).intersects(inWindow(*title))) << name;
  }
  auto* latency = sheet->findChild<LabelledIconButton*>(QStringLiteral("latencyTest"));
  EXPECT_EQ(latency->shownLabel(), latency->text()) << "the short label stays whole";
}

}  // namespace

namespace {

using BlurredBackdrop = AppWindowTest;

// The picture behind a blurred sheet holds the whole page below it, also the controls that paint
// through a graphics effect (the dashboard's mode selector and connect button).
TEST_F(BlurredBackdrop, HoldsTheDashboardsConnectButton) {
  openHome(QSize(1280, 800));
  QWidget* button = shown(QStringLiteral("quickConnectButton"));
  ASSERT_NE(button, nullptr);
  // Clear of its label, which the blur spreads.
  const QRect area = inWindow(*button);
  const QPoint centre(area.left() + 60, area.center().y());
  const QColor before = grab().pixelColor(centre);
  ASSERT_TRUE(click(QStringLiteral("featureButton")));
  OverlayRoute* sheet = nullptr;
  ASSERT_NE(waitForRoute<FeaturePanel>(nullptr, &sheet), nullptr);
  spinFor(300ms);
  const QImage picture = sheet->backdrop().toImage();
  ASSERT_FALSE(picture.isNull());
  const QPoint inLayer = sheet->mapFrom(&window(), centre);
  const QColor seen = picture.pixelColor(inLayer * picture.width() / sheet->width());
  EXPECT_TRUE(nearColour(seen, before, 12))
      << "backdrop " << seen.name().toStdString() << ", button " << before.name().toStdString();
}

// A dialog over sheets on the home page blurs what the window showed: inside the sheets' area the
// dashboard's controls that paint through a graphics effect (the mode selector and the connect
// button) stay covered by the sheets, as on screen.
TEST_F(BlurredBackdrop, ADialogOverTheFeatureSheetsShowsNoDashboardControlThroughThem) {
  openHome(QSize(1280, 800));
  ASSERT_TRUE(click(QStringLiteral("featureButton")));
  OverlayRoute* feature = nullptr;
  ASSERT_NE(waitForRoute<FeaturePanel>(nullptr, &feature), nullptr);
  ASSERT_TRUE(waitUntil([&] { return !feature->isEntering(); }));
  ASSERT_TRUE(click(QStringLiteral("tunTile"), feature->content()));
  OverlayRoute* tun = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    tun = topRoute();
    return tun && tun != feature && tun->content() && tun->content()->isVisible() &&
           !tun->isEntering();
  }));
  spinFor(300ms);
  const QImage before = grab();
  ASSERT_TRUE(click(QStringLiteral("Stack mode"), tun->content()));
  OverlayRoute* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    dialog = topRoute();
    return dialog && dialog != tun && dialog->kind() == RouteKind::dialog &&
           !dialog->isEntering() && !dialog->backdrop().isNull();
  }));
  // What the window showed of the dialog's layer, blurred as the backdrop is.
  const QRect layer = inWindow(*dialog->parentWidget());
  const QImage expected = BackdropBlur::blurredImage(
      before.copy(layer).convertToFormat(QImage::Format_ARGB32_Premultiplied));
  const QImage picture = dialog->backdrop().toImage();
  ASSERT_EQ(picture.size(), expected.size());
  const qreal scale = qreal(picture.width()) / layer.width();
  const QRect sheets = inWindow(*tun->content()) | inWindow(*feature->content());
  const QRect panel = inWindow(*dialog->content());
  int checked = 0;
  for (const char* name : {"quickConnectButton", "modeOptionGlobal"}) {
    QWidget* control = home().findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    // Clear of the sheets' edge, which the blur spreads.
    const QRect covered = (inWindow(*control) & sheets).adjusted(24, 0, 0, 0);
    ASSERT_FALSE(covered.isEmpty()) << name << " lies outside the sheets";
    int worst = 0;
    QPoint worstAt;
    for (int y = covered.top(); y <= covered.bottom(); y += 2)
      for (int x = covered.left(); x <= covered.right(); x += 2) {
        if (panel.contains(x, y)) continue;
        const QPoint at(qFloor((x - layer.left()) * scale), qFloor((y - layer.top()) * scale));
        const QColor seen = picture.pixelColor(at);
        const QColor wanted = expected.pixelColor(at);
        const int difference =
            std::max({std::abs(seen.red() - wanted.red()), std::abs(seen.green() - wanted.green()),
                      std::abs(seen.blue() - wanted.blue())});
        ++checked;
        if (difference > worst) {
          worst = difference;
          worstAt = QPoint(x, y);
        }
      }
    EXPECT_LE(worst, 12) << name << " shows through the sheets at " << worstAt.x() << ","
                         << worstAt.y();
  }
  EXPECT_GT(checked, 0);
}

}  // namespace

namespace {

using NodeSheetBanner = AppWindowTest;

// The status row paints one fill: beside its text the colour is that of its padding.
TEST_F(NodeSheetBanner, PaintsOneFillUnderItsIconAndText) {
  openHome(QSize(420, 760));
  ASSERT_TRUE(click(QStringLiteral("nodeSelectionCard")));
  NodeSheet* sheet = waitForRoute<NodeSheet>(nullptr);
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(click(QStringLiteral("latencyTest"), sheet));
  QWidget* banner = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    banner = sheet->findChild<QWidget*>(QStringLiteral("nodeSheetBanner"));
    return banner && banner->isVisible();
  }));
  spinFor(300ms);
  QWidget* text = banner->findChild<QWidget*>(QStringLiteral("nodeSheetStatus"));
  ASSERT_NE(text, nullptr);
  const QImage picture = grab();
  const QRect row = inWindow(*banner);
  const QRect label = inWindow(*text);
  const QColor padding = picture.pixelColor(row.left() + 4, row.center().y());
  const QColor besideText = picture.pixelColor(label.right() - 2, label.center().y());
  EXPECT_TRUE(nearColour(besideText, padding, 2))
      << "beside the text " << besideText.name().toStdString() << ", padding "
      << padding.name().toStdString();
}

}  // namespace

namespace {

using PushedPage = AppWindowTest;

// On the narrow layout the account menu's tools entry pushes the tools page: its back button
// returns to the account page.
TEST_F(PushedPage, TheToolsPageFromTheAccountMenuGoesBackByItsButton) {
  openHome(QSize(420, 760));
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  ASSERT_TRUE(click(QStringLiteral("ToolsSettings")));
  OverlayRoute* route = nullptr;
  ToolsPage* tools = waitForRoute<ToolsPage>(nullptr, &route);
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(click(QStringLiteral("backButton"), tools));
  EXPECT_TRUE(waitUntil([&] { return topRoute() != route; }));
  EXPECT_EQ(home().shownPage(), PageLabel::profile);
}

}  // namespace
