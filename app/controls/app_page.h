#pragma once

// Pages one area opens from another (a page target never links another); the shell makes them
// from the page targets. Members are added by the areas that provide the pages.
enum class AppPage {
  orders,
  planRenewal,
  giftCard,
  noticeCentre,
  knowledgeCentre,
  tickets,
  trafficDetail,
  invites,
  customerService,
  morePage,
  rules,
  scripts,
  chainProxy,
  tools,
};
