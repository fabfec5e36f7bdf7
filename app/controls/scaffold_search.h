#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "controls/app_bar_search_state.h"

// The search of a page scaffold's title bar: closed (no query) or open. Closing always clears the
// text and reports "" first.
class ScaffoldSearch : public QObject {
  Q_OBJECT

 public:
  explicit ScaffoldSearch(std::optional<AppBarSearchState> input, QObject* parent = nullptr);

  // A page's new search state; an equal one keeps the current state (and an open field open).
  void setInput(std::optional<AppBarSearchState> input);

  bool active() const { return state_ && state_->query; }
  bool showsSearchButton() const;
  const QString& text() const { return text_; }

  void open();
  void edit(const QString& text);
  // With text it clears the field, on an empty field it closes the search.
  void closePressed();
  void clear();
  void close();
  // A back request: closes an open search and refuses the back; allows it otherwise.
  bool allowsBack();

 signals:
  void activeChanged(bool active);
  void textChanged(const QString& text);

 private:
  void replaceQuery(std::optional<QString> query);
  void report(const QString& text) const;

  std::optional<AppBarSearchState> input_;
  std::optional<AppBarSearchState> state_;
  QString text_;
};
