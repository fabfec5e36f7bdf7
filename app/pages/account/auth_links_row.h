#pragma once

#include <functional>

#include "controls/ui_text.h"

class QHBoxLayout;
class QWidget;

// The last line of the registration and reset forms: a question and the link "Back to login".
QHBoxLayout* backToLoginRow(UiText question, QWidget* owner, std::function<void()> back);
