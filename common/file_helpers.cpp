/*
 * Tests a file by opening it for binary reading and closing it again, so an unreadable file counts
 * as absent.
 */
#include "common/file_helpers.h"

#include <cstdio>

#include "engine/base/log.h"

bool isFileExist(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        engine::log("open file %s failed", path.c_str());
        return false;
    }
    std::fclose(file);
    engine::log("open file %s success", path.c_str());
    return true;
}
