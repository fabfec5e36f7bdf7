#pragma once

#include <QWidget>
#include <functional>

struct PageContext;
class ProxiesView;
class ProxySelectionWatcher;

// The proxies view of the node-selection sheet: a spinner for the first frame, then the view;
// onReady once the frame after that has been drawn, onSelectionChanged when the user picks
// another proxy of the current group.
class ProxiesLoader : public QWidget {
  Q_OBJECT

 public:
  ProxiesLoader(PageContext& context, std::function<void()> onSelectionChanged,
                std::function<void()> onReady, QWidget* parent = nullptr);

  // Null until ready.
  ProxiesView* view() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void becomeReady();

  PageContext& context_;
  std::function<void()> onSelectionChanged_;
  std::function<void()> onReady_;
  QWidget* spinner_;
  ProxiesView* view_ = nullptr;
  ProxySelectionWatcher* watcher_ = nullptr;
  bool framed_ = false;
  bool readyReported_ = false;
};
