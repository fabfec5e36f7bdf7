#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

#include "pages/support/chat_file_chooser.h"

class ChatWebBridge;
class ChatWebPage;
class QUrl;
class QWebChannel;
class QWebEngineProfile;

// The engine side of one chat web view: its own private profile (so the user agent is the
// page's own), the page, its channel and its bridge. It can outlive the widget, to answer a
// last script before it lets the page go.
class ChatWebSession : public QObject {
 public:
  ChatWebSession(const QUrl& origin, const QString& userAgent, ChatFileChooser chooseFile,
                 const QString& consolePrefix);
  ~ChatWebSession() override;

  ChatWebPage& page() { return *page_; }
  ChatWebBridge& bridge() { return *bridge_; }

  // Runs `script` in the page, hands its value to `done`, then frees everything; the page goes
  // after a short wait when it never answers.
  void retire(const QString& script, std::function<void(const QVariant&)> done);

 private:
  QWebEngineProfile* profile_;
  ChatWebPage* page_;
  QWebChannel* channel_;
  ChatWebBridge* bridge_;
};
