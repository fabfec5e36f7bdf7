#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QDBusMessage;

// The desktop's light or dark preference as Linux desktops publish it: the XDG desktop portal's
// setting "color-scheme" of "org.freedesktop.appearance" (1 prefers dark, 2 light, 0 neither),
// read at start and followed through the portal's SettingChanged signal. Without a portal on the
// session bus the preference stays unknown.
class DesktopAppearance : public QObject {
  Q_OBJECT

 public:
  enum class Preference { none, dark, light };

  static const QString portalService;

  // The bus name of the portal; tests give the name of a stand-in of their own.
  explicit DesktopAppearance(const QString& service = portalService, QObject* parent = nullptr);

  // None until the portal has answered.
  std::optional<Preference> preference() const { return preference_; }

 signals:
  void changed();

 private slots:
  // A slot of the whole message: connecting it needs no D-Bus type registered first.
  void settingChanged(const QDBusMessage& change);

 private:
  void take(const QVariant& value);

  std::optional<Preference> preference_;
};
