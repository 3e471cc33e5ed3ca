#pragma once

#include <string>

// Appends the "AIName" of every element of a name file (a JSON array of objects) to nameLibrary.
// A missing, empty or unreadable file adds nothing; the list is never cleared.
void getJsonData(const std::string& fileName);
