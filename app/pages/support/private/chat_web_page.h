#pragma once

#include <QWebEnginePage>

#include "pages/support/chat_file_chooser.h"

// A chat page: the browser's own file choosers go to the app's chooser, and console lines go
// to the debug output after the page's prefix.
class ChatWebPage : public QWebEnginePage {
 public:
  ChatWebPage(QWebEngineProfile* profile, ChatFileChooser chooseFile, QString consolePrefix,
              QObject* parent);

 protected:
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceId) override;

 private:
  ChatFileChooser chooseFile_;
  QString consolePrefix_;
};
