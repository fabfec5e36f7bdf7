/*
 * Measures a live widget tree for text without enough room, texts that lie on each other and
 * widgets wider than what holds them, and drives the app to the screens to be measured. The fault
 * functions return descriptions instead of asserting, so one failure can list everything wrong on
 * a screen. The openers go through taps and polling: a new route is known by differing from the
 * top route before the tap, and its content is handed on only after its texts stop moving, since
 * rectangles taken during a slide would mean nothing. The table test ties this together: prepare,
 * open the app at a size, open the screen, measure, then close it.
 */
#include "page_layout_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "controls/clamped_text.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_route.h"
#include "controls/painted_text.h"
#include "controls/route_kind.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/logs_notifier.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

// Overlaps and overhangs smaller than this are rounding, not a fault.
constexpr int kSlack = 2;

// The widget pointer is borrowed, so entries are good only while the measured widgets live; they
// are built and used within one textLayoutFaults call.
struct ShownText {
  const QWidget* widget;
  QString text;
  // What of it the window shows, in window coordinates.
  QRect visible;
};

// The first matching type decides. A widget of no listed type gives an empty text, which
// textLayoutFaults passes over.
QString shownTextOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const OverflowTooltipText*>(&widget))
    return label->fullText();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* clamped = qobject_cast<const ClampedText*>(&widget)) return clamped->text();
  // Must come before the QAbstractButton case: a QToolButton is one too, and an icon-only button
  // would then count as showing a text it does not draw.
  if (const auto* tool = qobject_cast<const QToolButton*>(&widget))
    return tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : tool->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  return {};
}

// The room a text asks for that its widget does not give it, as a description; empty when it fits.
QString missingRoom(const QWidget& widget) {
  const QSize hint = widget.sizeHint();
  // A clamped text is cut on purpose after its last line; its lines need their height.
  if (const auto* clamped = qobject_cast<const ClampedText*>(&widget)) {
    const int needed = clamped->heightForWidth(clamped->width());
    // With 60 needed, a height of 58 still passes and 57 is reported.
    if (needed > clamped->height() + kSlack)
      return QStringLiteral("its %1 lines need %2 high, has %3")
          .arg(clamped->linesAt(clamped->width()).size())
          .arg(needed)
          .arg(clamped->height());
    return {};
  }
  // A wrapped label may be narrower than its size hint and still fit by taking more lines, so it
  // is judged by its height at the width it has and must not reach the width test below.
  if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->wordWrap()) {
    const int needed = label->heightForWidth(label->width());
    if (needed > label->height() + kSlack)
      return QStringLiteral("needs %1 high at %2 wide, has %3")
          .arg(needed)
          .arg(label->width())
          .arg(label->height());
    return {};
  }
  // Other texts are judged by width: a hint of 120 passes in a 118 wide widget and is reported in
  // a 117 wide one.
  if (hint.width() > widget.width() + kSlack)
    return QStringLiteral("needs %1 wide, has %2").arg(hint.width()).arg(widget.width());
  return {};
}

QString describe(const ShownText& shown) {
  const QRect at = shown.visible;
  return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
      .arg(QString::fromLatin1(shown.widget->metaObject()->className()), shown.text)
      .arg(at.x())
      .arg(at.y())
      .arg(at.width())
      .arg(at.height());
}

