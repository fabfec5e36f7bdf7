#pragma once

class QLayout;

// Empties a layout that is rebuilt on every change. Its widgets go on the next event-loop turn,
// so a button may rebuild the layout from its own click.
void clearLayout(QLayout& layout);
