#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks the user for one file to attach in a chat; the empty text when the user cancels.
using ChatFileChooser = std::function<QString(QWidget* parent)>;

// The platform's file-open dialog for one picture or PDF document.
QString chooseChatFile(QWidget* parent);
