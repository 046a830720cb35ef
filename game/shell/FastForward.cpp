/*
 * The two keys only set flags here; Update combines them with the current view into a tick count,
 * and tells the host and the trace only when that count differs from the last one applied.
 */
#include "game/shell/FastForward.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/shell/ViewIds.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/Host.h"
#include "qel/platform/Trace.h"

namespace {

// The screens whose scenes may be hurried; everything else keeps one tick per frame.
constexpr uint32_t kFastViews[] = {kOpeningViewId, kMainGameViewId};

constexpr uint32_t kRepeatFlag = 0x40000000u;

}  // namespace

void FastForward::OnMessage(uint32_t message, uint32_t key, uint32_t flags) {
    if (message == WM_KEYDOWN) {
        if (key == kHoldKey) held = true;
        // An auto-repeat carries the flag and is skipped, so holding F down flips the switch once.
        if (key == kToggleKey && !(flags & kRepeatFlag)) toggled = !toggled;
    } else if (message == WM_KEYUP && key == kHoldKey) {
        held = false;
    }
}

bool FastForward::AppliesTo(uint32_t viewId) {
    return std::find(std::begin(kFastViews), std::end(kFastViews), viewId) != std::end(kFastViews);
}

uint32_t FastForward::Update(uint32_t currentViewId, qel::platform::Host* host) {
    // A view outside the list gets 1 but the flags stay set, so a toggled run speeds up again on
    // return.
    const uint32_t wanted = (held || toggled) && AppliesTo(currentViewId) ? ticksPerFrame : 1;
    if (wanted != applied) {
        applied = wanted;
        if (host) host->SetTicksPerPeriod(wanted);
        qel::platform::Trace("fastforward " + std::to_string(wanted));
    }
    return applied;
}
