#pragma once

#include <QString>

#include "controls/app_page.h"
#include "controls/sheet_builder.h"

// The pages of other areas, for pages that open them; the shell implements it from the page
// targets.
class AppPages {
 public:
  virtual ~AppPages() = default;

  // Builds the page's content for the form it opens in (push it on the navigator or open it
  // with Navigator::showSidePage); empty when no page target provides the page. `argument` is
  // the page's subject where it has one (an order's trade number, a ticket's id).
  virtual SheetBuilder appPage(AppPage page, const QString& argument = {}) = 0;
};
