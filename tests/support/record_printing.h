#pragma once

#include <ostream>

#include "base/record.h"

// GoogleTest prints records, and lists of them, in their text form.
template <Record T>
void PrintTo(const T& value, std::ostream* os) {
  *os << textForm(value).toStdString();
}
