/*
 * Has the core parse a profile's file and returns the result as a JSON object, with the rule list
 * moved, not copied, to its new key.
 */
#include "core/profile_config.h"

#include "core/core_config_error.h"
#include "core/core_config_paths.h"
#include "core/private/json_object_room.h"

QCoro::Task<Json> getProfileConfig(CoreClient& client, qint64 profileId) {
  const QString path = profilesPath() + u'/' + QString::number(profileId) + QStringLiteral(".yaml");
  std::optional<Result<Json>> answer = co_await client.getConfig(path);
  if (!answer)
    throw CoreConfigError(QStringLiteral("The core did not answer the reading of ") + path);
  Result<Json> reply = std::move(*answer);
  if (reply.type == ResultType::error) throw CoreConfigError(reply.message);
  Json config = std::move(reply.data).value_or(Json::object());
  if (!config.is_object()) config = Json::object();
  // Stays null when the core sent no "rule"; "rules" is then still set, to null, and replaces a
  // "rules" entry that was already there.
  Json rules;
  if (const auto rule = config.find("rule"); rule != config.end()) {
    rules = std::move(*rule);
    config.erase(rule);
  }
  makeRoomForKeys(config, 1);  // on the UI thread: growing the map would copy the profile
  config["rules"] = std::move(rules);
  co_return config;
}
