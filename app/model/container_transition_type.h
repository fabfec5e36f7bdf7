/*
 * Defines the container transition kinds; fade is the only one.
 */
#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(ContainerTransitionType, fade)
