/*
 * Stages of loading a chat, with separate ends for success and error.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(ChatLoadingState, initial, loading, loaded, error)
