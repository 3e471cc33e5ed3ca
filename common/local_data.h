#pragma once

#include <string>

// Integer settings in the engine's key-value store, under the name followed by gameId.

// Stores and flushes at once.
void setDataToLocal(const std::string& name, int value);
// A key never written reads as 0.
int getDataFromLocal(const std::string& name);
