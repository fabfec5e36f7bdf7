#pragma once

#include <QDBusConnection>
#include <QList>
#include <QRect>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// One element of an application's accessibility tree, as assistive technology sees it over
// AT-SPI.
struct AccessibleElement {
  QString service;
  QString path;
  QString name;
  QString role;
  QString description;
  QRect extents;  // screen coordinates
  bool showing = false;
};

// The accessibility tree of one running application, read over the AT-SPI bus of the session:
// what a screen reader reads of the app, found by names and roles instead of by pixels.
class AccessibleApp {
 public:
  // The application whose AT-SPI connection belongs to the process; not valid until it has
  // registered.
  AccessibleApp(const QDBusConnection& session, qint64 processId);
  ~AccessibleApp();

  // Waits until the application has registered with the registry.
  bool waitForRegistration(std::chrono::milliseconds timeout);
  bool isValid() const { return !service_.isEmpty(); }

  // Every element that shows on screen, depth first.
  QList<AccessibleElement> showingElements() const;
  // The first showing element that the test accepts, waiting for one; none after the timeout.
  std::optional<AccessibleElement> waitFor(
      const std::function<bool(const AccessibleElement&)>& test,
      std::chrono::milliseconds timeout) const;
  std::optional<AccessibleElement> waitForName(const QString& name, const QString& role,
                                               std::chrono::milliseconds timeout) const;
  // The texts of the showing elements, one line each ("role: name"), for failure messages.
  QString describe() const;

 private:
  void collect(const QString& path, int depth, QList<AccessibleElement>& into) const;

  QDBusConnection bus_;
  QString service_;
  qint64 processId_;
};
