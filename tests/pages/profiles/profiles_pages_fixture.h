#pragma once

#include <QAbstractButton>
#include <QTest>

#include "controls/common_message.h"
#include "controls/message_queue.h"
#include "controls/overlay_route.h"
#include "proxy_pages_fixture.h"
#include "test_support.h"

// The profile pages over the whole controller, the stand-in core and the fixture's database.
class ProfilesPagesTest : public ProxyPagesTest {
 protected:
  // The content of the top overlay once one is open, as T; null when it is not a T.
  template <typename T>
  T* topOverlay() {
    if (!waitUntil([&] { return overlay->topRoute() != nullptr; })) return nullptr;
    return qobject_cast<T*>(overlay->topRoute()->content());
  }

  // The side page on top (a pushed page in the narrow test window) once one is open, as T.
  template <typename T>
  T* sidePage() {
    T* page = nullptr;
    waitUntil([&] {
      page = qobject_cast<T*>(navigator->topPage());
      if (!page && overlay->topRoute()) page = qobject_cast<T*>(overlay->topRoute()->content());
      return page != nullptr;
    });
    return page;
  }

  // Closes the top overlay with the value.
  void answerTop(const QVariant& value) {
    ASSERT_TRUE(waitUntil([&] { return overlay->topRoute() != nullptr; }));
    overlay->topRoute()->closeWith(value);
    QCoreApplication::processEvents();
  }

  // The text of the message on show, empty without one.
  QString shownMessage() const {
    const CommonMessage* message = overlay->messages().shown();
    return message ? message->text : QString();
  }

  static void click(QWidget* root, const QString& name) {
    auto* button = root->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
    QCoreApplication::processEvents();
  }
};
