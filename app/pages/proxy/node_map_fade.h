// The band over the bottom of the dashboard's map that fades it into the surface under the
// floating tile; it lets the pointer through to the map.
#pragma once

#include <QWidget>

class NodeMapFade : public QWidget {
 public:
  explicit NodeMapFade(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
