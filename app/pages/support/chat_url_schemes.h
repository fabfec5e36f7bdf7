#pragma once

// Declares the chat pages' own URL schemes for the web engine, before it comes into the process.
void registerChatUrlSchemes();
