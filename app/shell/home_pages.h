#pragma once

#include "model/page_label.h"

class QWidget;

// What the home shell needs to make its pages.
class HomePages {
 public:
  virtual ~HomePages() = default;

  // The page of a navigation item; null when no page target provides it.
  virtual QWidget* makePage(PageLabel label, QWidget* parent) const = 0;
  virtual bool hasPage(PageLabel label) const = 0;
  virtual bool hasSettingsPage() const = 0;
};