QString describeWidget(const QWidget& widget) {
  const QString name = widget.objectName();
  return QString::fromLatin1(widget.metaObject()->className()) +
         (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

// Whether the widget's place is given by a layout of its parent (not moved by hand, as slides
// and carousels move theirs).
bool placedByLayout(const QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  if (!parent || !parent->layout()) return false;
  // A widget in a nested layout is still a child of the widget that owns the outermost layout, so
  // the sub-layouts have to be searched as well. A std::function lets the lambda call itself.
  const std::function<bool(const QLayout&)> holds = [&](const QLayout& layout) {
    for (int i = 0; i < layout.count(); ++i) {
      QLayoutItem* item = layout.itemAt(i);
      if (item->widget() == &widget) return true;
      if (item->layout() && holds(*item->layout())) return true;
    }
    return false;
  };
  return holds(*parent->layout());
}

// The scope comes first and is not tested for visibility itself. A child of a hidden widget is not
// visible either, so hidden pages drop out whole.
QList<QWidget*> shownWidgets(const QWidget& scope) {
  QList<QWidget*> widgets;
  widgets.append(const_cast<QWidget*>(&scope));
  for (QWidget* widget : scope.findChildren<QWidget*>())
    if (widget->isVisible()) widgets.append(widget);
  return widgets;
}

// The texts a painted list draws in its rows in sight that have less room than they ask for, or
// that are drawn outside their row.
QStringList paintedTextFaults(const QAbstractItemView& view) {
  // Gives null when the delegate does not tell what it paints; such a view is skipped, not
  // reported.
  const auto* source = dynamic_cast<const PaintedTextSource*>(view.itemDelegate());
  if (!source || !view.model()) return {};
  QStringList faults;
  const QRect sight = view.viewport()->rect();
  for (int row = 0; row < view.model()->rowCount(view.rootIndex()); ++row) {
    const QModelIndex index = view.model()->index(row, 0, view.rootIndex());
    const QRect cell = view.visualRect(index);
    // Both rectangles are in viewport coordinates. A row for which the view gives a null rectangle
    // is skipped here too, as that intersects nothing.
    if (!cell.intersects(sight)) continue;
    QStyleOptionViewItem option;
    // Sets the rectangle to the whole viewport among other things, so the row's own values have to
    // be assigned after it.
    option.initFrom(view.viewport());
    option.rect = cell;
    option.font = view.font();
    option.widget = &view;
    for (const PaintedText& text : source->paintedTexts(option, index)) {
      // Measured at the box's width with practically unlimited height, so a wrapped text grows
      // down to all its lines. A 200x20 box whose text comes out 200x36 is reported, since 36 is
      // more than 22.
      const QSize needed =
          QFontMetrics(text.font)
              .boundingRect(QRect(0, 0, text.box.width(), 1 << 20), text.flags, text.text)
              .size();
      const QString where = QStringLiteral("%1 row %2 \"%3\" in %4x%5")
                                .arg(describeWidget(view))
                                .arg(row)
                                .arg(text.text)
                                .arg(text.box.width())
                                .arg(text.box.height());
      if (needed.width() > text.box.width() + kSlack ||
          needed.height() > text.box.height() + kSlack)
        faults
            << where +
                   QStringLiteral(" is cut: needs %1x%2").arg(needed.width()).arg(needed.height());
      // The box has to be in viewport coordinates like the cell. A 40 high row at y 40 covers 40
      // to 79, so a box within 38 to 81 is accepted.
      if (!cell.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(text.box))
        faults << where + QStringLiteral(" is drawn outside its %1x%2 row")
                              .arg(cell.width())
                              .arg(cell.height());
    }
  }
  return faults;
}

// The innermost widgets of a scroll area's content that reach past its view at their least
// width: what makes the content wider.
QString widestParts(const QAbstractScrollArea& area) {
  // Only a QScrollArea has a single content widget to search; for other scroll areas, such as item
  // views, the result is empty.
  const auto* scroll = qobject_cast<const QScrollArea*>(&area);
  const QWidget* content = scroll ? scroll->widget() : nullptr;
  if (!content) return {};
  // The content's own right margin lies beyond every part.
  const int margin = content->layout() ? content->layout()->contentsMargins().right() : 0;
  const int room = area.viewport()->width() - margin;
  // The least width a layout gives the widget: its size hint where its policy does not shrink.
  const auto leastOf = [](const QWidget& widget) {
    // With a size hint of 150 and a minimum hint of 80, a Fixed policy counts as 150 and a
    // Preferred one as 80.
    const bool shrinks = widget.sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag;
    const int hint = shrinks
                         ? widget.minimumSizeHint().width()
                         : std::max(widget.sizeHint().width(), widget.minimumSizeHint().width());
    // A widget without a minimum size hint reports -1 there; the minimum width, at least 0, lifts
    // that.
    return std::max(hint, widget.minimumWidth());
  };
  const auto reaches = [&](const QWidget& widget) {
    // Mapped to the content so that nesting depth does not matter. In a 400 wide view with a
    // margin of 16 the room is 384: a widget at x 24 that needs 370 ends at 394 and reaches past
    // it.
    return widget.mapTo(content, QPoint()).x() + leastOf(widget) > room + kSlack;
  };
  QStringList parts;
  for (const QWidget* widget : content->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !reaches(*widget)) continue;
    // A container often reaches too far only because a child does, so it is left out when a
    // visible descendant reaches as well.
    const QList<QWidget*> inner = widget->findChildren<QWidget*>();
    if (std::any_of(inner.begin(), inner.end(),
                    [&](const QWidget* child) { return child->isVisible() && reaches(*child); }))
      continue;
    parts << QStringLiteral("%1 (at least %2 wide at x %3)")
                 .arg(describeWidget(*widget))
                 .arg(leastOf(*widget))
                 .arg(widget->mapTo(content, QPoint()).x());
  }
  // Starts with a comma because widthFaults puts it at the end of its own sentence; empty, it
  // leaves that sentence whole.
  return parts.isEmpty() ? QString() : QStringLiteral(", pushed by ") + parts.join(", ");
}

}  // namespace

