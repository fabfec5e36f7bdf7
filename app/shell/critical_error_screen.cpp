/*
 * Shows a start-up failure as a plain page and turns the closing of its window into the end of the
 * process. The constructor lays out a title, a scrolling body with the error and trace, a copy
 * button and a hidden confirmation bar. copyDetails puts both texts on the clipboard and shows
 * that bar for two seconds. currentStackTrace stands apart from the widget: it produces trace text
 * that a caller can pass in.
 */
#include "shell/critical_error_screen.h"

#include <execinfo.h>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

QLabel* sectionLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// The styles passed in set both background and text colour, so the text stays readable whatever
// palette the app had reached.
QLabel* boxLabel(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

CriticalErrorScreen::CriticalErrorScreen(QString error, QString stackTrace, QWidget* parent)
    : QWidget(parent), error_(std::move(error)), stackTrace_(std::move(stackTrace)) {
  setObjectName(QStringLiteral("criticalErrorScreen"));
  // A close event goes to the top-level window, not to this child, so it has to be watched there.
  // The window is looked up at this moment, which means the parent must already sit in its final
  // window.
  if (parent) window()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* title = new QLabel(QStringLiteral("Init Failed"), this);
  title->setObjectName(QStringLiteral("criticalErrorTitle"));
  title->setContentsMargins(16, 12, 16, 12);
  title->setStyleSheet(QStringLiteral("background: #b3261e; color: #ffffff; font-weight: bold;"));
  layout->addWidget(title);

  auto* scroll = new QScrollArea(this);
  // The body takes the width of the viewport, which lets the long error and trace lines wrap
  // instead of widening the page.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 80);
  column->setSpacing(12);

  auto* headline = new QHBoxLayout();
  auto* icon = new QLabel(body);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  headline->addWidget(icon);
  auto* lead = sectionLabel(
      QStringLiteral(
          "The application encountered a critical error during startup and cannot continue."),
      body);
  lead->setWordWrap(true);
  headline->addWidget(lead, 1);
  column->addLayout(headline);

  column->addWidget(sectionLabel(QStringLiteral("Error Details:"), body));
  auto* errorBox = boxLabel(error_,
                            QStringLiteral("background: #f9dedc; color: #410e0b; padding: 12px;"
                                           "border: 1px solid #b3261e; border-radius: 8px;"),
                            body);
  errorBox->setObjectName(QStringLiteral("criticalErrorText"));
  column->addWidget(errorBox);

  column->addWidget(sectionLabel(QStringLiteral("Stack Trace:"), body));
  auto* traceBox = boxLabel(stackTrace_,
                            QStringLiteral("background: #eeeeee; color: #1c1b1f; padding: 12px;"
                                           "border-radius: 8px;"),
                            body);
  // The trace's style sheet names no font, so the one set here takes effect; a font in the style
  // sheet would override it.
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(12);
  traceBox->setFont(mono);
  traceBox->setObjectName(QStringLiteral("criticalErrorTrace"));
  column->addWidget(traceBox);
  // Spare height goes below the boxes, so short texts do not stretch them.
  column->addStretch(1);
  scroll->setWidget(body);
  // The scroll area takes the remaining height, which keeps the title and the copy button in view
  // however long the trace is.
  layout->addWidget(scroll, 1);

  auto* copy = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                               QStringLiteral("Copy Details"), this);
  copy->setObjectName(QStringLiteral("copyDetails"));
  connect(copy, &QPushButton::clicked, this, &CriticalErrorScreen::copyDetails);
  auto* actions = new QHBoxLayout();
  actions->setContentsMargins(16, 8, 16, 16);
  actions->addStretch(1);
  actions->addWidget(copy);
  layout->addLayout(actions);

  copiedBar_ = new QLabel(QStringLiteral("Error details copied to clipboard"), this);
  copiedBar_->setObjectName(QStringLiteral("copiedBar"));
  copiedBar_->setContentsMargins(16, 10, 16, 10);
  copiedBar_->setStyleSheet(QStringLiteral("background: #313033; color: #f4eff4;"));
  // A hidden widget takes no room in the layout; the scroll area gives up some height when the bar
  // appears.
  copiedBar_->hide();
  layout->addWidget(copiedBar_);
}

bool CriticalErrorScreen::eventFilter(QObject* watched, QEvent* event) {
  // Nothing of the app was started that an exit sequence would stop; a start that failed ends
  // with a failure status.
  if (watched == window() && event->type() == QEvent::Close) QCoreApplication::exit(kExitCode);
  // The event is passed on, so the window still closes in the usual way.
  return QWidget::eventFilter(watched, event);
}

QString CriticalErrorScreen::detailsText() const {
  return QStringLiteral("=== ERROR ===\n") + error_ + QStringLiteral("\n\n=== STACK TRACE ===\n") +
         stackTrace_;
}

void CriticalErrorScreen::copyDetails() {
  QApplication::clipboard()->setText(detailsText());
  copiedBar_->show();
  // The bar is the timer's context object, so nothing runs if the screen is destroyed within the
  // two seconds.
  QTimer::singleShot(2000, copiedBar_, &QWidget::hide);
}

// The frames are those of the moment of the call: called from a catch block, it gives the
// handler's stack, not that of the throw.
QString currentStackTrace() {
  // With more than 64 frames the outermost ones are left out, as the innermost come first.
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  // The array and its strings are one allocated block, so a single free releases them all; the
  // strings must be copied before that. A null result gives an empty text.
  std::unique_ptr<char*, decltype(&::free)> symbols(::backtrace_symbols(frames, count), &::free);
  QStringList lines;
  for (int i = 0; symbols && i < count; ++i) lines.append(QString::fromLocal8Bit(symbols.get()[i]));
  return lines.join(u'\n');
}
