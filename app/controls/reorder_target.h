#pragma once

// Where an item dragged from `from` lands when the list reports the drop before the item at
// `to` (counted before the dragged one is taken out): one less when it moves down.
constexpr int reorderTarget(int from, int to) { return from < to ? to - 1 : to; }