QStringList widthFaults(const QWidget& scope) {
  QStringList faults;
  const QRect inWindow(scope.mapTo(scope.window(), QPoint()), scope.size());
  // QRect::right() is the last column inside, hence the -1 here and the +1 in the message. In a
  // 420 wide window a right of 421 passes and 422 is reported.
  if (inWindow.right() > scope.window()->width() - 1 + kSlack)
    faults << QStringLiteral("the screen reaches x %1 in a %2 wide window")
                  .arg(inWindow.right() + 1)
                  .arg(scope.window()->width());
  for (const QWidget* widget : shownWidgets(scope)) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) {
      // The bar's maximum is how far the content can be moved sideways, which is the width that
      // does not fit the view.
      const int sideways = area->horizontalScrollBar()->maximum();
      if (sideways > kSlack)
        faults << QStringLiteral("%1 is %2 wider than its %3 wide view%4")
                      .arg(describeWidget(*area))
                      .arg(sideways)
                      .arg(area->viewport()->width())
                      .arg(widestParts(*area));
    }
    // The scope was measured against the window above. placedByLayout also guarantees the parent
    // that is dereferenced below.
    if (widget == &scope || !placedByLayout(*widget)) continue;
    const QRect box = widget->geometry();
    const int room = widget->parentWidget()->width();
    if (box.left() < -kSlack || box.right() > room - 1 + kSlack)
      faults << QStringLiteral("%1 lies at x %2 to %3 in its %4 wide %5")
                    .arg(describeWidget(*widget))
                    .arg(box.left())
                    .arg(box.right() + 1)
                    .arg(room)
                    .arg(describeWidget(*widget->parentWidget()));
  }
  return faults;
}

