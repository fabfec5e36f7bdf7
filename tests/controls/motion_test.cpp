/*
 * Checks the motion of routes, row-to-page growth, stack slides, height changes and menu levels.
 * The motion formulas are asked directly at progress values between 0 and 1, without a window. The
 * other tests run real animations: spinFor steps into the middle of one, waitUntil waits for its
 * end. Most route tests open something in an OverlayFixture, take the top route, wait until it is
 * no longer entering, and only then dismiss or cover it. Motion needs a window in sight, so a test
 * that looks at a running animation first makes sure its window is shown.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "controls/action_menu.h"
#include "controls/action_menu_panel.h"
#include "controls/animated_size.h"
#include "controls/backdrop_blur.h"
#include "controls/container_transform_effect.h"
#include "controls/list_item.h"
#include "controls/overlay_route.h"
#include "controls/private/stack_slide_cover.h"
#include "controls/route_layer.h"
#include "controls/route_motion.h"
#include "controls/scale_fade_effect.h"
#include "controls/slide_cross_fade.h"
#include "controls/stack_slide.h"
#include "controls/widget_animation.h"
#include "model/runtime_providers.h"
#include "overlay_fixture.h"
#include "test_support.h"

namespace {

using Kind = RouteMotion::Kind;

// One expected row of the table below, with both times in milliseconds.
struct MotionCase {
  RouteKind route;
  Kind kind;
  int openMs;
  int closeMs;
};

TEST(RouteMotion, EachKindOfRouteHasItsOwnWayInAndOut) {
  // Most kinds leave faster than they come in; a page takes 300 ms both ways, and a popup has no
  // motion, hence 0 and 0.
  const QList<MotionCase> cases = {{RouteKind::dialog, Kind::fadeScale, 150, 75},
                                   {RouteKind::page, Kind::sharedAxis, 300, 300},
                                   {RouteKind::sideSheet, Kind::slideFromRight, 300, 250},
                                   {RouteKind::bottomSheet, Kind::slideFromBottom, 250, 200},
                                   {RouteKind::popup, Kind::none, 0, 0}};
  for (const MotionCase& c : cases) {
    const RouteMotion motion = RouteMotion::of(c.route);
    EXPECT_EQ(motion.kind, c.kind);
    EXPECT_EQ(motion.openMs, c.openMs);
    EXPECT_EQ(motion.closeMs, c.closeMs);
  }
  // The quick dialog differs from the plain one only on the way in, 100 ms against 150 ms.
  EXPECT_EQ(RouteMotion::quickDialog().openMs, 100);
  EXPECT_EQ(RouteMotion::quickDialog().closeMs, 75);
}

TEST(RouteMotion, LooksStartGoneAndEndInPlace) {
  const QSizeF size(400, 300);
  const RouteMotion dialog = RouteMotion::of(RouteKind::dialog);
  // The arguments are the progress, the size of the moving content, and whether it is coming in.
  // At progress 0 an arriving dialog is fully transparent and at 0.8 of its size.
  const RouteLook start = dialog.lookAt(0, size, true);
  EXPECT_EQ(start.backdrop, 0);
  EXPECT_EQ(start.opacity, 0);
  EXPECT_DOUBLE_EQ(start.scale, 0.8);
  EXPECT_EQ(dialog.lookAt(0.3, size, true).opacity, 1) << "opaque from 30 % on";
  // Leaving is not the way in played backwards: at 0.5 the opacity is 0.5, but the scale stays 1.
  const RouteLook leaving = dialog.lookAt(0.5, size, false);
  EXPECT_DOUBLE_EQ(leaving.opacity, 0.5) << "a plain fade out";
  EXPECT_EQ(leaving.scale, 1);

  // A side sheet starts a full width away, 400. A bottom sheet halfway in is still half its height
  // down, 300 / 2 = 150. A page moves by only 30.
  EXPECT_EQ(RouteMotion::of(RouteKind::sideSheet).lookAt(0, size, true).shift, QPointF(400, 0));
  EXPECT_EQ(RouteMotion::of(RouteKind::bottomSheet).lookAt(0.5, size, true).shift, QPointF(0, 150));
  EXPECT_EQ(RouteMotion::of(RouteKind::page).lookAt(0, size, true).shift, QPointF(30, 0));
  for (RouteKind kind :
       {RouteKind::dialog, RouteKind::page, RouteKind::sideSheet, RouteKind::bottomSheet}) {
    // At progress 1 the look has to change nothing, because the effect is taken off once the route
    // is in place; a remainder would show as a jump. The popup is left out, having no motion.
    const RouteLook end = RouteMotion::of(kind).lookAt(1, size, true);
    EXPECT_EQ(end.opacity, 1);
    EXPECT_EQ(end.scale, 1);
    EXPECT_EQ(end.backdrop, 1);
    EXPECT_TRUE(end.shift.isNull());
  }
}

TEST(ContainerTransform, TheBoxGrowsFromTheRowAndThePageFadesInEarly) {
  const QRectF row(20, 300, 360, 56);
  const QRectF page(0, 0, 420, 760);
  EXPECT_EQ(ContainerTransformEffect::boxAt(row, page, 0), row);
  EXPECT_EQ(ContainerTransformEffect::boxAt(row, page, 1), page);
  // Halfway, the box is only required to hold the row and lie within the page, so the easing
  // between the two ends may change without breaking this.
  const QRectF half = ContainerTransformEffect::boxAt(row, page, 0.5);
  EXPECT_TRUE(half.contains(row) && page.contains(half));
  // The page is still invisible at 5 % and fully opaque by 40 %, well before the box has its final
  // size.
  EXPECT_EQ(ContainerTransformEffect::pageOpacityAt(0.05), 0);
  EXPECT_EQ(ContainerTransformEffect::pageOpacityAt(0.4), 1);
}

TEST(WidgetAnimation, RunsOnlyWhileItsWindowIsInSight) {
  QWidget hidden;
  // The widget is never shown, so run() has to end the animation before it returns and still emit
  // finished exactly once; code that waits for the signal would otherwise hang.
  WidgetAnimation unseen(&hidden, 300);
  int finished = 0;
  QObject::connect(&unseen, &QAbstractAnimation::finished, [&] { ++finished; });
  unseen.run();
  EXPECT_EQ(unseen.progress(), 1) << "a hidden window jumps to the end";
  EXPECT_EQ(finished, 1);

  QWidget shown;
  shown.resize(100, 100);
  shown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  // Five seconds, so that a slow machine cannot reach the end within the 30 ms spent below.
  WidgetAnimation running(&shown, 5000);
  running.run();
  spinFor(30ms);
  EXPECT_TRUE(running.isRunning());
  EXPECT_LT(running.progress(), 1);
  // No event loop turn follows: the hide itself has to stop the animation and set it to its end
  // value.
  shown.hide();
  EXPECT_FALSE(running.isRunning()) << "hiding the window ends it";
  EXPECT_EQ(running.progress(), 1);
}

TEST(RouteTransitions, ADialogFadesInOverItsBarrierAndGoesWithoutTakingInput) {
  OverlayFixture f;
  auto* dialog = new QLabel("dialog");
  auto shown = f.overlays->openDialog(dialog, f.route);
  OverlayRoute* route = f.overlays->topRoute();
  ASSERT_NE(route, nullptr);
  EXPECT_TRUE(route->isEntering());
  // The effect sits on the dialog's content, not on the route, so the barrier around it does not
  // scale along.
  auto* effect = qobject_cast<ScaleFadeEffect*>(dialog->graphicsEffect());
  ASSERT_NE(effect, nullptr) << "the content fades and grows in";
  EXPECT_LT(effect->scale(), 1);
  ASSERT_TRUE(waitUntil([&] { return !route->isEntering(); }));
  EXPECT_EQ(dialog->graphicsEffect(), nullptr) << "drawn plainly once in place";
  EXPECT_EQ(route->motionProgress(), 1);

  // The route deletes itself once it has faded out, so from here on it is watched through a
  // QPointer.
  const QPointer<OverlayRoute> leaving(route);
  route->dismiss();
  // The route stops counting as the top one at once, though its widget stays in sight for the
  // fade. Mouse events pass through it meanwhile, so what lies below can be used straight away.
  EXPECT_EQ(f.overlays->topRoute(), nullptr);
  EXPECT_TRUE(leaving->isVisible()) << "it fades out";
  EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(waitUntil([&] { return leaving.isNull(); }));
}

TEST(RouteTransitions, ARouteWhoseOwnerGoesLeavesAtOnceWithoutPicturingItsLayer) {
  OverlayFixture f;
  // The owner is a child of the page, so deleting the page destroys the owner in the middle of the
  // page's own destructor.
  auto* owner = new QWidget(f.route);
  owner->show();
  auto shown = f.overlays->openDialog(new QLabel("dialog"), owner);
  const QPointer<OverlayRoute> route(f.overlays->topRoute());
  ASSERT_TRUE(waitUntil([&] { return !route->isEntering(); }));
  // Destroyed with the page around it, as a page's children go in its destructor.
  delete f.route;
  // Checked without an event loop turn. The route may be deleted at once or only hidden and
  // deleted later; either way it no longer paints.
  EXPECT_TRUE(route.isNull() || route->isHidden()) << "no fade out over a page being destroyed";
}

TEST(RouteTransitions, ARouteOnItsWayOutIsNoPartOfTheNextOnesBackdrop) {
  OverlayFixture f;
  auto* under = new QWidget(&f.window);
  // The reference picture, taken before any dialog exists. The red dialog makes even a faint
  // remainder of it show up in the comparison.
  const QImage before = BackdropBlur::of(*under).toImage();
  auto* dialog = new QLabel("dialog");
  dialog->setStyleSheet("background: red");
  auto shown = f.overlays->openDialog(dialog, f.route);
  OverlayRoute* route = f.overlays->topRoute();
  ASSERT_TRUE(waitUntil([&] { return !route->isEntering(); }));
  route->dismiss();
  ASSERT_TRUE(route->isVisible()) << "still fading out";
  // Created after the route, so it is stacked above it, and the picture of what lies below would
  // include the fading dialog if that were not left out.
  auto* above = new QWidget(&f.window);
  EXPECT_EQ(BackdropBlur::of(*above).toImage(), before);

  // Opening a route ends the fade at once, so right after the call the old one is already hidden
  // or deleted.
  const QPointer<OverlayRoute> leaving(route);
  auto next = f.overlays->openDialog(new QLabel("next"), f.route);
  EXPECT_TRUE(leaving.isNull() || leaving->isHidden())
      << "a route opening ends the motions below it, so it pictures them at rest";
}

TEST(RouteTransitions, APageKeepsWhatItCoversInSightUntilItIsInPlace) {
  OverlayFixture f;
  auto first = f.navigator->pushPage(new QLabel("first"));
  // Taken from the navigator's layer before the second page is pushed; afterwards top() gives the
  // new page.
  OverlayRoute* below = f.overlays->layer().top();
  ASSERT_TRUE(waitUntil([&] { return !below->isEntering(); }));
  auto second = f.navigator->pushPage(new QLabel("second"));
  OverlayRoute* above = f.overlays->layer().top();
  EXPECT_TRUE(above->isEntering());
  EXPECT_TRUE(below->isVisible()) << "still in sight while the new page comes in";
  EXPECT_NE(above->content()->graphicsEffect(), nullptr);
  EXPECT_TRUE(above->testAttribute(Qt::WA_OpaquePaintEvent))
      << "drawn over a picture of what it covers, which then needs no painting";
  ASSERT_TRUE(waitUntil([&] { return !above->isEntering(); }));
  // A covered page is hidden only after the move. Hiding it at the start would leave nothing
  // behind the incoming page.
  EXPECT_FALSE(below->isVisible());
  EXPECT_EQ(above->content()->graphicsEffect(), nullptr);
}

TEST(RouteTransitions, ARowOnTheMobileLayoutGrowsIntoItsPageAndBack) {
  // The 420 px width selects the mobile layout, on which the row's page grows out of the row.
  OverlayFixture f(420, 760);
  ListItem::Settings settings;
  settings.title = "DNS";
  OpenPageDelegate open;
  open.page = [](SheetType) { return new QLabel("page"); };
  settings.delegate = open;
  auto* row = new ListItem(settings, f.navigator, f.route);
  row->setGeometry(0, 300, 420, 56);
  row->show();
  // The click opens the page before it returns, so the route can be read on the next line.
  QTest::mouseClick(row, Qt::LeftButton);
  OverlayRoute* route = f.overlays->layer().top();
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->kind(), RouteKind::page);
  // A page otherwise moves by sharedAxis; the row has replaced that motion with its own.
  EXPECT_EQ(route->motion().kind, Kind::container);
  auto* grow = qobject_cast<ContainerTransformEffect*>(route->content()->graphicsEffect());
  ASSERT_NE(grow, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !route->isEntering(); }));

  const QPointer<OverlayRoute> leaving(route);
  route->dismiss();
  // The effect was on the content while it grew, and dismiss() has to have one there again before
  // it returns, or the first frame out would show the full page.
  EXPECT_NE(qobject_cast<ContainerTransformEffect*>(route->content()->graphicsEffect()), nullptr)
      << "shrinks back into the row";
  EXPECT_TRUE(waitUntil([&] { return leaving.isNull(); }));
}

TEST(StackSlide, SlidesOnlyWhenAskedAndShowsTheNewPageAtOnce) {
  QWidget window;
  window.resize(340, 220);
  QStackedWidget& stack = *new QStackedWidget(&window);
  auto* first = new QLabel("first");
  auto* second = new QLabel("second");
  stack.addWidget(first);
  stack.addWidget(second);
  stack.resize(300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* slide = new StackSlide(&stack);
  // Looked up again at each use, because a cover exists only for the length of a slide.
  const auto cover = [&] { return stack.findChild<StackSlideCover*>(); };
  // The second argument asks for the slide. Without it the page just changes and no cover is made.
  slide->show(second, false, true);
  EXPECT_EQ(stack.currentWidget(), second);
  EXPECT_FALSE(slide->isRunning());
  EXPECT_EQ(cover(), nullptr);

  slide->show(first, true, false);
  EXPECT_EQ(stack.currentWidget(), first) << "current, and taking input, at once";
  EXPECT_TRUE(slide->isRunning());
  ASSERT_NE(cover(), nullptr);
  EXPECT_TRUE(cover()->isVisible());
  EXPECT_EQ(cover()->geometry(), stack.rect());
  // The point is the middle of the 300 by 200 stack. childAt passes over widgets that are
  // transparent for mouse events, so it finds the page under the cover.
  EXPECT_EQ(stack.childAt(150, 100), first) << "the cover takes no input";
  spinFor(100ms);
  EXPECT_GT(slide->progress(), 0);
  EXPECT_LT(slide->progress(), 1);
  // The first slide is still under way here; the second has to take over and leave no cover of the
  // first behind.
  slide->show(second, true, true);
  EXPECT_EQ(stack.currentWidget(), second) << "a switch during a switch";
  ASSERT_TRUE(waitUntil([&] { return !slide->isRunning(); }));
  // A deleteLater() takes effect only when its event is delivered. Sending those events by hand
  // keeps the check from depending on when the loop last did so.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(cover(), nullptr);

  slide->show(first, true, true);
  stack.resize(320, 200);
  EXPECT_FALSE(slide->isRunning()) << "a resize ends the switch";
  // The cover may still await its deletion, so it only has to be out of sight.
  EXPECT_FALSE(cover() && cover()->isVisible());
}

TEST(AnimatedSize, EasesToTheChildsNewHeightFromTheTop) {
  QWidget host;
  auto* column = new QWidget;
  auto* rows = new QVBoxLayout(column);
  rows->addWidget(new QLabel("always"));
  auto* more = new QLabel("more");
  more->setFixedHeight(200);
  more->hide();
  rows->addWidget(more);
  // A linear curve over 200 ms, so that 60 ms later the height is clearly between its two ends.
  auto* box = new AnimatedSize(column, 200, QEasingCurve::Linear);
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(box);
  // The stretch takes up the spare height of the host, leaving the box at the height it asks for.
  layout->addStretch(1);
  host.resize(200, 400);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  const int collapsed = box->shownHeight();
  more->show();
  // Showing the label only posts a layout request, so the new target comes some event loop turns
  // later. The label adds 200 px, and 150 leaves room for style differences.
  ASSERT_TRUE(waitUntil([&] { return box->targetHeight() > collapsed + 150; }));
  spinFor(60ms);
  EXPECT_GT(box->shownHeight(), collapsed);
  EXPECT_LT(box->shownHeight(), box->targetHeight()) << "on its way";
  EXPECT_EQ(column->geometry().top(), 0) << "anchored at the top";
  ASSERT_TRUE(waitUntil([&] { return box->shownHeight() == box->targetHeight(); }));
  // Reaching the target ends the easing, but the layout around the box gives it that height in a
  // later turn, hence the second wait.
  EXPECT_TRUE(waitUntil([&] { return box->height() == box->targetHeight(); }));
}

TEST(ActionMenuList, SubEntriesCrossFadeInPlaceAndOpenOneMoreLevel) {
  OverlayFixture f(600, 400);
  auto* trigger = new QPushButton("More", f.route);
  trigger->setGeometry(500, 10, 40, 30);
  trigger->show();
  // Three levels: "Fetch" holds "Deeper", which holds "Import".
  const QList<MenuAction> actions{
      {"Fetch", {}, {}, {{"Deeper", {}, {}, {{"Import", [] {}, {}, {}}}}}}};
  auto closing = ActionMenu::open(*f.overlays, trigger, actions);
  auto* panel = qobject_cast<ActionMenuPanel*>(f.topContent());
  ASSERT_NE(panel, nullptr);
  // Hidden buttons are skipped, so an entry on a list out of sight is not found. The cast at the
  // end gives both returns the same type, which the deduced return type of the lambda needs.
  auto entry = [&](const QString& text) {
    for (QPushButton* button : panel->findChildren<QPushButton*>())
      if (button->text() == text && button->isVisible()) return button;
    return static_cast<QPushButton*>(nullptr);
  };
  QTest::mouseClick(entry("Fetch"), Qt::LeftButton);
  auto* fade = panel->findChild<SlideCrossFade*>();
  ASSERT_NE(fade, nullptr);
  // About a quarter of the 250 ms, so the fade is under way but not over.
  spinFor(60ms);
  EXPECT_GT(fade->progress(), 0);
  EXPECT_LT(fade->progress(), 1) << "the lists slide and cross-fade over 250 ms";
  ASSERT_TRUE(waitUntil([&] { return fade->progress() == 1; }));
  QTest::mouseClick(entry("Deeper"), Qt::LeftButton);
  EXPECT_EQ(panel->level(), 2);
  // From level 2 one step back leads to level 1, not to the root list.
  panel->back();
  EXPECT_EQ(panel->level(), 1) << "the deepest list goes back first";
  EXPECT_NE(f.topContent(), nullptr) << "going back never closes the menu";
}

}  // namespace
