#pragma once

#include <string>
#include <vector>

#include "common/PropInfo.h"

// The inventory propMap. A look-up never adds an entry (absent = not owned); diamonds ("bn")
// are never held in it, their balance is coinNumber.

// Applies one confirmed change and posts "changeProp" without an object. Nothing happens for
// num 0, or for a skin, head or pack already owned for ever. A granted skin or head is equipped.
void addProNumber(const PropInfo& p);

// Fills the inventory from the login reply's "is" (type -1 entries are skipped), adds the
// default of every kind present and falls back to the default skin and head when the equipped
// ones are not held.
void parsePropNumber(const std::vector<PropInfo>& list);

// Held, not a consumable and without an end of validity.
bool checkGoodsIsPerpetual(const std::string& id);
