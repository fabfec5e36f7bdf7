#pragma once

class QWidget;
struct PageContext;

// The "Online customer service" page for the app's pages: the chat page the remote
// configuration names, under its title, with the signed-in user's data (none from the login
// screen). Shows the reason and gives nothing when the setting names no usable chat.
QWidget* makeCustomerServicePage(const PageContext& context, bool fromLogin, bool showsBack);
