/*
 * Rewrites an older settings object in place, step by step, and gathers the scripts, rules,
 * profiles and rule links found in it. One OldIdTable runs through the whole pass, so the order
 * matters: scripts and global rules take their ids first, the profiles that refer to them follow,
 * and the current profile is resolved last. Script and profile files are written during the pass,
 * as each entry is met. Absent and null members are treated alike by the helpers, and a member of
 * the wrong kind throws.
 */
#include "model/old_settings_migration.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "base/atomic_file_write.h"

namespace {

// The member's value when it is present and not null.
const Json* presentMember(const Json& object, const char* key) {
  // A value that is no object counts as having no members, so callers can probe it without
  // checking its kind.
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  // The pointer aims into the object and is good only until the object changes.
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

Json memberOrNull(const Json& object, const char* key) {
  const Json* value = presentMember(object, key);
  return value ? *value : Json();
}

Json arrayOrEmpty(const Json* value) {
  if (!value) return Json::array();
  if (!value->is_array()) qv::throwWrongKind(*value, "an array");
  return *value;
}

Json& objectMember(Json& object, const char* key) {
  // The index operator creates an absent member as null, which then throws here; the callers test
  // for presence first.
  Json& value = object[key];
  if (!value.is_object()) qv::throwWrongKind(value, "an object");
  return value;
}

// The array member to change in place; an absent member gives an empty array, left unstored.
Json& arrayMember(Json& object, const char* key, Json& empty) {
  // The caller owns the empty array so that the returned reference outlives this call.
  if (!presentMember(object, key)) return empty = Json::array();
  Json& value = object[key];
  if (!value.is_array()) qv::throwWrongKind(value, "an array");
  return value;
}

// A null counts as missing here, whereas at() would accept it.
void requireMember(const Json& object, const char* key) {
  if (!presentMember(object, key))
    throw Json::out_of_range::create(403, "missing required key \"" + std::string(key) + '"',
                                     &object);
}

// One new id per old text id, shared by scripts, rules and profiles.
class OldIdTable {
 public:
  explicit OldIdTable(const std::function<qint64()>& nextId) : nextId_(nextId) {}

  // The first call for an old id takes a number from nextId and later calls return the same one,
  // so a script and a rule with the same old id also share the new one.
  qint64 assign(const QString& oldId) {
    const auto [it, added] = ids_.try_emplace(oldId.toStdString(), 0);
    if (added) it->second = nextId_();
    return it->second;
  }

  // The new id of an old id already met, as JSON; null for anything else.
  Json find(const Json& oldId) const {
    if (!oldId.is_string()) return Json();
    const auto it = ids_.find(oldId.get<std::string>());
    return it == ids_.end() ? Json() : Json(it->second);
  }

 private:
  // Held by reference, so the function must outlive the table; the context passed to
  // migrateOldSettings does.
  const std::function<qint64()>& nextId_;
  std::unordered_map<std::string, qint64> ids_;
};

void writeFile(const QString& path, const QByteArray& bytes,
               std::optional<QFileDevice::Permissions> permissions = std::nullopt) {
  // A returned text means failure; the exception made from it ends the migration.
  if (const std::optional<QString> failure = writeFileAtomically(path, bytes, {permissions}))
    throw std::runtime_error("Could not write " + path.toStdString() + ": " +
                             failure->toStdString());
}

// Only a plain file name can name a file inside the profiles folder.
bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

void copyProfileFile(const QString& supportPath, const QString& oldId, qint64 newId) {
  // An id such as "a/b" or ".." copies nothing, and neither does one without a file; the profile
  // record is still migrated.
  if (!isPlainFileName(oldId)) return;
  const QDir profiles(QDir(supportPath).filePath(QStringLiteral("profiles")));
  QFile old(profiles.filePath(oldId + QStringLiteral(".yaml")));
  if (!old.exists()) return;
  if (!old.open(QIODevice::ReadOnly))
    throw std::runtime_error("Could not read " + old.fileName().toStdString() + ": " +
                             old.errorString().toStdString());
  // Profiles hold credentials of the subscription: owner-only, like the core configuration.
  writeFile(profiles.filePath(QString::number(newId) + QStringLiteral(".yaml")), old.readAll(),
            kOwnerOnlyFile);
}

void migrateAccessControl(Json& old) {
  if (const Json* found = presentMember(old, "accessControl")) {
    if (!found->is_object()) qv::throwWrongKind(*found, "an object");
    Json& accessControl = old["accessControl"];
    // The switch used to stand beside the object and now moves into it, as null when it was
    // absent.
    accessControl["enable"] = memberOrNull(old, "isAccessControl");
    // This has to come before the step below, which copies accessControl out of vpnProps. The test
    // also keeps old from gaining a member, which could move the object accessControl refers to.
    if (presentMember(old, "vpnProps"))
      objectMember(old, "vpnProps")["accessControl"] = accessControl;
  }
  if (presentMember(old, "vpnProps")) {
    Json& vpnProps = objectMember(old, "vpnProps");
    vpnProps["accessControlProps"] = memberOrNull(vpnProps, "accessControl");
  }
}

void migrateAppSetting(Json& old) {
  Json appSetting = memberOrNull(old, "appSetting");
  if (appSetting.is_null()) appSetting = Json::object();
  if (!appSetting.is_object()) qv::throwWrongKind(appSetting, "an object");
  // Without an old appSetting the result is still an object, holding just a null restoreStrategy.
  appSetting["restoreStrategy"] = memberOrNull(appSetting, "recoveryStrategy");
  old["appSettingProps"] = std::move(appSetting);
}

QList<Script> migrateScripts(const Json& old, OldIdTable& ids, const QString& supportPath) {
  Json entries = arrayOrEmpty(presentMember(old, "scripts"));
  // The list has two possible places; scriptProps is consulted only when the top-level list is
  // absent, null or empty.
  if (entries.empty()) {
    if (const Json* scriptProps = presentMember(old, "scriptProps"))
      entries = arrayOrEmpty(presentMember(*scriptProps, "scripts"));
  }
  const QDir scripts(QDir(supportPath).filePath(QStringLiteral("scripts")));
  QList<Script> migrated;
  for (const Json& entry : entries) {
    const auto id = qv::jsonRead<std::optional<QString>>(memberOrNull(entry, "id"));
    const auto label = qv::jsonRead<std::optional<QString>>(memberOrNull(entry, "label"));
    const auto content = qv::jsonRead<std::optional<QString>>(memberOrNull(entry, "content"));
    // An incomplete entry is dropped before it takes a new id or writes a file.
    if (!id || !label || !content) continue;
    const qint64 newId = ids.assign(*id);
    writeFile(scripts.filePath(QString::number(newId) + QStringLiteral(".js")), content->toUtf8());
    migrated.append(Script{newId, *label, QDateTime::currentDateTime()});
  }
  return migrated;
}

// Gives the rule object its new id in place and reads it.
Rule migrateRule(Json& rule, OldIdTable& ids) {
  // at() throws for a rule without an id, so an incomplete rule stops the migration where an
  // incomplete script is skipped.
  const qint64 newId = ids.assign(qv::jsonRead<QString>(rule.at("id")));
  rule["id"] = newId;
  requireMember(rule, "value");
  return rule.get<Rule>();
}

struct DatabaseRows {
  QList<Rule> rules;
  QList<Profile> profiles;
  QList<ProfileRuleLink> links;
};

void migrateGlobalRules(Json& old, OldIdTable& ids, DatabaseRows& rows) {
  Json none;
  for (Json& entry : arrayMember(old, "rules", none)) {
    const Rule rule = migrateRule(entry, ids);
    rows.rules.append(rule);
    // A global rule is linked with neither a profile id nor a scene.
    rows.links.append(ProfileRuleLink{std::nullopt, rule.id, std::nullopt, std::nullopt});
  }
}

void migrateOverwrite(Json& profile, qint64 profileId, OldIdTable& ids, DatabaseRows& rows) {
  Json& overwrite = objectMember(profile, "overwrite");
  if (presentMember(overwrite, "standardOverwrite")) {
    Json& standard = objectMember(overwrite, "standardOverwrite");
    Json none;
    for (Json& added : arrayMember(standard, "addedRules", none)) {
      const Rule rule = migrateRule(added, ids);
      rows.rules.append(rule);
      rows.links.append(ProfileRuleLink{profileId, rule.id, RuleScene::added, std::nullopt});
    }
    for (const Json& disabled : arrayOrEmpty(presentMember(standard, "disabledRuleIds"))) {
      // Only ids met earlier are known: those of scripts, global rules, earlier profiles and their
      // rules, and the rules added just above. Any other id gives no link.
      const Json ruleId = ids.find(disabled);
      if (!ruleId.is_null())
        rows.links.append(
            ProfileRuleLink{profileId, ruleId.get<qint64>(), RuleScene::disabled, std::nullopt});
    }
  }
  // Adding members to the profile moves its other members: take what is needed first.
  const Json* scriptOverwrite = presentMember(overwrite, "scriptOverwrite");
  const Json scriptId =
      scriptOverwrite ? ids.find(memberOrNull(*scriptOverwrite, "scriptId")) : Json();
  Json type = memberOrNull(overwrite, "type");
  // With a scriptOverwrite the key is written even for an unknown script, as null; without one, a
  // scriptId already in the profile is kept.
  if (scriptOverwrite) profile["scriptId"] = scriptId;
  profile["overwriteType"] = std::move(type);
}

void migrateProfiles(Json& old, OldIdTable& ids, const QString& supportPath, DatabaseRows& rows) {
  Json none;
  for (Json& entry : arrayMember(old, "profiles", none)) {
    const Json* id = presentMember(entry, "id");
    // An entry without an id yields no row and stays unchanged in the settings object.
    if (!id) continue;
    const QString oldId = qv::jsonRead<QString>(*id);
    const qint64 newId = ids.assign(oldId);
    entry["id"] = newId;
    // Must run before the entry is read as a Profile below, since it sets the overwriteType and
    // scriptId read there.
    if (presentMember(entry, "overwrite")) migrateOverwrite(entry, newId, ids, rows);
    copyProfileFile(supportPath, oldId, newId);
    requireMember(entry, "autoUpdateDuration");
    rows.profiles.append(entry.get<Profile>());
  }
}

}  // namespace

MigrationData migrateOldSettings(Json old, const OldSettingsContext& context) {
  if (!old.is_object()) qv::throwWrongKind(old, "an object");
  OldIdTable ids(context.nextId);

  migrateAccessControl(old);
  old["davProps"] = memberOrNull(old, "dav");
  migrateAppSetting(old);
  old["proxiesStyleProps"] = memberOrNull(old, "proxiesStyle");

  QList<Script> scripts = migrateScripts(old, ids, context.supportPath);
  DatabaseRows rows;
  migrateGlobalRules(old, ids, rows);
  migrateProfiles(old, ids, context.supportPath, rows);
  // Profile ids are in the table only after migrateProfiles; an absent or unknown id becomes null.
  old["currentProfileId"] = ids.find(memberOrNull(old, "currentProfileId"));

  return MigrationData{std::move(old), std::move(rows.rules), std::move(scripts),
                       std::move(rows.profiles), std::move(rows.links)};
}
