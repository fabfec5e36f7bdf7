#pragma once

class QScrollArea;
class QWidget;

// A vertical scroll area holding the column in the middle, at most maxWidth wide, so that a page
// reads as one column on a wide window; the scroll area takes the column over.
QScrollArea* makeScrollColumn(QWidget* column, int maxWidth, QWidget* parent = nullptr);
