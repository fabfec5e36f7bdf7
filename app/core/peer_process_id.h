#pragma once

#include <QtGlobal>
#include <optional>

// The process id of the peer of a connected unix-domain socket, from the kernel's peer
// credentials; none when the system cannot tell.
std::optional<qint64> peerProcessId(qintptr socketDescriptor);
