#pragma once

class QLayout;

// Empties a layout that is rebuilt on every change. Its widgets go on the next event-loop turn,
// so a button may rebuild the layout from its own click; until then they
// are hidden and nameless.
void clearLayout(QLayout& layout);
