/*
 * Reduces a save file to a few values by loading it whole into a scratch record, then builds the
 * list captions and the overwrite question from those values alone. The text functions read no
 * file, so one summary can serve several texts. A summary's game fields mean something only in the
 * Saved state, which is why the states are sorted out before GameLine is called.
 */
#include "game/state/SlotSummary.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "game/content/RecordNames.h"
#include "game/content/SlotLines.h"
#include "game/shell/Language.h"
#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/core/QelFile.h"

namespace save_file {
namespace {

std::string Printed(const char* format, auto... values) {
    // snprintf cuts longer text to 95 bytes and the terminator, ample for the single numbers
    // printed here.
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string GuardianName(const SlotSummary& s, bool shortForm) {
    // The clamp keeps the table index in 0..2: a guardian of 5 would be named as 2, and -1 as 0.
    const size_t g = static_cast<size_t>(std::clamp(s.guardian, 0, 2));
    return lang::Shown(shortForm ? content::kGuardianShortNames[g] : content::kGuardianNames[g]);
}

// 靈龜 12歲 7年1月上半 (龜 12歲 7年1月上 in the short form).
std::string GameLine(const SlotSummary& s, bool shortForm) {
    // Any day other than kLowerHalf is shown as the upper half.
    const size_t half = s.day == GameCalendar::kLowerHalf ? 1 : 0;
    const content::Text& line = shortForm ? content::kSlotGameShort[half] : content::kSlotGameLong[half];
    return lang::Format(lang::Shown(line), {GuardianName(s, shortForm), Printed("%d", s.age), Printed("%d", s.year),
                                            Printed("%d", s.month)});
}

std::string WrittenLine(const QelDate& w, bool shortForm) {
    return lang::Format(lang::Shown(shortForm ? content::kSlotWrittenShort : content::kSlotWrittenLong),
                        {Printed("%4d", static_cast<int>(w.year)), Printed("%02d", static_cast<int>(w.month)),
                         Printed("%02d", static_cast<int>(w.day)), Printed("%02d", w.hour), Printed("%02d", w.minute)});
}

SlotCaption Caption(const SlotSummary& s, bool shortForm) {
    switch (s.state) {
        case SlotSummary::State::Empty:
            return {lang::Shown(shortForm ? content::kSlotEmptyShort : content::kSlotEmptyLong), {}};
        case SlotSummary::State::Damaged: return {lang::Shown(content::kSlotDamaged), WrittenLine(s.written, shortForm)};
        case SlotSummary::State::Saved: return {GameLine(s, shortForm), WrittenLine(s.written, shortForm)};
    }
    // Reached only if state holds none of the three enumerators; the caption is then two empty
    // strings.
    return {};
}

}  // namespace

SlotSummary ReadSlotSummary(const std::string& path) {
    SlotSummary summary;
    // GetFileTime doubles as the test that the file exists and fills written before the load is
    // tried, so a damaged file still has its time. An empty path, as SlotPath gives outside 1..12,
    // comes back as Empty.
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
        // Damaged files are passed over however new they are.
        if (s.state != SlotSummary::State::Saved) continue;
        const QelDate& w = s.written;
        // Tuples compare from the year down to the second, so 2027/1/1 00:00:00 beats 2026/12/31
        // 23:59:59.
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
    switch (summary.state) {
        case SlotSummary::State::Empty: return lang::Shown(content::kAutosaveNone);
        case SlotSummary::State::Damaged:
            return lang::Format(lang::Shown(content::kAutosaveDamaged), {lang::Shown(content::kSlotDamaged)});
        case SlotSummary::State::Saved: break;
    }
    // The long form's two lines become the two arguments of a single line.
    const SlotCaption c = Caption(summary, false);
    return lang::Format(lang::Shown(content::kAutosaveGame), {c.first, c.second});
}

std::string OverwriteQuestion(int32_t slot, const SlotSummary& summary) {
    const std::string question = lang::Format(lang::Shown(content::kOverwriteQuestion), {Printed("%d", slot)});
    switch (summary.state) {
        case SlotSummary::State::Empty: return question;
        case SlotSummary::State::Damaged: return question + "\n" + lang::Shown(content::kSlotDamaged);
        case SlotSummary::State::Saved: break;
    }
    return question + "\n" + GameLine(summary, false);
}

}  // namespace save_file
