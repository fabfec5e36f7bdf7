#pragma once

#include <QString>

#include "controls/ui_text.h"
#include "controls/validator.h"

// The checks of the settings pages' text dialogs; each answers the message to show or none.
namespace settings_validators {

// Any text with at least one character.
Validator notEmpty(UiText title);
// The proxy guard interval: a whole number of seconds from 5 to 600.
Validator guardInterval(UiText title);
// The TCP keep-alive interval: any whole number the setting can hold.
Validator keepAliveInterval();
// An address beginning with "http://", "https://" or "ftp://".
Validator testUrl();

}  // namespace settings_validators
