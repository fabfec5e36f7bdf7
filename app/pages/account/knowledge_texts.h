#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The language code the panel's knowledge base is asked in, from the app's locale setting:
// "zh-TW" or "zh-CN" for Chinese, the bare language code otherwise, "zh-CN" without a setting.
QString knowledgeLanguage(const std::optional<QString>& localeSetting);

// How long ago panel seconds were: minutes, hours or days within a week, else the date.
QString formatTimeAgo(qint64 seconds, const QDateTime& now);
