/*
 * Converts the chain proxy settings between their JSON document and the LandingProxyStore structs.
 * Reading goes from the document through its items to the single fields, and the first value of
 * the wrong kind ends the whole read with an exception, so no partial list comes out. Writing
 * produces the same keys, but a document read back gives proxies without passwords.
 */
#include "profiles/landing_proxy_json.h"

#include <QDateTime>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const char* key, const char* kind) {
  throw std::invalid_argument(std::string("\"") + key + "\" is not " + kind);
}

std::optional<QString> optionalText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) fail(key, "a text");
  return it->get<QString>();
}

// Only an absent or null value takes the fallback; an empty text counts as a value, so a
// "protocol" of "" stays empty.
QString text(const Json& object, const char* key, const QString& fallback = QString()) {
  return optionalText(object, key).value_or(fallback);
}

int port(const Json& item) {
  const auto it = item.find("port");
  if (it == item.end() || it->is_null()) return 1080;
  // A floating-point number is refused even when it is whole: 1080 and "1080" pass, 1080.0 does
  // not.
  if (it->is_number() && !it->is_number_float()) {
    try {
      // A failed conversion is turned into the std::invalid_argument that callers of this reader
      // catch.
      return qv::readInteger<int>(*it);
    } catch (const Json::exception&) {
      fail("port", "a port number");
    }
  }
  if (it->is_string()) {
    bool ok = false;
    const int value = it->get<QString>().toInt(&ok);
    if (ok) return value;
  }
  fail("port", "a port number");
}

}  // namespace

LandingProxy landingProxyFromJson(const Json& item) {
  if (!item.is_object()) throw std::invalid_argument("an item is not a map");
  LandingProxy proxy;
  proxy.id = text(item, "id", QString::number(QDateTime::currentMSecsSinceEpoch()));
  proxy.label = text(item, "label");
  proxy.ip = text(item, "ip");
  proxy.port = port(item);
  proxy.username = text(item, "username");
  proxy.password = text(item, "password");
  proxy.protocol = text(item, "protocol", QStringLiteral("socks5"));
  return proxy;
}

LandingProxyStore landingProxyStoreFromJson(const Json& document) {
  if (!document.is_object()) throw std::invalid_argument("the document is not a map");
  LandingProxyStore list;
  // The id is not compared with the items, and it is kept even when the document has no list.
  list.activeId = optionalText(document, "activeId");
  const auto items = document.find("items");
  if (items == document.end() || items->is_null()) return list;
  if (!items->is_array()) fail("items", "a list");
  for (const Json& item : *items) list.items.append(landingProxyFromJson(item));
  return list;
}

Json landingProxyToJson(const LandingProxy& proxy) {
  Json item = Json::object();
  item["id"] = proxy.id;
  item["label"] = proxy.label;
  item["ip"] = proxy.ip;
  item["port"] = proxy.port;
  item["username"] = proxy.username;
  item["password"] = "";
  item["protocol"] = proxy.protocol;
  return item;
}

Json landingProxyStoreToJson(const LandingProxyStore& list) {
  Json document = Json::object();
  // No active proxy is written as null, which optionalText reads back as absent.
  document["activeId"] = list.activeId ? Json(*list.activeId) : Json(nullptr);
  Json items = Json::array();
  for (const LandingProxy& proxy : list.items) items.push_back(landingProxyToJson(proxy));
  document["items"] = std::move(items);
  return document;
}
