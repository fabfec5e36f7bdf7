#pragma once

#include "base/enum_table.h"

// The variants of the dynamic colour scheme built from the seed colour.
QUORVANE_ENUM(SchemeVariant, tonalSpot, fidelity, monochrome, neutral, vibrant, expressive, content,
              rainbow, fruitSalad)
