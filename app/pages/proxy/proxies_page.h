#pragma once

#include <QWidget>

struct PageContext;
class ProxiesView;

// The proxies navigation page: the title over the proxies view.
class ProxiesPage : public QWidget {
  Q_OBJECT

 public:
  explicit ProxiesPage(PageContext& context, QWidget* parent = nullptr);

  ProxiesView* view() const { return view_; }

 private:
  ProxiesView* view_;
};
