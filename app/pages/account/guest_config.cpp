/*
 * Gets the panel's guest configuration and reads the registration settings from it.
 * fetchGuestConfig() takes the copy kept by the resolver or makes a request, and both ways end in
 * normalizeGuestConfig(), so its callers get suffixes in one form. registerConfigOf() then turns
 * that JSON into plain fields and falls back to the defaults where something does not fit.
 */
#include "pages/account/guest_config.h"

#include "l10n/message_catalogue.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"

namespace {

constexpr const char* kSuffixes = "email_whitelist_suffix";

// 1 and 1.0 count as on; true, the string "1" and a missing key do not.
bool isOne(const Json& config, const char* key) {
  const auto value = config.find(key);
  return value != config.end() && value->is_number() && value->get<double>() == 1.0;
}

// A string is given without quotes and null as empty; anything else becomes its JSON text, so the
// number 5 gives "5".
std::string entryText(const Json& entry) {
  if (entry.is_null()) return {};
  if (entry.is_string()) return entry.get<std::string>();
  return entry.dump();
}

QCoro::Task<Json> requestGuestConfig(PanelApiClient& panel, std::shared_ptr<CancelToken> token) {
  HttpRequest request = HttpRequest::get(QStringLiteral("/guest/comm/config"));
  request.cancelToken = std::move(token);
  const HttpAnswer answer = co_await panel.send(std::move(request));
  const bool hasData =
      answer.body.is_object() && answer.body.contains("data") && !answer.body["data"].is_null();
  // A body that is no object, a missing "data" and a null "data" all end in the same error.
  if (!hasData) throw PanelError(appMessages().fetchEmailWhitelistConfigFailed());
  const Json data = answer.body["data"];
  co_return data;
}

}  // namespace

// Without a list of suffixes the configuration comes back unchanged. ["a.com", "@b.com", "", null]
// becomes ["@a.com", "@b.com"]; a second run changes nothing, so a list already in this form does
// no harm.
Json normalizeGuestConfig(Json config) {
  if (!config.is_object() || !config.contains(kSuffixes) || !config[kSuffixes].is_array())
    return config;
  Json suffixes = Json::array();
  for (const Json& entry : config[kSuffixes]) {
    std::string text = entryText(entry);
    if (text.empty()) continue;
    if (text.front() != '@') text.insert(text.begin(), '@');
    suffixes.push_back(text);
  }
  config[kSuffixes] = suffixes;
  return config;
}

RegisterConfig registerConfigOf(const Json& config) {
  RegisterConfig result;
  if (!config.is_object()) return result;
  result.isEmailVerify = isOne(config, "is_email_verify");
  result.isInviteForce = isOne(config, "is_invite_force");
  const auto suffixes = config.find(kSuffixes);
  if (suffixes == config.end() || !suffixes->is_array()) return result;
  for (const Json& entry : *suffixes) {
    const std::string text = entryText(entry);
    if (!text.empty()) result.emailSuffixes.append(QString::fromStdString(text));
  }
  return result;
}

QCoro::Task<Json> fetchGuestConfig(PanelApiClient& panel) {
  if (const std::optional<Json>& kept = panel.resolver().guestConfigData()) {
    const Json copy = *kept;
    co_return normalizeGuestConfig(copy);
  }
  // The pool hands in the cancel token, which goes into the request so that this attempt can be
  // cancelled. The panel is captured by reference and must outlive the task.
  std::function<QCoro::Task<Json>(std::shared_ptr<CancelToken>)> request =
      [&panel](std::shared_ptr<CancelToken> token) {
        return requestGuestConfig(panel, std::move(token));
      };
  const Json data = co_await panel.runPooled<Json>(std::move(request));
  co_return normalizeGuestConfig(data);
}
