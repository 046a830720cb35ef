#pragma once
// What is drawn over every presented frame through a device context. The layer above the
// compositor (the integration and its views) implements it, so the compositor reaches that
// drawing without knowing any of that layer's types.
#include "qel/core/QelExport.h"

namespace qel::platform {
class DeviceContext;
}  // namespace qel::platform

// Drawing over every presented frame, implemented by the layer above the compositor.
class QEL_API QelScreenOverlay {
public:
    virtual ~QelScreenOverlay() = default;
    // Draws over the frame; the result is the drawer's own and is not used by the compositor.
    virtual unsigned char OnDrawToScreen(qel::platform::DeviceContext* dc) = 0;
};
