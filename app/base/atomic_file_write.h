#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <optional>

// The steps of an atomic file write, in the order they run.
enum class FileWriteStep { makeFolder, createTemporary, write, sync, close, replace };

struct FileWriteOptions {
  // The written file's mode; absent: the mode of the file it replaces, or the default mode
  // (less the umask) for a new file.
  std::optional<QFileDevice::Permissions> permissions;
};

// Writes the bytes as the file's whole content: into a new file beside it, written in full,
// synced and closed, each step checked, and only then renamed over the old file, so the old
// file stays byte for byte unless every step succeeded. A symbolic link is followed to the file
// it names. Missing folders are made. None on success; otherwise the reason, ready to show
// after the caller's own text (the system's text for the failure, such as a full disk).
std::optional<QString> writeFileAtomically(const QString& path, QByteArrayView bytes,
                                           FileWriteOptions options = {});

// Owner-only: for files that hold credentials or subscription data.
inline constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// True for the name of a temporary file that a write left behind when the process was killed
// before its rename.
bool isAtomicWriteLeftover(const QString& fileName);
