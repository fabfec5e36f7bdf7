#pragma once

class QWidget;
struct PageContext;

// The system proxy, its guard and bypass list, TUN with its stack and the automatic system
// DNS: the body of the network page.
QWidget* networkSettingsList(PageContext& context);
