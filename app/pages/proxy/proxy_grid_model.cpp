/*
 * Supplies the cards of one group with names, descriptions, delays and selection marks. A card's
 * delay is found through a key, made by following nested groups to the chosen proxy and picking a
 * test URL. The reverse index from key to rows lets setDelays turn changed keys into the rows to
 * repaint. That index depends on the group and the inputs but not on the delays, so setGroup and
 * setInputs drop it and the next lookup builds it again.
 */
#include "pages/proxy/proxy_grid_model.h"

#include "model/delay_changes.h"
#include "model/group_type.h"
#include "model/proxy_selection.h"
#include "pages/proxy/delay_display.h"

namespace {

// Past this many changed rows, one signal for all of them costs less than a signal each.
constexpr qsizetype kRowSignals = 64;

}  // namespace

QList<Proxy> gridProxies(const Group& group, Mode mode) {
  if (mode != Mode::global || group.name != QLatin1String("GLOBAL")) return group.all;
  QList<Proxy> shown;
  shown.reserve(group.all.size());
  for (const Proxy& proxy : group.all)
    if (proxy.name != QLatin1String("DIRECT") && proxy.name != QLatin1String("REJECT"))
      shown.append(proxy);
  return shown;
}

ProxyGridModel::ProxyGridModel(QObject* parent) : QAbstractListModel(parent) {}

int ProxyGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(proxies_.size());
}

QVariant ProxyGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= proxies_.size()) return {};
  const Proxy& proxy = proxies_.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case NameRole:
      return proxy.name;
    case TypeRole:
      return proxy.type;
    case DescriptionRole:
      return descriptionOf(proxy);
    case Qt::AccessibleDescriptionRole: {
      // What a screen reader says after the name: the type, then the delay shown.
      const DelayDisplay delay = DelayDisplay::of(delayOf(proxy.name));
      if (delay.kind != DelayDisplay::Kind::text) return descriptionOf(proxy);
      return descriptionOf(proxy) + QStringLiteral(", ") + delay.text;
    }
    case DelayRole: {
      const std::optional<int> delay = delayOf(proxy.name);
      // An invalid QVariant means that no delay is known, which keeps that case apart from any
      // number.
      return delay ? QVariant(*delay) : QVariant();
    }
    case SelectedRole:
      // With no selection the optional is empty and equals no name, so no card is marked.
      return selected_ == proxy.name;
    case FixedRole:
      return isCoreSelectedGroupType(group_.type) && fixed_ == proxy.name;
    default:
      return {};
  }
}

void ProxyGridModel::setGroup(const Group& group, Mode mode) {
  QList<Proxy> next = gridProxies(group, mode);
  // The sizes are compared first because this form of std::equal reads as many elements from
  // proxies_ as next holds.
  const bool sameRows = next.size() == proxies_.size() &&
                        std::equal(next.cbegin(), next.cend(), proxies_.cbegin(),
                                   [](const Proxy& a, const Proxy& b) { return a.name == b.name; });
  // Must be worked out before group_ is overwritten. The test URL counts too, because it can
  // change the delay key of cards whose proxies are unchanged.
  const bool typeChanged = group.type != group_.type || group.testUrl != group_.testUrl;
  group_ = group;
  // Dropped before any signal goes out, so that a slot asking for delays or rows cannot meet keys
  // of the former group.
  rowsByDelay_.reset();
  if (!sameRows) {
    beginResetModel();
    proxies_ = std::move(next);
    endResetModel();
    return;
  }
  for (int row = 0; row < next.size(); ++row) {
    // Only rows that differ are signalled, without a role list, which tells views that any role
    // may have changed.
    if (next.at(row) == proxies_.at(row)) continue;
    proxies_[row] = next.at(row);
    emit dataChanged(index(row), index(row));
  }
  if (typeChanged) allRowsChanged({DelayRole, FixedRole});
}

