#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The private folder (0700, an unguessable name) of one run's core socket under the temporary
// directory. The run holds a lock on a file inside it while the folder lives, so a later start
// can tell the folders that killed runs left from those of runs still going.
class CoreSocketFolder {
 public:
  // A fresh, locked folder; null when it cannot be made.
  static std::unique_ptr<CoreSocketFolder> create(const QString& temporaryPath);
  // Removes the folders of runs that ended without removing theirs: their lock is free, or a
  // folder without one (an older run's) is more than a minute old. Live runs' folders stay.
  static void removeStale(const QString& temporaryPath);

  ~CoreSocketFolder();
  CoreSocketFolder(const CoreSocketFolder&) = delete;
  CoreSocketFolder& operator=(const CoreSocketFolder&) = delete;

  QString socketPath() const;

 private:
  CoreSocketFolder(std::unique_ptr<QTemporaryDir> folder, int lock);

  std::unique_ptr<QTemporaryDir> folder_;
  int lock_;
};