QStringList textLayoutFaults(const QWidget& scope) {
  const QWidget* window = scope.window();
  QList<ShownText> texts;
  QList<QWidget*> widgets = scope.findChildren<QWidget*>();
  // findChildren does not return the scope itself, which may be a text too.
  widgets.prepend(const_cast<QWidget*>(&scope));
  for (const QWidget* widget : std::as_const(widgets)) {
    if (!widget->isVisible()) continue;
    const QString text = shownTextOf(*widget);
    if (text.trimmed().isEmpty()) continue;
    // Already clipped by the ancestors, so a text scrolled wholly out of its area has an empty
    // region and is left out.
    const QRect region = widget->visibleRegion().boundingRect();
    if (region.isEmpty()) continue;
    // In window coordinates, so that texts with different parents can be compared.
    texts.append({widget, text, QRect(widget->mapTo(window, region.topLeft()), region.size())});
  }
  QStringList faults;
  // Rows painted by a delegate are not widgets and have no ShownText, so they are measured through
  // their view.
  for (const QWidget* widget : std::as_const(widgets))
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        view && view->isVisible())
      faults << paintedTextFaults(*view);
  for (const ShownText& shown : std::as_const(texts)) {
    // A text scrolled partly out of its area has the room; only what shows counts.
    if (shown.visible.size() != shown.widget->size()) continue;
    const QString missing = missingRoom(*shown.widget);
    if (!missing.isEmpty()) faults << describe(shown) + QStringLiteral(" is cut: ") + missing;
  }
  for (int i = 0; i < texts.size(); ++i) {
    for (int j = i + 1; j < texts.size(); ++j) {
      const ShownText& a = texts[i];
      const ShownText& b = texts[j];
      // A text inside another text's widget, such as a label in a button, shares its area by
      // design.
      if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
      const QRect both = a.visible.intersected(b.visible);
      // The overlap must exceed the slack both ways: two lines sharing a strip 200 wide and 2 high
      // pass, at 3 high they are reported.
      if (both.width() > kSlack && both.height() > kSlack)
        faults << describe(a) + QStringLiteral(" lies on ") + describe(b);
    }
  }
  return faults;
}

// Puts the English messages back after a test that chose another locale, for tests that find
// widgets by their English text, such as "Retry".
PageLayoutTest::~PageLayoutTest() { loadMessages(*parseLocale(QStringLiteral("en"))); }

// The change gets the whole settings and returns the whole settings, so it should alter what it
// was given; a fresh object would drop the other fields.
void PageLayoutTest::updateAppSettings(
    const std::function<AppSettingProps(AppSettingProps)>& change) {
  container.notifier(appSettingProvider).updateNotifierState(change);
}

void PageLayoutTest::addLogs(const QList<Log>& logs) {
  container.notifier(logsProvider).addLogs(logs);
}

namespace {

std::function<AppSettingProps(AppSettingProps)> inLocale(const QString& locale) {
  // The locale is captured by value because the function outlives this call.
  return [locale](AppSettingProps props) {
    props.locale = locale;
    return props;
  };
}

}  // namespace

void PageLayoutTest::openHomeIn(const QString& locale, QSize size) {
  // Set before the route opens, so that its texts are built in this locale.
  updateAppSettings(inLocale(locale));
  openHome(size);
}

void PageLayoutTest::openLoginIn(const QString& locale, QSize size) {
  updateAppSettings(inLocale(locale));
  openLogin(size);
}

// The destination is used twice: "plans" taps nav_plans and must also equal the enum member name
// of the page shown, so object names and enum names have to agree.
QWidget* PageLayoutTest::showHomePage(const QString& destination) {
  if (!click(QStringLiteral("nav_") + destination)) return nullptr;
  QWidget* page = nullptr;
  waitUntil([&] {
    page = home().pageOf(home().shownPage());
    return page && page->isVisible() &&
           QLatin1String(enumMemberName(home().shownPage()).data()) == destination;
  });
  return settled(page);
}

QWidget* PageLayoutTest::openFrom(const QString& name) {
  return openBy([&](QWidget& scope) { return click(name, &scope); });
}

QWidget* PageLayoutTest::openFromRow(int row) {
  return openBy([&](QWidget& scope) {
    QAbstractItemView* list = nullptr;
    waitUntil([&] {
      // Rows may arrive after the page shows, so a list counts only once it holds the row asked
      // for: row 2 needs at least 3 rows.
      for (QAbstractItemView* view : scope.findChildren<QAbstractItemView*>())
        if (view->isVisible() && view->model() && view->model()->rowCount() > row) list = view;
      return list != nullptr;
    });
    if (!list) return false;
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list.
    return click(list->viewport(), cell.center());
  });
}

