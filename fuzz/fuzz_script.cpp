// Headless input scripts are outside text: parse anything, accept or refuse, never crash.
#include <cstdint>
#include <string>
#include <vector>

#include "qel/platform/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<qel::platform::ScriptEvent> events;
    std::string error;
    if (!qel::platform::ParseScript(std::string(reinterpret_cast<const char*>(data), size), events, &error) &&
        error.empty())
        __builtin_trap();
    return 0;
}
