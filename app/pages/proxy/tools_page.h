#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "controls/sheet_builder.h"
#include "model/page_label.h"
#include "model/sheet_type.h"
#include "state/subscription.h"

struct PageContext;
class QVBoxLayout;

// The hub of the secondary pages: "More" (the navigation pages that do not fit the main
// navigation), "Settings" and "Other" (developer options in developer mode, and about).
class ToolsPage : public QWidget {
  Q_OBJECT

 public:
  // The pages the rows open; a settings row whose page is not given is left out.
  struct Pages {
    std::function<QWidget*(PageLabel)> navigationPage;
    SheetBuilder theme;
    SheetBuilder basicConfig;
    SheetBuilder advancedConfig;
    SheetBuilder application;
    SheetBuilder developer;
    SheetBuilder about;
  };

  // The page opens as a side page or sheet of the given type, with its back or close button.
  ToolsPage(PageContext& context, Pages pages, SheetType type, QWidget* parent = nullptr);
  ~ToolsPage() override;

  // The row titles in order, section headers included.
  QStringList rowTitles() const;

 private:
  void rebuild();
  QList<QWidget*> moreRows();
  QList<QWidget*> settingsRows();
  QList<QWidget*> otherRows();

  PageContext& context_;
  Pages pages_;
  QVBoxLayout* rows_;
  std::vector<Subscription> subscriptions_;
};
