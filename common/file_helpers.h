#pragma once

#include <string>

// Whether the file opens for reading; logs "open file %s success" or "open file %s failed".
bool isFileExist(const std::string& path);
