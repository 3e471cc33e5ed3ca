// Every reply reader on arbitrary reply text. The first byte picks the key; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/TestJson.h"

namespace {

const char* const kKeys[] = {"code", "ck", "is", "shopList", "taskList", "rankList", "", "a"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string key = kKeys[data[0] % (sizeof kKeys / sizeof kKeys[0])];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    TestJson* json = TestJson::getInstance();
    json->setGameJsonStr(text);

    const int code = json->getIntByKey(key);
    const std::string str = json->getStrByKey(key);
    const auto props = json->getArrayByKey(key);
    const auto tasks = json->getArrayByKey_1(key);
    const auto goods = json->getArrayByKey_2(key);
    const auto ranks = json->getArrayByKey_5(key);

    // Each member has one type, so at most one reader can find something; the list readers all
    // see the same array.
    const bool found = code != 0 || !str.empty();
    if (found && !props.empty()) {
        __builtin_trap();
    }
    if (props.size() != tasks.size() || props.size() != goods.size() ||
        props.size() != ranks.size()) {
        __builtin_trap();
    }
    return 0;
}
