#pragma once

#include <functional>

#include "model/sheet_type.h"

class QWidget;

// Builds a sheet's or side page's content for the form it opens in.
using SheetBuilder = std::function<QWidget*(SheetType)>;
