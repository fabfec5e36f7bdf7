/*
 * Chooses which colours CardColors gives a card.
 */
#pragma once

enum class CommonCardType { plain, filled };
