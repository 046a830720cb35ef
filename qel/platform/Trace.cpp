/*
 * Builds the trace lines: TraceMissing counts, then hands over to TraceBig5, which converts and
 * hands over to Trace, which adds the tick and flushes each line.
 */
#include "qel/platform/Trace.h"

#include <cstdio>

#include "qel/platform/Host.h"
#include "qel/platform/TextCodec.h"

namespace qel::platform {
namespace {
bool traceOn = false;
}

void EnableTrace(bool on) { traceOn = on; }
bool IsTraceEnabled() { return traceOn; }

void Trace(const std::string& text) {
    if (!traceOn) return;
    Host* host = CurrentHost();
    // Lines written while there is no host carry tick 0.
    unsigned tick = host ? host->CurrentTick() : 0;
    std::printf("T%u %s\n", tick, text.c_str());
    std::fflush(stdout);
}

void TraceBig5(const std::string& prefix, const char* big5) {
    // Tested here as well, to spare the conversion when tracing is off.
    if (!traceOn) return;
    Trace(prefix + Big5ToUtf8(big5 ? big5 : ""));
}

namespace {
unsigned long long missingCount = 0;
}  // namespace

void TraceMissing(const std::string& what, const char* big5Key) {
    ++missingCount;
    TraceBig5("missing " + what + " ", big5Key);
}

unsigned long long MissingCount() { return missingCount; }

}  // namespace qel::platform
