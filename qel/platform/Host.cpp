/*
 * Holds the process-wide host pointer without owning the host.
 */
#include "qel/platform/Host.h"

namespace qel::platform {
namespace {
Host* currentHost = nullptr;
}
Host* CurrentHost() { return currentHost; }
void SetCurrentHost(Host* host) { currentHost = host; }
}  // namespace qel::platform
