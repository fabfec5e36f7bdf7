#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// Replaces the whole app when start-up fails: the error, the stack trace and "Copy Details".
// Its texts are fixed English texts; it needs nothing but the toolkit and the clipboard. It
// offers no way back into the app: closing its window ends the process with kExitCode.
class CriticalErrorScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kExitCode = 1;

  CriticalErrorScreen(QString error, QString stackTrace, QWidget* parent = nullptr);

  // What "Copy Details" places on the clipboard.
  QString detailsText() const;
  void copyDetails();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString error_;
  QString stackTrace_;
  QLabel* copiedBar_ = nullptr;
};

// The stack of the calling thread as text, one frame a line.
QString currentStackTrace();
