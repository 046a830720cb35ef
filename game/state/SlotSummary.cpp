/*
 * Turns save files into short summaries and those into Big5 caption text. ReadSlotSummary loads a
 * file into a separate record and copies out a few fields; the caption functions work from that
 * summary alone and do not open the file again. LatestSavedGame reads the autosave and the slots
 * the same way to pick the newest loadable one.
 */
#include "game/state/SlotSummary.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/core/QelFile.h"
#include "qel/platform/TextCodec.h"

namespace save_file {
namespace {

using qel::platform::Big5;

constexpr const char* kGuardianNames[3] = {"仙鶴", "靈龜", "玉兔"};
constexpr const char* kGuardianShortNames[3] = {"鶴", "龜", "兔"};
constexpr const char* kDamagedLine = "存檔損壞，無法讀取";

// snprintf cuts the result at 95 characters plus the terminator. The formats used here are plain
// ASCII, which is the same in Big5, so the result can be joined to converted text.
std::string Printed(const char* format, auto... values) {
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string GuardianName(const SlotSummary& s, bool shortForm) {
    // The clamp keeps the index inside the three names whatever the file held: 5 gives the last
    // name, -1 the first.
    const size_t g = static_cast<size_t>(std::clamp(s.guardian, 0, 2));
    return Big5(shortForm ? kGuardianShortNames[g] : kGuardianNames[g]);
}

// 12歲 7年1月上 (and 半 in the long form).
std::string GameDate(const SlotSummary& s, bool shortForm) {
    // Only the exact lower-half day prints 下; another value counts as the upper half.
    const bool upper = s.day != GameCalendar::kLowerHalf;
    return Printed("%d", s.age) + Big5("歲 ") + Printed("%d", s.year) + Big5("年") + Printed("%d", s.month) +
           Big5("月") + Big5(upper ? "上" : "下") + (shortForm ? std::string() : Big5("半"));
}

std::string MonthDayTime(const QelDate& w) {
    return Printed("%02d/%02d %02d:%02d", static_cast<int>(w.month), static_cast<int>(w.day), w.hour, w.minute);
}

std::string FullTime(const QelDate& w) {
    return Printed("%4d/%02d/%02d %02d:%02d", static_cast<int>(w.year), static_cast<int>(w.month),
                   static_cast<int>(w.day), w.hour, w.minute);
}

SlotCaption Caption(const SlotSummary& s, bool shortForm) {
    switch (s.state) {
        case SlotSummary::State::Empty:
            // A null date asks for the caption of a missing file; the second line stays empty.
            return {static_cast<const char*>(shortForm ? MainScreenCaption(nullptr) : StartMenuCaption(nullptr)), {}};
        case SlotSummary::State::Damaged:
            return {Big5(kDamagedLine), shortForm ? MonthDayTime(s.written) : FullTime(s.written)};
        case SlotSummary::State::Saved:
            return {GuardianName(s, shortForm) + " " + GameDate(s, shortForm),
                    shortForm ? MonthDayTime(s.written) : FullTime(s.written)};
    }
    return {};
}

}  // namespace

SlotSummary ReadSlotSummary(const std::string& path) {
    SlotSummary summary;
    // The write time is fetched first, so a damaged file still has one to show; no path or no file
    // leaves the summary Empty.
    if (path.empty() || !QelFile::GetFileTime(path.c_str(), nullptr, nullptr, &summary.written)) return summary;
    // Loaded into a record of its own, with the checks and clamps of a real load.
    DaughterRecord record;
    if (!record.Load(path.c_str())) {
        summary.state = SlotSummary::State::Damaged;
        return summary;
    }
    summary.state = SlotSummary::State::Saved;
    summary.guardian = record.attributes.guardian;
    summary.age = record.calendar.age;
    summary.year = record.calendar.year;
    summary.month = record.calendar.month;
    summary.day = record.calendar.day;
    return summary;
}

int32_t LatestSavedGame() {
    int32_t latest = -1;
    std::tuple<int, int, int, int, int, int> newest{};
    for (int32_t slot = 0; slot <= kSlotCount; ++slot) {
        const SlotSummary s = ReadSlotSummary(slot == 0 ? AutosavePath() : SlotPath(slot));
        // A newer but damaged file is passed over in favour of an older loadable one.
        if (s.state != SlotSummary::State::Saved) continue;
        const QelDate& w = s.written;
        // Tuples compare from left to right, so the year decides before the month and so on down
        // to the second. As the comparison is strict, the lower slot number also wins between
        // slots written in the same second.
        const std::tuple<int, int, int, int, int, int> when{w.year, w.month, w.day, w.hour, w.minute, w.second};
        // On a tie the autosave, read first, stays.
        if (latest < 0 || when > newest) {
            latest = slot;
            newest = when;
        }
    }
    return latest;
}

SlotCaption MainScreenSummaryCaption(const SlotSummary& summary) { return Caption(summary, true); }

SlotCaption StartMenuSummaryCaption(const SlotSummary& summary) { return Caption(summary, false); }

std::string AutosaveCaption(const SlotSummary& summary) {
    const std::string title = Big5("自動存檔");
    switch (summary.state) {
        case SlotSummary::State::Empty: return title + Big5("：尚無");
        case SlotSummary::State::Damaged: return title + Big5("：") + Big5(kDamagedLine);
        // Leaves the switch, since only a saved game has a guardian and a date to print.
        case SlotSummary::State::Saved: break;
    }
    const SlotCaption c = Caption(summary, false);
    return title + "  " + c.first + "  " + c.second;
}

std::string OverwriteQuestion(int32_t slot, const SlotSummary& summary) {
    const std::string question = Big5("要覆蓋存檔") + Printed("%d", slot) + Big5("嗎？");
    switch (summary.state) {
        case SlotSummary::State::Empty: return question;
        case SlotSummary::State::Damaged: return question + "\n" + Big5(kDamagedLine);
        case SlotSummary::State::Saved: break;
    }
    return question + "\n" + GuardianName(summary, false) + " " + GameDate(summary, false);
}

}  // namespace save_file
