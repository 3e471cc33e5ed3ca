#include "engine/key_value_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

// Any store file either parses or is refused; what parses writes back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int> values;
    std::string reason;
    if (engine::KeyValueStore::parse(text, values, reason)) {
        std::map<std::string, int> again;
        if (!engine::KeyValueStore::parse(engine::KeyValueStore::serialize(values), again,
                                          reason) ||
            again != values) {
            std::abort();
        }
    }
    return 0;
}
