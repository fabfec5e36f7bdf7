/*
 * Joins one group's model, delegate and grid view, and keeps them in step with the application
 * state. The constructor fills the model first and then subscribes to the providers, whose
 * callbacks push new delays, inputs or selections into the model. Taps reported by the delegate
 * are passed on as signals with the proxy and group data looked up at that moment. The scroll
 * offset is kept under the storage key and restored after the first show.
 */
#include "pages/proxy/proxy_group_tab_view.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/look_follower.h"
#include "controls/scrollbar_view.h"
#include "controls/theme.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/grid_scroll_positions.h"
#include "pages/proxy/proxy_card_delegate.h"
#include "pages/proxy/proxy_grid_model.h"
#include "pages/proxy/proxy_grid_view.h"
#include "state/provider_container.h"

ProxyGroupTabView::ProxyGroupTabView(ProviderContainer& container, const Group& group, Mode mode,
                                     QString storageKey, QWidget* parent)
    : QWidget(parent),
      container_(container),
      storageKey_(std::move(storageKey)),
      model_(new ProxyGridModel(this)),
      delegate_(new ProxyCardDelegate(this)),
      grid_(new ProxyGridView(this)),
      metrics_(ProxyCardMetrics::of(font())) {
  setObjectName(QStringLiteral("proxyGroupTab_") + group.name);
  grid_->setObjectName(QStringLiteral("proxyGrid"));
  new ScrollbarView(*grid_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  // Must come before readSelection, which takes the group's name from the model.
  model_->setGroup(group, mode);
  readInputs();
  readSelection();
  grid_->setItemDelegate(delegate_);
  grid_->setModel(model_);
  followLook(*this, [this](const Look&) { applyStyle(); });
  connect(delegate_, &ProxyCardDelegate::cardTapped, this, [this](const QModelIndex& index) {
    const Group& shown = model_->group();
    emit proxyTapped(shown.name, shown.type, model_->proxyAt(index.row()));
  });
  connect(delegate_, &ProxyCardDelegate::delayTapped, this, [this](const QModelIndex& index) {
    emit delayTapped(model_->proxyAt(index.row()).name, model_->group().testUrl);
  });
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // Until the remembered offset has been restored, changes of the bar are ignored, as one made
    // during layout would overwrite it.
    if (restored_) GridScrollPositions::instance().remember(storageKey_, value);
  });
  follow();
}

// The subscriptions are destroyed as a member, before the QWidget destructor deletes the model
// that their callbacks use.
ProxyGroupTabView::~ProxyGroupTabView() = default;

void ProxyGroupTabView::follow() {
  // The name is taken once, so the selection subscriptions stay with the group given at
  // construction, and setGroup suits newer states of that same group.
  const QString group = model_->group().name;
  // Delays go straight to setDelays, which can signal single cards; the other inputs go through
  // readInputs, which signals all rows.
  subscriptions_.push_back(container_.listen(
      delayDataSourceProvider,
      [this](const DelayMap&, const DelayMap& next) { model_->setDelays(next); }));
  subscriptions_.push_back(container_.listen(
      groupsProvider, [this](const QList<Group>&, const QList<Group>&) { readInputs(); }));
  subscriptions_.push_back(
      container_.listen(selectedMapProvider, [this](const auto&, const auto&) { readInputs(); }));
  subscriptions_.push_back(container_.listen(
      realTestUrlProvider(std::nullopt), [this](const QString&, const QString&) { readInputs(); }));
  subscriptions_.push_back(container_.listen(
      getSelectedProxyNameProvider(group), [this](const auto&, const auto&) { readSelection(); }));
  subscriptions_.push_back(container_.listen(
      getProxyNameProvider(group), [this](const auto&, const auto&) { readSelection(); }));
}

void ProxyGroupTabView::readInputs() {
  // setInputs replaces the whole set, so the current delays must be read along with the rest or
  // they would be lost.
  model_->setInputs(ProxyGridInputs{container_.read(groupsProvider),
                                    container_.read(selectedMapProvider),
                                    container_.read(delayDataSourceProvider),
                                    container_.read(realTestUrlProvider(std::nullopt))});
}

void ProxyGroupTabView::readSelection() {
  const QString group = model_->group().name;
  model_->setSelection(container_.read(getSelectedProxyNameProvider(group)),
                       container_.read(getProxyNameProvider(group)));
}

void ProxyGroupTabView::setGroup(const Group& group, Mode mode) { model_->setGroup(group, mode); }

void ProxyGroupTabView::setCardStyle(int columns, ProxyCardType type,
                                     const ProxyCardMetrics& metrics) {
  columns_ = columns;
  cardType_ = type;
  metrics_ = metrics;
  applyStyle();
}

void ProxyGroupTabView::applyStyle() {
  delegate_->setStyle(metrics_, cardType_, themeSchemeOf(*this));
  // The delegate and the grid get the same metrics and card type, so the cell height fits the text
  // drawn in it.
  grid_->setGrid(columns_, metrics_.cardHeight(cardType_));
  // setGrid returns early when columns and height are unchanged, so a change of colours alone
  // needs this repaint.
  grid_->viewport()->update();
}

void ProxyGroupTabView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (restored_) return;
  // Once laid out, so that the scroll range holds the remembered offset.
  QTimer::singleShot(0, this, [this] {
    // Set even when no offset is stored, so that scrolling is remembered from here on. Having this
    // widget as the timer's context drops the call if the widget is destroyed first.
    restored_ = true;
    if (const std::optional<int> offset = GridScrollPositions::instance().position(storageKey_))
      grid_->verticalScrollBar()->setValue(*offset);
  });
}