void ProxyGridModel::setInputs(const ProxyGridInputs& inputs) {
  inputs_ = inputs;
  groupsByName_ = GroupsByName(inputs_.groups);
  rowsByDelay_.reset();
  allRowsChanged({DescriptionRole, DelayRole});
}

void ProxyGridModel::setDelays(const DelayMap& delays) {
  // The new map is stored before the signals, so a view that reads data in response gets the new
  // delays.
  const DelayMap previous = std::exchange(inputs_.delays, delays);
  const std::optional<QList<DelayKey>> changed = changedDelays(previous, delays, kRowSignals);
  if (!changed) return allRowsChanged({DelayRole});
  QList<int> rows;
  // Several rows can share a key, such as a nested group and the proxy it resolves to. The rows
  // are therefore counted again below: 40 changed keys shown by two rows each make 80 rows, past
  // the limit of 64, and get one common signal. A key that no card shows adds nothing.
  for (const DelayKey& key : *changed) rows += rowsByDelay().value(key);
  if (rows.size() > kRowSignals) return allRowsChanged({DelayRole});
  // One row at a time: a view repaints only that card.
  for (const int row : rows) emit dataChanged(index(row), index(row), {DelayRole});
}

void ProxyGridModel::setSelection(const std::optional<QString>& selected,
                                  const std::optional<QString>& fixed) {
  if (selected == selected_ && fixed == fixed_) return;
  selected_ = selected;
  fixed_ = fixed;
  allRowsChanged({SelectedRole, FixedRole});
}

// The test URL of the resolved proxy state comes first, then the group's own, then the default
// from the inputs. The name in the key is the resolved one, so a nested group shows the delay of
// the proxy it leads to.
DelayKey ProxyGridModel::delayKeyOf(const QString& proxyName) const {
  const QString url = firstNonBlank(group_.testUrl, {inputs_.defaultTestUrl});
  const SelectedProxyState state =
      resolveSelectedProxy(proxyName, groupsByName_, inputs_.selectedMap);
  return DelayKey{firstNonBlank(state.testUrl, {url}), state.proxyName};
}

const QHash<DelayKey, QList<int>>& ProxyGridModel::rowsByDelay() const {
  if (!rowsByDelay_) {
    rowsByDelay_.emplace();
    rowsByDelay_->reserve(proxies_.size());
    for (int row = 0; row < proxies_.size(); ++row)
      (*rowsByDelay_)[delayKeyOf(proxies_.at(row).name)].append(row);
  }
  return *rowsByDelay_;
}

std::optional<int> ProxyGridModel::delayOf(const QString& proxyName) const {
  const DelayKey key = delayKeyOf(proxyName);
  const auto byUrl = inputs_.delays.constFind(key.url);
  if (byUrl == inputs_.delays.cend()) return std::nullopt;
  const auto delay = byUrl->constFind(key.name);
  // No value is returned for an unknown URL, for an unknown name, and for an entry that is stored
  // without a delay.
  return delay == byUrl->cend() ? std::nullopt : *delay;
}

// An entry that is itself a known group gets its choice in brackets: type T resolving to A reads
// "T(A)", and "T(*)" when the resolved name is empty. Other proxies show their bare type.
QString ProxyGridModel::descriptionOf(const Proxy& proxy) const {
  if (!enumFromWire<GroupType>(proxy.type) || !groupsByName_.find(proxy.name)) return proxy.type;
  const QString chosen =
      resolveSelectedProxy(proxy.name, groupsByName_, inputs_.selectedMap).proxyName;
  return proxy.type + u'(' + (chosen.isEmpty() ? QStringLiteral("*") : chosen) + u')';
}

void ProxyGridModel::allRowsChanged(const QList<int>& roles) {
  // Without rows, the last index would be asked for row -1 and the signal would carry invalid
  // indexes.
  if (proxies_.isEmpty()) return;
  emit dataChanged(index(0), index(int(proxies_.size()) - 1), roles);
}
