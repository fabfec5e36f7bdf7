/*
 * Shows one body at a time in a margin-free column and replaces it whenever the load signals a
 * change. The first showEvent() starts the load, whose signals drive rebuild(); Retry goes through
 * reload() the same way.
 */
#include "pages/account/panel_content_page.h"

#include <QVBoxLayout>

#include "controls/look_follower.h"
#include "pages/account/content_state_views.h"

PanelContentPage::PanelContentPage(PanelContentLoad::Fetch fetch, QWidget* parent)
    : ReloadablePage(parent), load_(std::move(fetch)), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  connect(&load_, &PanelContentLoad::changed, this, &PanelContentPage::rebuild);
  // Pages build their content in the look and language of the moment.
  followLook(*this, [this](const Look&) {
    if (body_) rebuild();
  });
}

QCoro::Task<> PanelContentPage::reload() { return load_.load(); }

void PanelContentPage::showEvent(QShowEvent* event) {
  ReloadablePage::showEvent(event);
  if (started_) return;
  started_ = true;
  reload();
}

void PanelContentPage::rebuild() {
  if (body_) {
    body_->hide();
    // Deferred, because Retry reaches this through reload() and changed() while a click in the old
    // body is still being handled.
    body_->deleteLater();
  }
  if (load_.isLoading()) {
    body_ = makeBusyView(this);
  } else if (load_.errorText()) {
    body_ = makeLoadErrorView(
        std::nullopt, *load_.errorText(), [this] { reload(); }, this);
  } else {
    body_ = buildContent(load_.answer());
  }
  column_->addWidget(body_, 1);
  body_->show();
}
