/*
 * Fetches a TXT record from two DNS-over-HTTPS resolvers at once and decodes its text into a JSON
 * document. The two lookups at the end choose how requests travel, on a client per query or
 * through the panel client, and hand a pair of DohQuery values to lookupTxtDocument. That function
 * races two queryDohTxt tasks, which use parseDohTxtAnswer to read the records. A task that fails
 * gives an empty result instead of throwing, so one resolver's failure stays out of the other's
 * way.
 */
#include "panel/doh_lookup.h"

#include "panel/http_client.h"
#include "panel/panel_api_client.h"
#include "panel/remote_config.h"
#include "base/task_race.h"

QCoro::Task<std::optional<Json>> queryDohTxt(DohQuery query, QString domain,
                                             std::function<bool(const Json&)> accept) {
  try {
    HttpRequest request = HttpRequest::get(
        query.endpoint,
        {{QStringLiteral("name"), domain}, {QStringLiteral("type"), QStringLiteral("TXT")}});
    // Other statuses then come back as answers and fail the status test below instead of being
    // thrown.
    request.acceptAnyStatus = true;
    if (query.withAccept) request.headers.emplaceBack("accept", "application/dns-json");
    const HttpAnswer answer = co_await query.send(std::move(request));
    if (answer.status != 200) co_return std::nullopt;
    Json body = answer.body;
    // The document can itself arrive wrapped in a JSON string, so a text body gets one more parse.
    if (body.is_string()) {
      const std::string& text = body.get_ref<const std::string&>();
      auto parsed = parseJson(text);
      if (!parsed) co_return std::nullopt;
      // text refers into body, so nothing may read it after this assignment.
      body = std::move(*parsed);
    }
    if (!body.is_object()) co_return std::nullopt;
    const auto status = body.find("Status");
    // DNS status 0 means no error; a missing name gives 3 and ends here.
    if (status == body.end() || !status->is_number_integer() || status->get<qint64>() != 0)
      co_return std::nullopt;
    auto document = parseDohTxtAnswer(body);
    if (!document || !accept(*document)) co_return std::nullopt;
    co_return document;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

std::optional<Json> parseDohTxtAnswer(const Json& answer) {
  const auto records = answer.find("Answer");
  if (records == answer.end() || !records->is_array() || records->empty()) return std::nullopt;
  QString joined;
  for (const Json& record : *records) {
    if (!record.is_object()) return std::nullopt;
    const auto type = record.find("type");
    // 16 is the TXT type. Other records, such as a CNAME on the way, are passed over, while a
    // malformed record rejects the whole answer.
    if (type == record.end() || !type->is_number_integer() || type->get<qint64>() != 16) continue;
    const auto data = record.find("data");
    if (data == record.end() || !data->is_string()) return std::nullopt;
    // Long TXT data comes as several quoted pieces: "abc" "def" becomes abcdef.
    joined += data->get<QString>().remove(u'"').remove(u' ');
  }
  if (joined.isEmpty()) return std::nullopt;
  return decodeRemoteConfig(Json(joined.toStdString()));
}

QCoro::Task<std::optional<Json>> lookupTxtDocument(DohQuery aliDns, DohQuery cloudflare,
                                                   QString source,
                                                   std::function<bool(const Json&)> accept) {
  QString domain = source;
  for (const auto scheme : {QLatin1String("http://"), QLatin1String("https://")})
    if (domain.startsWith(scheme)) {
      domain.remove(0, scheme.size());
      break;
    }
  std::vector<QCoro::Task<std::optional<Json>>> queries;
  queries.push_back(queryDohTxt(std::move(aliDns), domain, accept));
  queries.push_back(queryDohTxt(std::move(cloudflare), domain, accept));
  co_return co_await firstResult<Json>(std::move(queries));
}

namespace {

// One query on a client made for it alone.
QCoro::Task<HttpAnswer> sendOnOwnClient(HttpRequest request) {
  // The client lives in this coroutine's frame, so the send is awaited here; handing its task back
  // directly would destroy the client while the request still runs. The two zeros switch the size
  // limits off.
  HttpClient client({std::chrono::seconds(8), std::chrono::seconds(8), std::chrono::seconds(10), 5,
                     0, 0, [] { return QString(); }});
  co_return co_await client.send(std::move(request));
}

bool anyObject(const Json& json) { return json.is_object(); }

}  // namespace

QCoro::Task<std::optional<Json>> lookupMoreLinksTxt(QString aliDnsUrl, QString cloudflareUrl,
                                                    QString source) {
  DohQuery aliDns{sendOnOwnClient, aliDnsUrl, false};
  DohQuery cloudflare{sendOnOwnClient, cloudflareUrl, true};
  std::function<bool(const Json&)> accept = anyObject;
  co_return co_await lookupTxtDocument(std::move(aliDns), std::move(cloudflare), source,
                                       std::move(accept));
}

QCoro::Task<std::optional<Json>> lookupUpdateInfoTxt(PanelApiClient& client, QString source) {
  // The client is held by reference and must outlive both queries.
  const HttpSender send = [&client](HttpRequest request) {
    return client.send(std::move(request));
  };
  DohQuery aliDns{send, client.options().aliDnsUrl, true};
  DohQuery cloudflare{send, client.options().cloudflareUrl, true};
  std::function<bool(const Json&)> accept = anyObject;
  co_return co_await lookupTxtDocument(std::move(aliDns), std::move(cloudflare), source,
                                       std::move(accept));
}
