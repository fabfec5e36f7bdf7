/*
 * Converts a group type to and from text through one name table used in both directions.
 */
#pragma once

#include "model/group_type.h"
#include "base/record.h"

// Reads and writes a GroupType field in the configuration-file names ("select", "url-test", ...).
struct GroupTypeConfigCodec : qv::Plain {
  static void read(const Json& value, GroupType& type) {
    if (!value.is_string()) qv::throwWrongKind(value, "a string");
    const auto parsed = fromWireIn(groupTypeConfigNames, value.get_ref<const std::string&>());
    // A string outside the table throws before the assignment, so type keeps its earlier value.
    if (!parsed) qv::throwUnknownWireValue(value, groupTypeConfigNames);
    type = *parsed;
  }
  static void write(Json& object, std::string_view key, GroupType type) {
    qv::appendJsonMember(object, std::string(key),
                         Json(std::string(wireNameIn(groupTypeConfigNames, type))));
  }
};
