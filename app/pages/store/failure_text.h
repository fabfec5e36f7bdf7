#pragma once

#include <QString>
#include <exception>

// The text of a failure as messages show it, with every "Exception: " removed.
QString failureText(std::exception_ptr failure);
