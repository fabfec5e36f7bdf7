#pragma once

#include <QString>

// How a chat page's upload interception differs between the pages that use it.
struct ChatUploadVariant {
  // A click on an element inside a file input counts (the nearest file input is used).
  bool ancestorClicks = false;
  // Start of each console line; the paper-clip lines are the detailed variant's.
  QString logPrefix;
  bool detailedLog = false;
};

// Start-up script: form-data uploads through either request path carry what the chat
// service's server expects (the request header, or the credentials). `flag` guards a document.
QString chatFormUploadPatch(const QString& flag);

// Declares `setupFileUpload`, which routes every file input to the app's `selectFile`
// handler and fills the input with the chosen file.
QString chatUploadInterception(const ChatUploadVariant& variant);
