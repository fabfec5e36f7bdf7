#pragma once

// The forms a route takes over the window.
enum class RouteKind { dialog, sideSheet, bottomSheet, popup, page };
