#pragma once

#include <QCoroTask>

class QObject;
class QWidget;
struct PageContext;

// The override switch, the "Options" and the "Fallback filter" sections of the DNS page.
QWidget* dnsSettingsView(PageContext& context);

// Asks for confirmation, then replaces the patch's DNS section by the default one; nothing else
// of the patch changes, the override switch neither.
QCoro::Task<> resetDnsSettings(PageContext& context, QObject* owner);
