/*
 * Puts a page's device request to the user and reports the decision through `answer`. The entry
 * point starts a coroutine and returns at once; the coroutine finds the overlay, shows the dialog
 * and resumes when it closes. Each path that runs to its end calls `answer` once.
 */
#include "controls/web_permission_question.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "controls/consent_dialog.h"
#include "controls/overlay_host.h"
#include "l10n/message_catalogue.h"

namespace {

UiText questionFor(WebDevice device) {
  switch (device) {
    case WebDevice::microphone:
      return &AppMessages::allowMicrophone;
    case WebDevice::camera:
      return &AppMessages::allowCamera;
    case WebDevice::microphoneAndCamera:
      return &AppMessages::allowMicrophoneAndCamera;
    case WebDevice::notifications:
      return &AppMessages::allowNotifications;
  }
  // Reached only for a value outside the enumerators.
  return &AppMessages::allowNotifications;
}

// Owner, origin and callback are taken by value, since the coroutine outlives the caller's
// references.
QCoro::Task<> ask(QPointer<QWidget> owner, QUrl origin, WebDevice device,
                  std::function<void(bool)> answer) {
  OverlayHost* overlay = owner ? OverlayHost::of(owner) : nullptr;
  if (!overlay) {
    answer(false);
    co_return;
  }
  auto* dialog = new ConsentDialog(questionFor(device), &AppMessages::webPermissionDetail,
                                   origin.adjusted(QUrl::RemovePath).toString(QUrl::FullyEncoded),
                                   &AppMessages::deny, &AppMessages::allow);
  dialog->setObjectName(QStringLiteral("webPermissionDialog"));
  QWidget* shownOver = owner;
  const std::optional<bool> allowed = co_await overlay->showDialog<bool>(dialog, shownOver);
  // An empty result from a dismissed dialog does not equal true, so it refuses.
  answer(allowed == true);
}

}  // namespace

void askWebPermission(QWidget* owner, const QUrl& origin, WebDevice device,
                      std::function<void(bool)> answer) {
  // The task is dropped, not awaited: the coroutine already runs and finishes by itself.
  auto asking = ask(owner, origin, device, std::move(answer));
}
