/*
 * Narrows a page context to four references, none of them owned.
 */
#include "pages/support/support_services.h"

#include "controls/page_context.h"

SupportServices supportServicesOf(const PageContext& context) {
  return {context.panel, context.overlay, context.navigator, context.container};
}
