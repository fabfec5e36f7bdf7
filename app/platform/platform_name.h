#pragma once

#include <QString>

// The name of the operating system the app runs on, as users know it ("Linux", "macOS").
QString platformName();
