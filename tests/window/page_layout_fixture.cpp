#include "page_layout_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_route.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

// Overlaps and overhangs smaller than this are rounding, not a fault.
constexpr int kSlack = 2;

struct ShownText {
  const QWidget* widget;
  QString text;
  // What of it the window shows, in window coordinates.
  QRect visible;
};

QString shownTextOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const OverflowTooltipText*>(&widget))
    return label->fullText();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* tool = qobject_cast<const QToolButton*>(&widget))
    return tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : tool->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  return {};
}

// The room a text asks for that its widget does not give it, as a description; empty when it fits.
QString missingRoom(const QWidget& widget) {
  const QSize hint = widget.sizeHint();
  if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->wordWrap()) {
    const int needed = label->heightForWidth(label->width());
    if (needed > label->height() + kSlack)
      return QStringLiteral("needs %1 high at %2 wide, has %3")
          .arg(needed)
          .arg(label->width())
          .arg(label->height());
    return {};
  }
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

}  // namespace

QStringList textLayoutFaults(const QWidget& scope) {
  const QWidget* window = scope.window();
  QList<ShownText> texts;
  QList<QWidget*> widgets = scope.findChildren<QWidget*>();
  widgets.prepend(const_cast<QWidget*>(&scope));
  for (const QWidget* widget : std::as_const(widgets)) {
    if (!widget->isVisible()) continue;
    const QString text = shownTextOf(*widget);
    if (text.trimmed().isEmpty()) continue;
    const QRect region = widget->visibleRegion().boundingRect();
    if (region.isEmpty()) continue;
    texts.append({widget, text, QRect(widget->mapTo(window, region.topLeft()), region.size())});
  }
  QStringList faults;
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
      if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
      const QRect both = a.visible.intersected(b.visible);
      if (both.width() > kSlack && both.height() > kSlack)
        faults << describe(a) + QStringLiteral(" lies on ") + describe(b);
    }
  }
  return faults;
}

PageLayoutTest::~PageLayoutTest() { loadMessages(*parseLocale(QStringLiteral("en"))); }

void PageLayoutTest::updateAppSettings(
    const std::function<AppSettingProps(AppSettingProps)>& change) {
  container.notifier(appSettingProvider).updateNotifierState(change);
}

namespace {

std::function<AppSettingProps(AppSettingProps)> inLocale(const QString& locale) {
  return [locale](AppSettingProps props) {
    props.locale = locale;
    return props;
  };
}

}  // namespace

void PageLayoutTest::openHomeIn(const QString& locale, QSize size) {
  updateAppSettings(inLocale(locale));
  openHome(size);
}

void PageLayoutTest::openLoginIn(const QString& locale, QSize size) {
  updateAppSettings(inLocale(locale));
  openLogin(size);
}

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
  OverlayRoute* previous = topRoute();
  QWidget* scope = previous ? previous->content() : &root();
  if (!click(name, scope)) return nullptr;
  QWidget* opened = nullptr;
  waitUntil(
      [&] {
        OverlayRoute* top = topRoute();
        opened = top && top != previous ? top->content() : nullptr;
        return opened && opened->isVisible();
      },
      10s);
  return settled(opened);
}

QWidget* PageLayoutTest::settled(QWidget* content) {
  if (!content) return nullptr;
  // Routes slide in and pages fill in: wait until the texts stay where they are.
  QString before;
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
  const QStringList faults = textLayoutFaults(*screen);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

std::string layoutCaseName(
    const testing::TestParamInfo<std::tuple<PageLayoutCase, LayoutSize>>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}
