/*
 * Asks through Qt's static file dialog, which blocks until the user answers.
 */
#include "pages/support/chat_file_chooser.h"

#include <QFileDialog>

QString chooseChatFile(QWidget* parent) {
  return QFileDialog::getOpenFileName(
      parent, {}, {}, QStringLiteral("Files (*.jpg *.jpeg *.png *.gif *.webp *.bmp *.pdf)"));
}
