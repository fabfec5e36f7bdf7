#pragma once

#include <QString>
#include <optional>

// The "code" of an invitation link: from the query of a hash-routed fragment
// ("…/#/register?code=X") or of the link itself; none for anything else, a bare code included.
std::optional<QString> parseInviteCode(const QString& text);
