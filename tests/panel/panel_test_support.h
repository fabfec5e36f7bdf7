#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <ostream>

#include "fake_panel.h"
#include "panel/panel_client_options.h"
#include "base/json.h"

// Readable QString values in test failures.
void PrintTo(const QString& text, std::ostream* out);

// Options that read the configuration from the given sources and ask the stand-in's
// DNS-over-HTTPS endpoints.
PanelClientOptions optionsFor(const QStringList& sources, const FakePanel& doh);

// A valid configuration document listing the hosts.
Json configListing(const QStringList& hosts);

// The text of the failure the task ends with; empty when it succeeds.
QString failureOf(const std::function<void()>& run);
