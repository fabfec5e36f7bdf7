/*
 * Overrides two browser hooks: file requests go through the callback given at construction, and
 * console text goes to qDebug.
 */
#include "pages/support/private/chat_web_page.h"

#include <QDebug>
#include <QWebEngineView>

ChatWebPage::ChatWebPage(QWebEngineProfile* profile, ChatFileChooser chooseFile,
                         QString consolePrefix, QObject* parent)
    : QWebEnginePage(profile, parent),
      chooseFile_(std::move(chooseFile)),
      consolePrefix_(std::move(consolePrefix)) {}

QStringList ChatWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
  const QString path = chooseFile_(QWebEngineView::forPage(this));
  // One path at most comes back, even in a mode that allows several; an empty path becomes an
  // empty list, which selects nothing.
  return path.isEmpty() ? QStringList() : QStringList{path};
}

void ChatWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                           int, const QString&) {
  qDebug().noquote() << consolePrefix_ + message;
}
