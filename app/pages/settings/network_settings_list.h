#pragma once

class QWidget;
struct PageContext;

// The system proxy, its guard and bypass list, TUN with its stack and the automatic system
// DNS: the body of the network page.
QWidget* networkSettingsList(PageContext& context);
// The detail sheets of the dashboard's tiles: TUN with the automatic system DNS and the stack;
// the system proxy with its bypass list.
QWidget* tunFeatureList(PageContext& context);
QWidget* systemProxyFeatureList(PageContext& context);
