/*
 * Records through inotify what happens to a folder tree, and compares two readings of its files.
 * The trace queues events in the kernel from its construction until events() drains them, while a
 * snapshot reads each file and so causes open events in a running trace.
 */
#include "file_access_trace.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

constexpr uint32_t kWatched = IN_OPEN | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                              IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// One mask can carry several bits, which are joined with "|". Bits outside the table are dropped,
// so IN_CREATE with IN_ISDIR gives just "create".
QString eventName(uint32_t mask) {
  struct Name {
    uint32_t bit;
    const char* text;
  };
  static constexpr std::array names{Name{IN_OPEN, "open"},
                                    Name{IN_MODIFY, "modify"},
                                    Name{IN_ATTRIB, "attrib"},
                                    Name{IN_CLOSE_WRITE, "written"},
                                    Name{IN_CREATE, "create"},
                                    Name{IN_DELETE, "delete"},
                                    Name{IN_MOVED_FROM, "moved-from"},
                                    Name{IN_MOVED_TO, "moved-to"}};
  QStringList parts;
  for (const Name& name : names)
    if (mask & name.bit) parts.append(QString::fromLatin1(name.text));
  return parts.join(u'|');
}

}  // namespace

FileAccessTrace::FileAccessTrace(const QString& root)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ < 0) return;
  // An inotify watch covers one folder and not those below it, so each gets its own.
  QStringList folders{root};
  QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) folders.append(it.next());
  for (const QString& folder : folders) {
    const int watch = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), kWatched);
    if (watch >= 0) folders_.insert(watch, folder);
  }
}

FileAccessTrace::~FileAccessTrace() {
  if (fd_ >= 0) ::close(fd_);
}

QStringList FileAccessTrace::events() {
  QStringList lines;
  // The kernel's records are read in place through a cast, which needs this alignment.
  alignas(inotify_event) std::array<char, 16384> buffer;
  for (;;) {
    const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
    // The descriptor does not block, so an empty queue gives -1 and ends the loop, as does an
    // invalid descriptor.
    if (length <= 0) break;
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
      const QString folder = folders_.value(event->wd);
      // A length of 0 means the event concerns the watched folder itself.
      const QString name = event->len ? QFile::decodeName(event->name) : QString();
      lines.append(eventName(event->mask) + u' ' +
                   (name.isEmpty() ? folder : folder + u'/' + name));
      // Records vary in size: a 16-byte header plus `len`, which includes the name's padding.
      offset += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  return lines;
}

FileSnapshot FileSnapshot::of(const QString& root, const QStringList& skippedNames) {
  FileSnapshot snapshot;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    if (skippedNames.contains(info.fileName())) continue;
    QFile file(path);
    Entry entry;
    entry.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    // A file that cannot be opened keeps empty content.
    if (file.open(QIODevice::ReadOnly)) entry.content = file.readAll();
    snapshot.files.insert(path, entry);
  }
  return snapshot;
}

QStringList FileSnapshot::differencesTo(const FileSnapshot& later) const {
  QStringList lines;
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    if (!later.files.contains(it.key()))
      lines.append(QStringLiteral("removed ") + it.key());
    else if (later.files.value(it.key()) != it.value())
      lines.append(QStringLiteral("changed ") + it.key());
  }
  for (auto it = later.files.cbegin(); it != later.files.cend(); ++it)
    if (!files.contains(it.key())) lines.append(QStringLiteral("added ") + it.key());
  return lines;
}
