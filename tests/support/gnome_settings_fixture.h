#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// GNOME's proxy settings in a keyfile of the test's own (GLib's keyfile backend under a private
// XDG_CONFIG_HOME, for this process and the programs it starts), read and written by the real
// gsettings. Programs looked up in toolsDirectory() first meet the gsettings of breakRuns.
class GnomeSettingsFixture {
 public:
  static constexpr const char* kSchema = "org.gnome.system.proxy";

  enum class Fault {
    fails,    // the run fails with an error
    noEffect  // the run succeeds and changes nothing, as without a settings service
  };

  // The keyfile lives under the given configuration folder, by default a temporary one.
  explicit GnomeSettingsFixture(const std::optional<QString>& configHome = std::nullopt)
      : backend_(variable("GSETTINGS_BACKEND")),
        configHome_(variable("XDG_CONFIG_HOME")),
        configPath_(configHome.value_or(configDir_.path())) {
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CONFIG_HOME", configPath_.toUtf8());
  }

  ~GnomeSettingsFixture() {
    restore("GSETTINGS_BACKEND", backend_);
    restore("XDG_CONFIG_HOME", configHome_);
  }

  QString toolsDirectory() const { return toolsDir_.path(); }

  QString get(const QString& schema, const QString& key) const {
    return run({QStringLiteral("get"), schema, key}).trimmed();
  }
  void set(const QString& schema, const QString& key, const QString& value) const {
    run({QStringLiteral("set"), schema, key, value});
  }

  // Every key of the proxy schemas with its value, as gsettings lists them.
  QString listing() const {
    return run({QStringLiteral("list-recursively"), QString::fromLatin1(kSchema)});
  }
  QByteArray keyfile() const {
    QFile file(configPath_ + QStringLiteral("/glib-2.0/settings/keyfile"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // From now on the runs whose arguments start with the prefix go wrong in the given way; the
  // others reach the real gsettings.
  void breakRuns(const QString& argumentsPrefix, Fault fault) {
    const QString wrapper = toolsDir_.filePath(QStringLiteral("gsettings"));
    QFile file(wrapper);
    file.open(QIODevice::WriteOnly);
    const QString answer = fault == Fault::fails ? QStringLiteral("echo 'not writable' >&2; exit 1")
                                                 : QStringLiteral("exit 0");
    file.write(QStringLiteral("#!/bin/sh\ncase \"$*\" in\n  '%1'*) %2 ;;\nesac\nexec '%3' \"$@\"\n")
                   .arg(argumentsPrefix, answer, realGsettings())
                   .toUtf8());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void repair() { QFile::remove(toolsDir_.filePath(QStringLiteral("gsettings"))); }

 private:
  static QString realGsettings() {
    return QStandardPaths::findExecutable(QStringLiteral("gsettings"));
  }

  static QString run(const QStringList& arguments) {
    QProcess process;
    process.start(realGsettings(), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  static std::optional<QByteArray> variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qgetenv(name);
  }
  static void restore(const char* name, const std::optional<QByteArray>& value) {
    if (value)
      qputenv(name, *value);
    else
      qunsetenv(name);
  }

  std::optional<QByteArray> backend_;
  std::optional<QByteArray> configHome_;
  QTemporaryDir configDir_;
  QString configPath_;
  QTemporaryDir toolsDir_;
};
