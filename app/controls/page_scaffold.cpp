/*
 * Builds a page's frame as a column of title bar, keyword chips and body, with the loading bar and
 * floating button laid over it by hand. The search object holds the open state and text; its
 * activeChanged runs showSearch, which swaps title and field, adds or drops the back guard and
 * rebuilds the actions. The keyword object holds the list, and its changed signal rebuilds the
 * chips. Widgets handed in by the page are kept in QPointers, as they may be destroyed elsewhere.
 * Whatever moves a bar must end in placeOverlays.
 */
#include "controls/page_scaffold.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/clear_layout.h"
#include "controls/common_chip.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_route.h"
#include "controls/pop_guard.h"
#include "controls/scaffold_keywords.h"
#include "controls/scaffold_search.h"
#include "controls/wrap_layout.h"

namespace {

constexpr int barHeight = 56;
constexpr int loadingBarHeight = 4;
constexpr int floatingMargin = 16;
// The search bar's own look, the same in every theme colour.
constexpr QRgb searchBarDark = 0xFF212121;
constexpr QRgb searchBarLight = 0xFFFFFFFF;
constexpr QRgb searchIcon = 0xFF9E9E9E;

// While searching, icons take the search bar's own grey.
QToolButton* iconButton(const QString& name, UiText label, char32_t icon, bool searching,
                        QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  bindAccessibleName(*button, label);
  bindToolTip(*button, label);
  button->setAutoRaise(true);
  button->setIconSize(MaterialIcon::barButtonIconSize);
  // The search bar's grey does not depend on the theme, so a plain icon is enough here; the other
  // case is bound to a scheme colour.
  if (searching)
    button->setIcon(MaterialIcon::icon(icon, QColor(searchIcon)));
  else
    bindIcon(*button, icon, &ColorScheme::onSurfaceVariant);
  return button;
}

}  // namespace

PageScaffold::PageScaffold(UiText title, QWidget* body, bool showsBack, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      showsBack_(showsBack),
      search_(new ScaffoldSearch(std::nullopt, this)),
      keywords_(new ScaffoldKeywords(this)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("pageScaffold"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Needs title_, showsBack_ and search_ from the initialisers, and creates the field, label and
  // action row that the connections and rebuildActions below rely on.
  titleBar_ = makeTitleBar();
  column_->addWidget(titleBar_);

  keywordRow_ = new QWidget(this);
  keywordRow_->setObjectName(QStringLiteral("keywordRow"));
  keywordLayout_ = new WrapLayout(8, 8, keywordRow_);
  keywordLayout_->setContentsMargins(16, 16, 16, 16);
  keywordRow_->hide();
  column_->addWidget(keywordRow_);
  if (body) column_->addWidget(body, 1);

  connect(search_, &ScaffoldSearch::activeChanged, this, &PageScaffold::showSearch);
  connect(search_, &ScaffoldSearch::textChanged, this, [this](const QString& text) {
    // The text usually comes from this very field. Setting it again would move the cursor to the
    // end while the user types in the middle.
    if (searchField_->text() != text) searchField_->setText(text);
  });
  connect(keywords_, &ScaffoldKeywords::changed, this, &PageScaffold::rebuildKeywords);
  rebuildActions();
  followLook(*this, [this](const Look& look) {
    searchField_->setFont(look.font(TextRole::titleLarge));
    paintTitleBar();
  });
}

PageScaffold::~PageScaffold() = default;

QWidget* PageScaffold::makeTitleBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("scaffoldTitleBar"));
  bar->setFixedHeight(barHeight);
  bar->setAutoFillBackground(true);
  bar->installEventFilter(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 0, 0);
  row->setSpacing(4);

  back_ = iconButton(QStringLiteral("backButton"), &AppMessages::back, MaterialIcon::arrowBack,
                     false, bar);
  connect(back_, &QToolButton::clicked, this, [this] {
    // During a search, back closes the search first; only the next press leaves the page.
    if (search_->active()) {
      search_->close();
    } else {
      OverlayRoute::back(this);
    }
  });
  row->addWidget(back_);

  titleLabel_ = new OverflowTooltipText(title_, TextRole::titleLarge, bar);
  titleLabel_->setObjectName(QStringLiteral("pageTitle"));
  row->addWidget(titleLabel_, 1);

  searchField_ = new QLineEdit(bar);
  searchField_->setObjectName(QStringLiteral("searchField"));
  bindPlaceholder(*searchField_, &AppMessages::search);
  bindAccessibleName(*searchField_, &AppMessages::search);
  searchField_->setFrame(false);
  searchField_->hide();
  // textEdited fires for the user's typing alone, so setText from the search object does not loop
  // back into it.
  connect(searchField_, &QLineEdit::textEdited, search_, &ScaffoldSearch::edit);
  // Title and field have the same stretch and are never shown together, so each fills the same
  // space in turn.
  row->addWidget(searchField_, 1);

  actionsRow_ = new QHBoxLayout;
  actionsRow_->setContentsMargins(0, 0, 8, 0);
  actionsRow_->setSpacing(4);
  row->addLayout(actionsRow_);

  // A child of the scaffold, not of the title bar, so that it can also lie on a replacement bar
  // while the title bar is hidden.
  loadingBar_ = new QProgressBar(this);
  loadingBar_->setObjectName(QStringLiteral("loadingBar"));
  // A range of 0 to 0 puts the progress bar in Qt's busy mode, with no percentage.
  loadingBar_->setRange(0, 0);
  loadingBar_->setTextVisible(false);
  loadingBar_->hide();
  showBackButton(*row, showsBack_);
  return bar;
}

