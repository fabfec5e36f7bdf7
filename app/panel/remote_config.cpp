/*
 * Turns a value into a checked configuration in two steps. decodeRemoteConfig() accepts an object,
 * plain JSON text or Base64 of JSON text and gives a JSON object; RemoteConfig::fromJson() then
 * reads the fields. A missing or mistyped required field throws inside and comes out as none, so
 * no half-filled configuration is returned.
 */
#include "panel/remote_config.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

// find() on a value that is not an object finds nothing, so a Carousel item of another kind fails
// here as well.
const Json& required(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw std::runtime_error(key);
  return *it;
}

QString requiredText(const Json& object, const char* key) {
  const Json& value = required(object, key);
  if (!value.is_string()) throw std::runtime_error(key);
  return value.get<QString>();
}

int flag(const Json& object, const char* key, int absent) {
  const auto it = object.find(key);
  return it == object.end() ? absent : jsonToIntFlag(*it);
}

}  // namespace

// Numbers in text count: "2" gives 2, while "yes", null and 1.5 give 0.
int jsonToIntFlag(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_integer()) return int(value.get<qint64>());
  if (value.is_string()) {
    bool ok = false;
    const int parsed = value.get<QString>().toInt(&ok, 10);
    return ok ? parsed : 0;
  }
  return 0;
}

std::optional<RemoteConfig> RemoteConfig::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  try {
    RemoteConfig config;
    config.hostSource = requiredText(json, "host_source");
    config.customer = requiredText(json, "Customer");
    config.crisp = requiredText(json, "crisp");
    config.inviteLink = requiredText(json, "InviteLink");
    config.updateUrl = requiredText(json, "UpdateUrl");
    config.exchange = flag(json, "exchange", 0);
    config.trafficDetails = flag(json, "TrafficDetails", 0);
    config.onlineTicket = flag(json, "OnlineTicket", 0);
    // Absent means 1 here, unlike the other flags; a null that is present still gives 0.
    config.knowledgeCenter = flag(json, "KnowledgeCenter", 1);
    config.hosts = required(json, "hosts").get<QList<QString>>();
    // get_ref throws when Carousel is not an array, which rejects the whole configuration.
    for (const Json& item : required(json, "Carousel").get_ref<const Json::array_t&>())
      config.carousel.append(
          {requiredText(item, "Carouselimages"), requiredText(item, "Carouseladdress")});
    // Absent or null keeps the default, but another kind still throws and rejects everything.
    if (const auto it = json.find("campusHosts"); it != json.end() && !it->is_null())
      config.campusHosts = it->get<QList<QString>>();
    if (const auto it = json.find("More"); it != json.end() && !it->is_null())
      config.more = it->get<QString>();
    if (const auto it = json.find("appUpdate"); it != json.end() && !it->is_null())
      config.appUpdate = it->get<JsonObject>();
    config.renewalTrafficNotice = flag(json, "renewalTrafficNotice", 0);
    config.checkIn = flag(json, "checkIn", 0);
    return config;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<QString> decodeBase64Text(const QString& text) {
  // Strict decoding is what tells Base64 from plain text: a foreign character, such as the brace
  // of a JSON object, gives none.
  const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || text.trimmed().isEmpty()) return std::nullopt;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString result = utf8.decode(*decoded);
  if (utf8.hasError()) return std::nullopt;
  return result;
}

std::optional<Json> decodeRemoteConfig(const Json& value) {
  if (value.is_object()) return std::optional<Json>(std::in_place, value);
  const QString text =
      value.is_string() ? value.get<QString>() : QString::fromUtf8(jsonBytes(value));
  // Text that is not Base64 of UTF-8 is parsed as it stands.
  const QString payload = decodeBase64Text(text).value_or(text);
  const QByteArray bytes = payload.toUtf8();
  // The view borrows from the byte array, which must outlive the call.
  auto json = parseJson(std::string_view(bytes.constData(), size_t(bytes.size())));
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}
