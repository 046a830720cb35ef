// The functions the page (index.html) and its test driver call into the running game: the frame
// as a PNG, the path of a slot for a download, and the upload of a save file into a slot.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/state/SaveFile.h"
#include "game/state/SlotSummary.h"
#include "qel/platform/Host.h"
#include "qel/platform/PngFile.h"
#include "qel/util/AtomicFile.h"

namespace {

std::string& LastPath() {
    static std::string path;
    return path;
}

}  // namespace

extern "C" {

// Writes the last presented 640 x 480 frame as a PNG, the way a headless run's shot does, to
// /tmp/frame.png in the page's memory; 1 on success, 0 before the first frame.
int qel_page_frame_png() {
    qel::platform::Host* host = qel::platform::CurrentHost();
    if (!host) return 0;
    int width = 0, height = 0;
    const uint16_t* frame = host->LastFrame(width, height);
    if (!frame || width <= 0 || height <= 0) return 0;
    return qel::platform::WritePng("/tmp/frame.png", qel::platform::Rgba555(frame, width, height, width * 2)) ? 1 : 0;
}

// The file of slot 1..12 (0: the autosave), for the page's download; empty for any other slot.
const char* qel_page_slot_path(int slot) {
    LastPath() = slot == 0 ? save_file::AutosavePath() : save_file::SlotPath(slot);
    return LastPath().c_str();
}

// Puts an uploaded save file into slot 1..12. The bytes are checked the way a load checks them
// first, in a scratch file; a damaged file is refused and the slot keeps what it had.
// Returns 1 when stored, 0 when refused (a message on stderr says why).
int qel_page_import_slot(int slot, const uint8_t* bytes, int size) {
    const std::string target = save_file::SlotPath(slot);
    if (target.empty() || !bytes || size < 0) {
        std::fprintf(stderr, "game: no slot %d to upload into\n", slot);
        return 0;
    }
    const std::string_view data(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    if (data.size() != save_file::kFileBytes) {
        std::fprintf(stderr, "game: an uploaded save has %d bytes, not %lu: refused\n", size, save_file::kFileBytes);
        return 0;
    }
    const std::string scratch = "/tmp/upload.sav";
    std::string error;
    if (!qel::util::WriteFileAtomically(scratch, data, &error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 0;
    }
    const bool loadable = save_file::ReadSlotSummary(scratch).state == SlotSummary::State::Saved;
    std::remove(scratch.c_str());
    if (!loadable) {
        std::fprintf(stderr, "game: the uploaded file is not a save this game can load: refused\n");
        return 0;
    }
    if (!qel::util::WriteFileAtomically(target, data, &error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 0;
    }
    return 1;
}

// Timer messages handed out so far: lets a driver see that the game is running.
unsigned qel_page_ticks() {
    qel::platform::Host* host = qel::platform::CurrentHost();
    return host ? host->CurrentTick() : 0;
}

}  // extern "C"
