#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// What other processes do to the files of a folder tree while the trace lives: every open,
// change, creation, removal and rename below the folders that existed when it began (inotify).
class FileAccessTrace {
 public:
  explicit FileAccessTrace(const QString& root);
  ~FileAccessTrace();
  FileAccessTrace(const FileAccessTrace&) = delete;
  FileAccessTrace& operator=(const FileAccessTrace&) = delete;

  bool isValid() const { return fd_ >= 0; }
  // "<event> <path>" lines for everything seen so far, in order.
  QStringList events();

 private:
  int fd_ = -1;
  QHash<int, QString> folders_;
};

// Each regular file below the root with its modification time and content, for comparing a
// folder tree before and after.
struct FileSnapshot {
  struct Entry {
    qint64 modifiedMs = 0;
    QByteArray content;
    bool operator==(const Entry&) const = default;
  };

  static FileSnapshot of(const QString& root, const QStringList& skippedNames = {});
  // The paths that were added, removed or differ, one line each.
  QStringList differencesTo(const FileSnapshot& later) const;

  QHash<QString, Entry> files;
};
