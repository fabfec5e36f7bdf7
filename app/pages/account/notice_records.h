#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/json.h"

// A notice is the panel's object, read by key where it is used. Values of other kinds than the
// panel's (a numeric title, a text "show", "tags" that is no list) read as absent.

// Listed in the notice centre: "show" is true or the number 1.
bool isVisibleNotice(const Json& notice);

// The visible notices of the answer's list, in the panel's order.
QList<Json> visibleNotices(const Json& notices);

QString noticeTitle(const Json& notice);
QString noticeContent(const Json& notice);
QString noticeImageUrl(const Json& notice);
// "created_at" as a local "yyyy-MM-dd"; none when it is not a number.
std::optional<QString> noticeDate(const Json& notice);
