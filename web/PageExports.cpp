// The functions the page (index.html) and its test driver call into the running game: the frame
// as a PNG, the path of a slot for a download, what a slot holds, the upload of a save file
// into a slot, and the words of the page's own controls in the game's language.
#include <cstdint>
#include <cstdio>
#include <string>

#include <emscripten.h>

#include "game/state/SaveFile.h"
#include "game/state/SlotSummary.h"
#include "qel/platform/BrowserPage.h"
#include "qel/platform/Host.h"
#include "qel/platform/PngFile.h"
#include "qel/util/AtomicFile.h"
#include "web/PageTexts.h"

namespace {

std::string& LastPath() {
    static std::string path;
    return path;
}

std::string& LastSummary() {
    static std::string summary;
    return summary;
}

bool StoreUpload(int slot, const std::string& data) {
    const std::string scratch = "/tmp/upload.sav";
    std::string error;
    if (!qel::util::WriteFileAtomically(scratch, data, &error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return false;
    }
    const bool loadable = save_file::ReadSlotSummary(scratch).state == SlotSummary::State::Saved;
    std::remove(scratch.c_str());
    if (!loadable) {
        std::fprintf(stderr, "game: the uploaded file is not a save this game can load: refused\n");
        return false;
    }
    if (!qel::util::WriteFileAtomically(save_file::SlotPath(slot), data, &error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return false;
    }
    return true;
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

// What slot 1..12 holds, as the game's own save list reads it, for the page's question before an
// upload replaces it: "empty", "damaged", or "saved GUARDIAN AGE YEAR MONTH DAY" (the guardian
// 0 crane, 1 turtle, 2 rabbit; day 1 the upper half of the month, 16 the lower); "empty" for any
// other slot.
const char* qel_page_slot_summary(int slot) {
    const std::string path = save_file::SlotPath(slot);
    const SlotSummary s = path.empty() ? SlotSummary{} : save_file::ReadSlotSummary(path);
    switch (s.state) {
        case SlotSummary::State::Empty: LastSummary() = "empty"; break;
        case SlotSummary::State::Damaged: LastSummary() = "damaged"; break;
        case SlotSummary::State::Saved: {
            char text[80];
            std::snprintf(text, sizeof text, "saved %d %d %d %d %d", static_cast<int>(s.guardian),
                          static_cast<int>(s.age), static_cast<int>(s.year), static_cast<int>(s.month),
                          static_cast<int>(s.day));
            LastSummary() = text;
            break;
        }
    }
    return LastSummary().c_str();
}

// The size of every save file: the page refuses any other before reading it.
unsigned qel_page_save_file_bytes() { return static_cast<unsigned>(save_file::kFileBytes); }

// Puts an uploaded save file into slot 1..12. The size is checked at once; the rest runs in the
// game's loop (writing waits for the browser's storage): the bytes are checked the way a load
// checks them first, in a scratch file, and a damaged file is refused with the slot left as it was.
// Returns 1 when the upload is queued, 0 when refused at once; the page hears the outcome as
// qelNotify("upload", slot) when stored and qelNotify("upload", 0) when refused.
int qel_page_import_slot(int slot, const uint8_t* bytes, int size) {
    if (save_file::SlotPath(slot).empty() || !bytes || size < 0) {
        std::fprintf(stderr, "game: no slot %d to upload into\n", slot);
        return 0;
    }
    if (static_cast<unsigned long>(size) != save_file::kFileBytes) {
        std::fprintf(stderr, "game: an uploaded save has %d bytes, not %lu: refused\n", size, save_file::kFileBytes);
        return 0;
    }
    std::string data(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    qel::platform::RunInLoop([slot, data = std::move(data)] {
        const int stored = StoreUpload(slot, data) ? slot : 0;
        qel::platform::NotifyPage("upload", stored);
    });
    return 1;
}

// The words of the page's controls in the language in use, as JSON (web/PageTexts.h): the page
// asks once the game has chosen its language, and again whenever it switches (qelNotify
// "language").
const char* qel_page_texts() {
    static std::string texts;
    texts = page_text::TextsJson();
    return texts.c_str();
}

// The frame point of the last mouse message, as x * 65536 + y; -1 before any (qel/platform/BrowserPage.h).
EMSCRIPTEN_KEEPALIVE int qel_page_pointer() {
    int x = 0, y = 0;
    return qel::platform::LastPointer(x, y) ? x * 65536 + y : -1;
}

// Timer messages handed out so far: lets a driver see that the game is running.
unsigned qel_page_ticks() {
    qel::platform::Host* host = qel::platform::CurrentHost();
    return host ? host->CurrentTick() : 0;
}

}  // extern "C"
