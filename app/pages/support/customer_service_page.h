#pragma once

#include "model/sheet_type.h"

class QWidget;
struct PageContext;

// The "Online customer service" page for the app's pages: the chat page the remote
// configuration names, under its title, with the signed-in user's data (none from the login
// screen), framed for the form it opens in. Shows the reason and gives nothing when the setting
// names no usable chat.
QWidget* makeCustomerServicePage(const PageContext& context, bool fromLogin, SheetType type);
