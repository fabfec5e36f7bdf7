/*
 * Turns opening at login on and off by writing or deleting a desktop entry that starts the running
 * executable. The file is the only state: the query parses it, and the setter writes it whole or
 * removes it, so enabling also replaces an entry that was hidden. The setter returns nothing on
 * success and a readable reason on failure.
 */
#include "platform/login_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/atomic_file_write.h"

namespace {

QString configHome() {
  const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return configured;
  return QDir::homePath() + QStringLiteral("/.config");
}

bool hasControlCharacter(const QString& text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return true;
  return false;
}

// True when the entry's main group says Hidden=true, which makes the desktop ignore it.
bool isHidden(const QByteArray& entry) {
  bool inMainGroup = false;
  for (const QByteArray& rawLine : entry.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (line.startsWith('[')) {
      // A Hidden line in another group, such as [Desktop Action new], must not count.
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (!inMainGroup || equals < 0) continue;
    // The first Hidden key of the group decides, and the comparison is exact: "Hidden=True" leaves
    // the entry enabled.
    if (line.left(equals).trimmed() == "Hidden") return line.mid(equals + 1).trimmed() == "true";
  }
  return false;
}

}  // namespace

QString LoginItem::entryPath() {
  return configHome() + QStringLiteral("/autostart/") + QString::fromLatin1(kEntryName);
}

bool LoginItem::isLoginItemEnabled() const {
  QFile entry(entryPath());
  if (!entry.open(QIODevice::ReadOnly)) return false;
  return !isHidden(entry.readAll());
}

QString LoginItem::execValue(const QString& programPath) {
  // One quoted argument, then the field codes' and the string value's own escapes.
  QString argument = QStringLiteral("\"");
  for (const QChar c : programPath) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') argument += u'\\';
    argument += c;
  }
  argument += u'"';
  // A single % would start a field code such as %f; doubled, it stands for itself.
  argument.replace(u'%', QStringLiteral("%%"));
  // Runs after the quoting so that the backslashes added there are doubled too: a$b is first
  // quoted as a\$b and then becomes a\\$b, while one backslash in the path ends up as four. The
  // reader undoes the two layers in reverse.
  argument.replace(u'\\', QStringLiteral("\\\\"));
  return argument;
}

std::optional<QString> LoginItem::setLoginItemEnabled(bool openAtLogin) {
  const QString path = entryPath();
  if (!openAtLogin) {
    // An entry that is already gone is a success, so switching off twice is harmless.
    if (!QFileInfo::exists(path)) return std::nullopt;
    QFile entry(path);
    if (entry.remove()) return std::nullopt;
    return QStringLiteral("Cannot remove the autostart entry %1: %2")
        .arg(path, entry.errorString());
  }

  const QString program = QCoreApplication::applicationFilePath();
  // The entry is read line by line, so a line break in the path would cut Exec short and turn the
  // rest into a line of its own. Such a path is refused before the disk is touched.
  if (program.isEmpty() || hasControlCharacter(program))
    return QStringLiteral("The program's path cannot be written to an autostart entry.");
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder))
    return QStringLiteral("Cannot create the autostart folder %1.").arg(folder);

  const QString name = QCoreApplication::applicationName().isEmpty()
                           ? QStringLiteral("Quorvane")
                           : QCoreApplication::applicationName();
  // Both values go in through one arg() call, so a "%2" inside the name is not taken for a place
  // marker.
  const QString content = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=%1\n"
                              "Exec=%2\n"
                              "Terminal=false\n")
                              .arg(name, execValue(program));
  if (const std::optional<QString> failure = writeFileAtomically(path, content.toUtf8()))
    return QStringLiteral("Cannot write the autostart entry %1: %2").arg(path, *failure);
  return std::nullopt;
}