void PageScaffold::showBackButton(QHBoxLayout& row, bool shown) {
  back_->setVisible(shown);
  // Without the back button the title keeps the bar's 16 px leading space.
  row.setContentsMargins(shown ? 4 : 16, 0, 0, 0);
}

PageScaffold* PageScaffold::findPageScaffold(const QWidget* widget) {
  // The walk starts at the parent, so a scaffold passed in finds the one around it and not itself.
  for (QWidget* at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget()) {
    if (auto* scaffold = qobject_cast<PageScaffold*>(at)) return scaffold;
  }
  return nullptr;
}

void PageScaffold::setTitle(UiText title) {
  title_ = std::move(title);
  titleLabel_->setFullText(title_);
}

void PageScaffold::setActions(const QList<QWidget*>& actions) {
  for (const QPointer<QWidget>& old : pageActions_) {
    // An action that is also in the new list lives on.
    if (old && !actions.contains(old.data())) retireWidget(*old);
  }
  // Must be replaced before rebuildActions, which uses this list to tell the page's widgets from
  // those to retire.
  pageActions_ = QList<QPointer<QWidget>>(actions.cbegin(), actions.cend());
  rebuildActions();
}

void PageScaffold::rebuildActions() {
  while (QLayoutItem* item = actionsRow_->takeAt(0)) {
    QWidget* widget = item->widget();
    // The scaffold's own buttons go later: one of them may be the sender of this change.
    if (widget && !pageActions_.contains(widget)) retireWidget(*widget);
    // takeAt hands over the layout item alone; deleting it leaves the widget alive.
    delete item;
  }
  if (search_->active()) {
    auto* close = iconButton(QStringLiteral("searchClose"), &AppMessages::close,
                             MaterialIcon::close, true, titleBar_);
    connect(close, &QToolButton::clicked, search_, &ScaffoldSearch::closePressed);
    actionsRow_->addWidget(close);
    for (const QPointer<QWidget>& action : pageActions_) {
      // Hidden and out of the row, but still listed in pageActions_, so the rebuild after the
      // search brings them back.
      if (action) action->hide();
    }
    return;
  }
  if (search_->showsSearchButton()) {
    auto* open = iconButton(QStringLiteral("searchButton"), &AppMessages::search,
                            MaterialIcon::search, false, titleBar_);
    connect(open, &QToolButton::clicked, search_, &ScaffoldSearch::open);
    actionsRow_->addWidget(open);
  }
  for (const QPointer<QWidget>& action : pageActions_) {
    if (!action) continue;
    action->setParent(titleBar_);
    actionsRow_->addWidget(action);
    // Both a change of parent and an earlier search hide the action, so it has to be shown
    // explicitly.
    action->show();
  }
}

void PageScaffold::setLoading(bool loading) {
  loadingBar_->setVisible(loading);
  // No layout manages the loading bar, so it is positioned and raised here.
  placeOverlays();
}

// Asks for the bar's own flag: isVisible would say false whenever the page itself is off screen.
bool PageScaffold::loading() const { return !loadingBar_->isHidden(); }

void PageScaffold::setSearchState(std::optional<AppBarSearchState> searchState) {
  search_->setInput(std::move(searchState));
  // The new input can add or remove the search button while the open state, and so activeChanged,
  // stays the same.
  rebuildActions();
}

void PageScaffold::showSearch(bool active) {
  titleLabel_->setVisible(!active);
  searchField_->setVisible(active);
  // The back button appears during a search even on a page that cannot be popped, since it closes
  // the search. The cast relies on the layout made in makeTitleBar.
  showBackButton(*static_cast<QHBoxLayout*>(titleBar_->layout()), active || showsBack_);
  if (active) {
    searchField_->setFocus();
    // The guard takes backBlock_ as it is now, so a block set during an open search counts from
    // the next opening. Its callback holds the search weakly and allows back once that is gone.
    searchGuard_ = new PopGuard(
        titleBar_,
        [search = QPointer<ScaffoldSearch>(search_)]() -> QCoro::Task<bool> {
          co_return !search || search->allowsBack();
        },
        backBlock_);
  } else {
    delete searchGuard_.data();
  }
  paintTitleBar();
  rebuildActions();
}

