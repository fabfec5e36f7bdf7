#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/record.h"

// One tile of the More page.
struct MoreLink {
  QString text;
  QString icon;
  QString link;
  bool needConnected = false;
  QUORVANE_RECORD(MoreLink, (text, "text", qv::Required<>), (icon, "icon", qv::Required<>),
                  (link, "link", qv::Required<>), needConnected)
  QUORVANE_RECORD_JSON(MoreLink)
};

struct MoreLinkGroup {
  QString name;
  QList<MoreLink> list;
  QUORVANE_RECORD(MoreLinkGroup, (name, "name", qv::Required<>), (list, "list", qv::Required<>))
  QUORVANE_RECORD_JSON(MoreLinkGroup)

  // The links the page lists: only those marked as needing a connection.
  QList<MoreLink> listedLinks() const;
};

struct MoreLinksConfig {
  QList<MoreLinkGroup> groups;
  QUORVANE_RECORD(MoreLinksConfig, (groups, "groups", qv::Required<>))
  QUORVANE_RECORD_JSON(MoreLinksConfig)
};

// The document from its JSON object; none when a required key is missing or of another kind.
std::optional<MoreLinksConfig> moreLinksConfigOf(const Json& json);

// Tile columns of a section: above 1200 eight, 900 seven, 600 five, 380 four, else three.
int moreLinkColumns(int width);

// Only http, https and mailto addresses are opened.
bool isOpenableMoreLink(const QString& link);
