#pragma once

// Whether a label may be given to a script.
enum class ScriptLabelCheck { accepted, empty, exists };
