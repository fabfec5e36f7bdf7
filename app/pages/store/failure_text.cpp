/*
 * Takes the panel client's own text form of the failure and cuts the marker wherever it occurs,
 * not just at the start.
 */
#include "pages/store/failure_text.h"

#include "panel/panel_api_client.h"

QString failureText(std::exception_ptr failure) {
  return failureTextForm(failure).remove(QStringLiteral("Exception: "));
}
