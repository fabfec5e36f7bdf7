/*
 * Runs the fetch as a coroutine, emitting changed() once when the load starts and again when it
 * ends.
 */
#include "pages/account/panel_content_load.h"

#include <QPointer>

#include "pages/account/account_services.h"

PanelContentLoad::PanelContentLoad(Fetch fetch, QObject* parent)
    : QObject(parent), fetch_(std::move(fetch)) {}

QCoro::Task<> PanelContentLoad::load() {
  QPointer<PanelContentLoad> self(this);
  isLoading_ = true;
  errorText_.reset();
  emit changed();
  const Fetch fetch = fetch_;
  std::optional<Json> answer;
  std::optional<QString> failure;
  try {
    answer = co_await fetch();
  } catch (...) {
    failure = shownFailureText(std::current_exception());
  }
  // The await may outlive this object, so no member is touched before this check.
  if (!self) co_return;
  if (answer) answer_ = std::move(answer);
  errorText_ = failure;
  isLoading_ = false;
  emit changed();
}
