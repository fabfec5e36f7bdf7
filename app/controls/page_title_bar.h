#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "controls/ui_text.h"

class OverflowTooltipText;
class QHBoxLayout;

// The bar above a page or sheet: an optional back button, the title and the actions (4 apart,
// 8 after the last). The actions keep their size; the title takes the rest and is cut with an
// ellipsis only when that is too narrow. The back button asks the enclosing route to go back.
class PageTitleBar : public QWidget {
  Q_OBJECT

 public:
  PageTitleBar(UiText title, bool showsBack, QWidget* parent = nullptr);

  void setTitleCentred(bool centred);
  // Replaces the actions; the bar takes them over.
  void setActions(const QList<QWidget*>& actions);

 private:
  QHBoxLayout* actions_;
  OverflowTooltipText* title_;
};
