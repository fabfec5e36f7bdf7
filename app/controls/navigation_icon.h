#pragma once

#include "model/page_label.h"

// The icon font's glyph of each navigation page (the navigation items' own code points are of
// another icon set and partly missing from the icon font).
char32_t navigationIcon(PageLabel label);