void PageScaffold::paintTitleBar() {
  if (!search_->active()) {
    // An empty palette drops the override, so the bar inherits the scaffold's colours again,
    // including one from setBackgroundColor.
    titleBar_->setPalette(QPalette());
    return;
  }
  QPalette palette = titleBar_->palette();
  palette.setColor(QPalette::Window,
                   QColor(lookOf(*this).isDark() ? searchBarDark : searchBarLight));
  titleBar_->setPalette(palette);
}

void PageScaffold::setAppBar(QWidget* appBar) {
  if (appBar_) appBar_->deleteLater();
  appBar_ = appBar;
  // The default bar is only hidden, because the search and its actions still live in it and a null
  // appBar brings it back.
  titleBar_->setVisible(!appBar);
  if (appBar) {
    appBar->setParent(this);
    appBar->setFixedHeight(barHeight);
    // Lets the loading bar follow the replacement as it follows the default bar.
    appBar->installEventFilter(this);
    column_->insertWidget(0, appBar);
  }
}

void PageScaffold::setFloatingActionButton(QWidget* button) {
  if (floatingButton_) floatingButton_->deleteLater();
  floatingButton_ = button;
  if (button) {
    button->setParent(this);
    // setParent hides a widget, and no layout is there to show it again.
    button->show();
  }
  placeOverlays();
}

void PageScaffold::setBackgroundColor(const QColor& color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, color);
  setPalette(palette);
  // A plain child widget does not paint its palette's window colour unless this is on.
  setAutoFillBackground(true);
}

void PageScaffold::addKeyword(const QString& keyword) { keywords_->add(keyword); }

QStringList PageScaffold::keywords() const { return keywords_->list(); }

void PageScaffold::setOnKeywordsChanged(std::function<void(const QStringList&)> onChanged) {
  onKeywordsChanged_ = std::move(onChanged);
}

void PageScaffold::rebuildKeywords(const QStringList& keywords) {
  while (QLayoutItem* item = keywordLayout_->takeAt(0)) {
    if (QWidget* chip = item->widget()) {
      // Removing a keyword from its chip leads back here while that chip's handler is still
      // running, so the chip is hidden now and deleted from the event loop.
      chip->hide();
      chip->deleteLater();
    }
    delete item;
  }
  for (const QString& keyword : keywords) {
    keywordLayout_->addWidget(new CommonChip(
        keyword,
        [keywords = QPointer<ScaffoldKeywords>(keywords_), keyword] {
          if (keywords) keywords->remove(keyword);
        },
        ChipType::delete_, {}, keywordRow_));
  }
  // Hiding the empty row also takes away its 16 px margins, which would leave a gap above the
  // body.
  keywordRow_->setVisible(!keywords.isEmpty());
  if (onKeywordsChanged_) {
    // Runs once control is back in the event loop, and not at all if the scaffold is gone. The
    // callback is tested again as it may have been cleared meanwhile. The list is read late: two
    // rebuilds in a row give two calls, both with the final list.
    QTimer::singleShot(0, this, [this] {
      if (onKeywordsChanged_) onKeywordsChanged_(keywords_->list());
    });
  }
}

void PageScaffold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeOverlays();
}

bool PageScaffold::eventFilter(QObject* watched, QEvent* event) {
  // The column can move or resize a bar without the scaffold itself changing size, so resizeEvent
  // alone would miss it.
  if ((watched == titleBar_ || watched == appBar_) &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    placeOverlays();
  }
  return QWidget::eventFilter(watched, event);
}

void PageScaffold::placeOverlays() {
  // Along the bottom edge of whichever bar is shown.
  const QWidget* bar = appBar_ ? appBar_.data() : titleBar_;
  // For a bar 56 high at the top, bottom() is 55, so the 4 px strip starts at 52 and ends flush
  // with the bar.
  loadingBar_->setGeometry(bar->x(), bar->geometry().bottom() + 1 - loadingBarHeight, bar->width(),
                           loadingBarHeight);
  loadingBar_->raise();
  if (floatingButton_) {
    // A button of a fixed size keeps it; the others take their size hint.
    const QSize size = floatingButton_->sizeHint()
                           .expandedTo(floatingButton_->minimumSize())
                           .boundedTo(floatingButton_->maximumSize());
    // In a 400 by 600 scaffold a 56 px button lands at 328, 528, which leaves 16 px to the right
    // and below.
    floatingButton_->setGeometry(QRect(
        QPoint(width() - floatingMargin - size.width(), height() - floatingMargin - size.height()),
        size));
    floatingButton_->raise();
  }
}
