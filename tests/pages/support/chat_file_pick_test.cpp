/*
 * Checks how a picked file becomes the JSON answer for the chat: the type guessed from its name,
 * and the reply for a chosen, a cancelled and an unreadable file. A callback takes the place of
 * the file dialog.
 */
#include "pages/support/chat_file_pick.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Case is ignored and only the part after the last dot counts, so archive.tar.gz is looked up as
// gz and gets the generic type. A name without a dot is looked up whole, which is why "png"
// matches.
TEST(ChatFilePickTest, MimeTypeFromTheExtension) {
  const QList<std::pair<QString, QString>> cases{
      {QStringLiteral("REPORT.PDF"), QStringLiteral("application/pdf")},
      {QStringLiteral("photo.JpEg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("a.webp"), QStringLiteral("image/webp")},
      {QStringLiteral("archive.tar.gz"), QStringLiteral("application/octet-stream")},
      {QStringLiteral("png"), QStringLiteral("image/png")},
      {QStringLiteral("README"), QStringLiteral("application/octet-stream")},
  };
  for (const auto& [name, type] : cases)
    EXPECT_EQ(chatFileMimeType(name), type) << name.toStdString();
}

TEST(ChatFilePickTest, AnswersForChosenCancelledAndUnreadableFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shot.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Four bytes, 89 50 4E 47, which Base64 turns into "iVBORw==".
  file.write("\x89PNG");
  file.close();
  const auto choose = [](QString chosen) { return [chosen](QWidget*) { return chosen; }; };
  EXPECT_EQ(pickChatFile(choose(path), nullptr, {}), Json({{"success", true},
                                                           {"fileName", "shot.png"},
                                                           {"fileData", "iVBORw=="},
                                                           {"mimeType", "image/png"},
                                                           {"fileSize", 4}}));
  // An empty path means cancelled: success is false and there is no error key, unlike the missing
  // file below.
  EXPECT_EQ(pickChatFile(choose(QString()), nullptr, {}), Json({{"success", false}}));
  const Json missing = pickChatFile(choose(dir.filePath(QStringLiteral("gone.pdf"))), nullptr, {});
  EXPECT_EQ(missing["success"], false);
  EXPECT_FALSE(missing["error"].get<std::string>().empty());
}

}  // namespace
