#pragma once

#include <QDateTime>
#include <QString>

// How long ago then was, in whole units rounded down: years from 365 days, months from 30 days,
// then days, hours, "Just now" under a minute, else minutes.
QString relativeTimeText(const QDateTime& then, const QDateTime& now);

// A file size as the compact traffic text, "1.5KB".
QString fileSizeText(qint64 bytes);
