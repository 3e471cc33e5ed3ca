/*
 * Copies a UTF-8 C string, turning a null pointer into "".
 */
#include "common/text_helpers.h"

std::string unicode2Utf8(const char* text) {
    return to_string_platform<const char*>(text);
}
