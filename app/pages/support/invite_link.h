#pragma once

#include <QString>
#include <optional>

// The text that invites a new user with the code: the configured link followed by the code,
// else the register address on the API host, else the bare code.
QString buildInviteLink(const QString& configuredLink, const std::optional<QString>& apiBaseUrl,
                        const QString& code);

// The QR image's suggested file name, reduced to a safe base name.
QString inviteQrFileName(const QString& code);
