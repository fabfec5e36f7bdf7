/*
 * Joins the core's flat map of proxies into groups. Names are taken in the order of the answer's
 * list, entries of a known group type are kept, and their member names give way to the members'
 * entries before the JSON is read as a Group. The background variant runs the same function on a
 * state of its own.
 */
#include "core/compute_groups.h"

#include <QPromise>
#include <QtConcurrent>
#include <exception>

#include "model/group_order.h"
#include "model/group_type.h"

namespace {

bool isGroupEntry(const Json& entry) {
  if (!entry.is_object()) return false;
  const auto type = entry.find("type");
  return type != entry.end() && type->is_string() &&
         enumFromWire<GroupType>(type->get<std::string>()).has_value();
}

}  // namespace

QList<Group> computeGroups(const ComputeGroupsState& state) {
  const QMap<QString, Json>& proxies = state.proxiesData.proxies;
  if (proxies.isEmpty()) return {};
  QList<Group> groups;
  for (const QString& name : state.proxiesData.all) {
    const auto entry = proxies.constFind(name);
    // A listed name without an entry, or whose type is not a known group type, is skipped rather
    // than failing the whole answer.
    if (entry == proxies.cend() || !isGroupEntry(*entry)) continue;
    Json group = *entry;
    Json members = Json::array();
    if (const auto all = group.find("all"); all != group.end() && all->is_array()) {
      for (const Json& member : *all) {
        if (!member.is_string()) continue;
        const auto memberEntry =
            proxies.constFind(QString::fromStdString(member.get<std::string>()));
        // With "all" of ["A", "B"] and an entry only for A, the group keeps just A's entry.
        if (memberEntry != proxies.cend()) members.push_back(*memberEntry);
      }
    }
    // Also set when "all" was missing or not an array, so the group then reads as having no
    // members.
    group["all"] = std::move(members);
    groups.append(group.get<Group>());
  }
  return sortGroupProxies(state.defaultTestUrl, state.delayMap, groups, state.selectedMap,
                          state.sortType);
}

QFuture<QList<Group>> computeGroupsInBackground(ComputeGroupsState state) {
  // The failure is handed on as it is: QtConcurrent alone would replace it by a
  // QUnhandledException that has lost its text.
  return QtConcurrent::run(
      [](QPromise<QList<Group>>& promise, const ComputeGroupsState& input) {
        try {
          promise.addResult(computeGroups(input));
        } catch (...) {
          promise.setException(std::current_exception());
        }
      },
      std::move(state));
}
