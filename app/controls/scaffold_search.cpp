/*
 * Tracks whether a search is open and what its text is. input_ is the state last given by the
 * page, and state_ is the working copy whose query decides active(). Opening and closing change
 * only the copy, through replaceQuery, while edits and clearing reach the page through onSearch.
 */
#include "controls/scaffold_search.h"

ScaffoldSearch::ScaffoldSearch(std::optional<AppBarSearchState> input, QObject* parent)
    : QObject(parent), input_(input), state_(std::move(input)) {}

void ScaffoldSearch::setInput(std::optional<AppBarSearchState> input) {
  const bool wasActive = active();
  const bool changed = input != input_;
  input_ = input;
  if (changed) {
    state_ = std::move(input);
  } else if (state_ && input) {
    // An equal state leaves the query alone, but its callback is taken over so that report calls
    // the page's latest one.
    state_->onSearch = input->onSearch;
  }
  // state_ is already replaced here, so the empty text goes to the new state's callback, if there
  // is one.
  if (wasActive && !active()) clear();
  if (active() != wasActive) emit activeChanged(active());
}

bool ScaffoldSearch::showsSearchButton() const {
  return !active() && input_ && input_->autoAddSearch;
}

void ScaffoldSearch::open() {
  if (!active()) replaceQuery(QString());
}

void ScaffoldSearch::edit(const QString& text) {
  if (text == text_) return;
  text_ = text;
  emit textChanged(text_);
  report(text_);
}

void ScaffoldSearch::closePressed() {
  if (!text_.isEmpty()) {
    clear();
  } else {
    close();
  }
}

void ScaffoldSearch::clear() {
  if (!text_.isEmpty()) {
    text_.clear();
    emit textChanged(text_);
  }
  report(QString());
}

void ScaffoldSearch::close() {
  clear();
  replaceQuery(std::nullopt);
}

bool ScaffoldSearch::allowsBack() {
  if (!active()) return true;
  close();
  return false;
}

void ScaffoldSearch::replaceQuery(std::optional<QString> query) {
  const bool wasActive = active();
  // Without a working state the page's input is the base, and without that a default one, so open
  // works even when the page gave no state.
  AppBarSearchState next = state_.value_or(input_.value_or(AppBarSearchState{}));
  next.query = std::move(query);
  state_ = std::move(next);
  if (active() != wasActive) emit activeChanged(active());
}

void ScaffoldSearch::report(const QString& text) const {
  if (state_ && state_->onSearch) state_->onSearch(text);
}
