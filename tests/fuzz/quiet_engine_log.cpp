// Linked into every fuzz target: the engine's log lines would otherwise fill stderr (gigabytes
// within minutes) and slow each run down. A target that wants the lines installs a sink.
#include "engine/base/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}
