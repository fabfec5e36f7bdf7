#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QCoroTask>
#include <QString>
#include <variant>

#include "core/action_result.h"

// A decoded core line, or the reason it was dropped.
using DecodedCoreLine = std::variant<ActionResult, QString>;

// Lines of this many characters or more are decoded on a one-shot worker.
inline constexpr qsizetype largeCoreLineLength = 51'200;

// Joins the pieces of a line, trims it, decodes it as strict UTF-8 JSON and reads it as an
// ActionResult.
DecodedCoreLine decodeCoreLine(QByteArrayList pieces);

// decodeCoreLine, on a one-shot worker for a line of largeCoreLineLength characters or more.
QCoro::Task<DecodedCoreLine> decodeCoreLineInBackgroundIfLarge(QByteArrayList pieces);

// JSON text in UTF-8, parsed on a one-shot worker when of largeCoreLineLength characters or
// more; none when it is not JSON.
QCoro::Task<std::optional<Json>> parseJsonInBackgroundIfLarge(QByteArray text);

// The length in UTF-16 code units of UTF-8 text (exact for valid text).
qsizetype utf16Length(QByteArrayView utf8);

// Whether UTF-8 text in pieces has largeCoreLineLength characters or more.
bool isLargeCoreText(const QByteArrayList& pieces);
