#pragma once

#include <string>

// The built-in catalogue entry of a goods id: what the bag and the goods cards show.
struct PropConstInfo {
    std::string propName;
    std::string propDescription;
    std::string propId;  // also the icon file name
};
