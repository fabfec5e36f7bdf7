#pragma once

#include <QString>

#include "base/json.h"
#include "pages/support/chat_file_chooser.h"

class QWidget;

// The MIME type a chat upload is sent with, from the file name's extension.
QString chatFileMimeType(const QString& fileName);

// The `selectFile` answer: the chosen file's name, Base64 bytes, type and size; `success`
// false alone on cancel, with `error` on failure (also printed after `errorPrefix`).
Json pickChatFile(const ChatFileChooser& choose, QWidget* parent, const QString& errorPrefix);
