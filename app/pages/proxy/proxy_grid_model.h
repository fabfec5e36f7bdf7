#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "model/delay.h"
#include "model/delay_key.h"
#include "model/group.h"
#include "model/groups_by_name.h"
#include "model/mode.h"

// The proxies a group's grid shows: all of them, except "DIRECT" and "REJECT" in the group
// "GLOBAL" while the outbound mode is global.
QList<Proxy> gridProxies(const Group& group, Mode mode);

// What the cards of a grid read besides their proxy: the core's groups and the current
// profile's choices (to follow nested groups), the delays and the default test URL.
struct ProxyGridInputs {
  QList<Group> groups;
  QMap<QString, QString> selectedMap;
  DelayMap delays;
  QString defaultTestUrl;
};

// One group's proxies for the card delegate. Reads each card's delay and description when it is
// painted; a new delay map signals only the cards whose shown delay it changed.
class ProxyGridModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    NameRole = Qt::UserRole + 1,
    TypeRole,
    DescriptionRole,
    DelayRole,
    SelectedRole,
    FixedRole
  };

  explicit ProxyGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // A list with the same names in the same order changes the rows that differ; any other list
  // replaces them all.
  void setGroup(const Group& group, Mode mode);
  void setInputs(const ProxyGridInputs& inputs);
  // A change of more than a few delays signals every row at once.
  void setDelays(const DelayMap& delays);
  // The group's selected proxy and, for the types where the core chooses, its fixed one.
  void setSelection(const std::optional<QString>& selected, const std::optional<QString>& fixed);

  const Group& group() const { return group_; }
  const Proxy& proxyAt(int row) const { return proxies_.at(row); }
  const QList<Proxy>& shownProxies() const { return proxies_; }
  std::optional<int> delayOf(const QString& proxyName) const;
  QString descriptionOf(const Proxy& proxy) const;

 private:
  void allRowsChanged(const QList<int>& roles);
  // Where the delay the card of this proxy shows is stored.
  DelayKey delayKeyOf(const QString& proxyName) const;
  // The rows by the key of the delay they show; made when first needed after the inputs change.
  const QHash<DelayKey, QList<int>>& rowsByDelay() const;

  Group group_;
  QList<Proxy> proxies_;
  ProxyGridInputs inputs_;
  GroupsByName groupsByName_;
  mutable std::optional<QHash<DelayKey, QList<int>>> rowsByDelay_;
  std::optional<QString> selected_;
  std::optional<QString> fixed_;
};
