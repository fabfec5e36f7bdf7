/*
 * Groups the display choices of the proxies page into one record, from which providers watch
 * single fields: layout feeds the column count and cardType feeds the tab state.
 */
#pragma once

#include "model/proxies_icon_style.h"
#include "model/proxies_layout.h"
#include "model/proxies_sort_type.h"
#include "model/proxies_type.h"
#include "model/proxy_card_type.h"
#include "base/record.h"

// The proxies page layout.
struct ProxiesStyleProps {
  ProxiesType type = ProxiesType::tab;
  ProxiesSortType sortType = ProxiesSortType::none;
  ProxiesLayout layout = ProxiesLayout::standard;
  ProxiesIconStyle iconStyle = ProxiesIconStyle::standard;
  ProxyCardType cardType = ProxyCardType::expand;

  QUORVANE_RECORD(ProxiesStyleProps, type, sortType, layout, iconStyle, cardType)
  QUORVANE_RECORD_JSON(ProxiesStyleProps)
};
