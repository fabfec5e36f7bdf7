#pragma once

// Declares the chat pages' own URL schemes to the web engine; runs before the application
// object exists.
void registerChatUrlSchemes();
