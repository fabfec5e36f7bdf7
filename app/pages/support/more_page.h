#pragma once

#include <QCoroTask>
#include <QWidget>

#include "pages/support/support_services.h"

#include "pages/support/more_page_state.h"

class QStackedWidget;
class QVBoxLayout;
class StatusBody;
class WebPictureLoader;

// The More navigation page: the service's banners and its published link groups.
class MorePage : public QWidget {
  Q_OBJECT

 public:
  MorePage(SupportServices context, UrlOpener opener, SupportTiming timing = {},
           QWidget* parent = nullptr);

  MorePageState& state() { return *state_; }

 private:
  void showState();
  void rebuildContent();
  // Pulling the content down: the links, then the banners; not throttled, and the refresh
  // buttons' time stays as it was.
  QCoro::Task<> reloadContent();

  SupportServices context_;
  MorePageState* state_;
  StatusBody* body_;
  QWidget* sections_;
  QVBoxLayout* sectionsLayout_;
  // The links' pictures, kept while the page lives so that a reload shows them at once.
  WebPictureLoader* pictures_;
};
