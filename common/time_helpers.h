#pragma once

#include <cstdint>

// Milliseconds since the epoch in whole seconds (always a multiple of 1000), on the engine clock.
int64_t getTime();

// Day of the month (1 to 31) of the engine clock's local time.
int getDay();
