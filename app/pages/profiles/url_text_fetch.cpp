/*
 * Awaits the download and keeps only the body of the response; an exception passes on to the
 * awaiting caller.
 */
#include "pages/profiles/url_text_fetch.h"

#include "core/request_service.h"

QCoro::Task<QByteArray> fetchUrlBody(RequestService& requests, QString url) {
  QCoro::Task<FileResponse> fetching = requests.fetchProfileBytes(std::move(url));
  const FileResponse response = co_await std::move(fetching);
  co_return response.body;
}
