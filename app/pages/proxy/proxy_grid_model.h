#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "model/delay.h"
#include "model/group.h"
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
// painted, so a new delay map costs one change signal whatever the group's size.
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

  Group group_;
  QList<Proxy> proxies_;
  ProxyGridInputs inputs_;
  std::optional<QString> selected_;
  std::optional<QString> fixed_;
};
