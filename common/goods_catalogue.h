#pragma once

#include <string>

#include "common/PropConstInfo.h"

// Name and description of a goods id; empty texts for ids without an entry (the throwable
// items, "z0", "q0", anything unknown). propId is always the id itself.
PropConstInfo getPropInfoById(const std::string& id);