QWidget* PageLayoutTest::openBy(const std::function<bool(QWidget& scope)>& tap) {
  // Taken before the tap, as the new route is recognised by not being this one. Without an open
  // route the tap searches the root.
  OverlayRoute* previous = topRoute();
  QWidget* scope = previous ? previous->content() : &root();
  if (!tap(*scope)) return nullptr;
  QWidget* opened = nullptr;
  waitUntil(
      [&] {
        OverlayRoute* top = topRoute();
        opened = top && top != previous ? top->content() : nullptr;
        return opened && opened->isVisible();
      },
      10s);
  // Null when no new route came; settled passes that on, so callers can assert on the result.
  return settled(opened);
}

QWidget* PageLayoutTest::settled(QWidget* content) {
  if (!content) return nullptr;
  // Routes slide in and pages fill in: wait until the texts stay where they are.
  QString before;
  // Counts polls in a row that saw the same texts at the same places; one change starts it again.
  // Positions 80, 40, 0, 0, 0, 0, 0 give 0, 0, 0, 1, 2, 3, 4, so rest means about 400 ms without
  // movement. Content that does not come to rest within the limit is returned all the same.
  int steady = 0;
  waitUntil(
      [&] {
        QStringList now;
        for (const QWidget* widget : content->findChildren<QWidget*>())
          if (widget->isVisible())
            now << QStringLiteral("%1@%2,%3")
                       .arg(shownTextOf(*widget))
                       .arg(inWindow(*widget).x())
                       .arg(inWindow(*widget).y());
        const QString seen = now.join(QLatin1Char('|'));
        steady = seen == before ? steady + 1 : 0;
        before = seen;
        if (steady < 4) spinFor(100ms);
        return steady >= 4;
      },
      10s);
  return content;
}

void PageLayoutTable::expectTidyLayout() {
  const auto& [page, size] = GetParam();
  if (page.prepare) page.prepare(*this);
  if (page.signedIn)
    openHomeIn(QStringLiteral("ru"), size.window);
  else
    openLoginIn(QStringLiteral("ru"), size.window);
  // A window cannot be made smaller than what its content needs at the least.
  ASSERT_EQ(window().width(), size.window.width())
      << "the content needs at least " << window().minimumSizeHint().width() << " wide";
  ASSERT_EQ(window().height(), size.window.height())
      << "the content needs at least " << window().minimumSizeHint().height() << " high";
  QWidget* screen = page.open(*this);
  ASSERT_NE(screen, nullptr) << page.name << " did not open";
  const QStringList faults = textLayoutFaults(*screen) + widthFaults(*screen);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  if (page.expect) page.expect(*this, *screen);
  // Comes last because it closes the screen, which must not be used afterwards.
  expectWayBack(screen);
}

void PageLayoutTable::expectWayBack(QWidget* screen) {
  // Only a page or side sheet that is itself the screen under test is checked; a home page reached
  // by navigation or another kind of route returns here.
  OverlayRoute* route = topRoute();
  if (!route || route->content() != screen ||
      (route->kind() != RouteKind::page && route->kind() != RouteKind::sideSheet))
    return;
  QAbstractButton* back = nullptr;
  for (const char* name : {"backButton", "sheetClose"})
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>(QLatin1String(name)))
      if (button->isVisible()) back = button;
  ASSERT_NE(back, nullptr) << "a pushed page without a back or close button";
  ASSERT_TRUE(click(back));
  // The old route is only compared by address, never dereferenced, since closing may have
  // destroyed it.
  EXPECT_TRUE(waitUntil([&] { return topRoute() != route; })) << "its back button kept it open";
}

// Joins the two names, as in "LogsNarrow". GoogleTest needs each name to be unique and free of
// spaces and punctuation, so the table's names must keep to that.
std::string layoutCaseName(
    const testing::TestParamInfo<std::tuple<PageLayoutCase, LayoutSize>>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}
