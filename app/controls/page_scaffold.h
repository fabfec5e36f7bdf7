#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/app_bar_search_state.h"
#include "controls/ui_text.h"

class BackBlock;
class OverflowTooltipText;
class PopGuard;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;
class ScaffoldKeywords;
class ScaffoldSearch;
class WrapLayout;

// The frame of a page: a 56 high title bar (title, actions, an optional search field, a loading
// bar along its bottom), a row of removable keyword chips, the body and an optional floating
// action control. Contents that may sit inside another scaffold ask findPageScaffold first and
// then leave the frame to it.
class PageScaffold : public QWidget {
  Q_OBJECT

 public:
  // The back button shows when the page can be popped (showsBack); it asks the route to go back.
  PageScaffold(UiText title, QWidget* body, bool showsBack = false, QWidget* parent = nullptr);
  ~PageScaffold() override;

  static PageScaffold* findPageScaffold(const QWidget* widget);

  void setTitle(UiText title);
  // The page's actions; the scaffold takes them over.
  void setActions(const QList<QWidget*>& actions);
  void setLoading(bool loading);
  void setSearchState(std::optional<AppBarSearchState> searchState);
  // A replacement for the default title bar.
  void setAppBar(QWidget* appBar);
  void setFloatingActionButton(QWidget* button);
  void setBackgroundColor(const QColor& color);
  // Back requests while the search is open close it; the guard holds this block.
  void setBackBlock(BackBlock* block) { backBlock_ = block; }

  void addKeyword(const QString& keyword);
  QStringList keywords() const;
  // Called after the frame in which the keyword row was rebuilt, with the current list.
  void setOnKeywordsChanged(std::function<void(const QStringList&)> onChanged);

  ScaffoldSearch& search() const { return *search_; }
  bool loading() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* makeTitleBar();
  void showBackButton(QHBoxLayout& row, bool shown);
  void showSearch(bool active);
  // The title bar's background: the search bar's own while searching.
  void paintTitleBar();
  void rebuildActions();
  void rebuildKeywords(const QStringList& keywords);
  void placeOverlays();

  UiText title_;
  bool showsBack_;
  QList<QPointer<QWidget>> pageActions_;
  ScaffoldSearch* search_;
  ScaffoldKeywords* keywords_;
  BackBlock* backBlock_ = nullptr;
  QPointer<PopGuard> searchGuard_;
  std::function<void(const QStringList&)> onKeywordsChanged_;

  QVBoxLayout* column_;
  QWidget* titleBar_ = nullptr;
  QPointer<QWidget> appBar_;
  QToolButton* back_;
  OverflowTooltipText* titleLabel_;
  QLineEdit* searchField_;
  QHBoxLayout* actionsRow_;
  QProgressBar* loadingBar_;
  QWidget* keywordRow_;
  WrapLayout* keywordLayout_;
  QPointer<QWidget> floatingButton_;
};
