// The dashboard's bottom layers: the node map filling the page and the fade over its lower
// part. It follows the page's size and stays under the page's other children.
#pragma once

#include <QWidget>

class NodeMapCard;
class NodeMapFade;
class ProviderContainer;

class NodeMapBackground : public QWidget {
 public:
  NodeMapBackground(ProviderContainer& container, QWidget& page);

  NodeMapCard& card() const { return *card_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  NodeMapCard* card_;
  NodeMapFade* fade_;
};
