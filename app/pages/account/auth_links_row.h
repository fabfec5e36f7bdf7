#pragma once

#include <QString>
#include <functional>

class QHBoxLayout;
class QWidget;

// The last line of the registration and reset forms: a question and the link "Back to login".
QHBoxLayout* backToLoginRow(const QString& question, QWidget* owner, std::function<void()> back);
