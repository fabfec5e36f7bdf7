#pragma once

#include <QNetworkAccessManager>
#include <QWidget>

#include "model/sheet_type.h"
#include "pages/account/notice_center_state.h"

class OverlayHost;
class PanelApiClient;
class CircularProgress;
class NoticeCard;
class QToolButton;
class QVBoxLayout;

// Every visible notice of the panel as an expandable card, with Refresh; a full page with its
// own title bar or a sheet's scaffold.
class NoticeCenterPage : public QWidget {
  Q_OBJECT

 public:
  NoticeCenterPage(PanelApiClient& panel, OverlayHost& overlay, SheetType type,
                   QWidget* parent = nullptr);
  NoticeCenterPage(NoticeCenterState::Services services, OverlayHost& overlay, SheetType type,
                   QWidget* parent = nullptr);

  NoticeCenterState& state() { return state_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  QWidget* buildList();
  NoticeCard* buildCard(int position, QWidget* list);
  void replaceCard(int position);
  int sideSpace() const;

  OverlayHost& overlay_;
  NoticeCenterState state_;
  QNetworkAccessManager network_;
  QToolButton* refresh_;
  CircularProgress* ring_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
  bool started_ = false;
};
