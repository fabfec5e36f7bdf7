/*
 * Turns a user's file choice into the JSON answer for the page: the chooser gives a path, the file
 * is read whole into memory, and its name decides the MIME type.
 */
#include "pages/support/chat_file_pick.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>

QString chatFileMimeType(const QString& fileName) {
  static const QHash<QString, QString> types{
      {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("png"), QStringLiteral("image/png")},
      {QStringLiteral("gif"), QStringLiteral("image/gif")},
      {QStringLiteral("webp"), QStringLiteral("image/webp")},
      {QStringLiteral("bmp"), QStringLiteral("image/bmp")},
      {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
  };
  // Only the part after the last dot counts, so "scan.old.PDF" gives "pdf"; a name without a dot
  // is looked up whole, so a file named just "png" gets image/png.
  const QString extension = fileName.section(QLatin1Char('.'), -1).toLower();
  return types.value(extension, QStringLiteral("application/octet-stream"));
}

Json pickChatFile(const ChatFileChooser& choose, QWidget* parent, const QString& errorPrefix) {
  const QString path = choose(parent);
  if (path.isEmpty()) return Json{{"success", false}};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qDebug().noquote() << errorPrefix + file.errorString();
    return Json{{"success", false}, {"error", file.errorString()}};
  }
  const QByteArray bytes = file.readAll();
  const QString name = QFileInfo(path).fileName();
  // The size counts the raw bytes, while the Base64 text is about a third longer.
  return Json{{"success", true},
              {"fileName", name},
              {"fileData", QString::fromLatin1(bytes.toBase64())},
              {"mimeType", chatFileMimeType(name)},
              {"fileSize", bytes.size()}};
}
