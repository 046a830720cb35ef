/*
 * Reads and writes the fixed-size save file and works out where saves lie and how their slots are
 * captioned. One table, kSaveLayout, lists the saved values in file order; FileBytes and
 * ReadFields both walk it, so writing and reading cannot drift apart. Save builds the whole file
 * in memory before it touches the disk. Load checks the length and the counting header, fills a
 * copy of the record through ApplyLong and ApplyChar, and assigns the copy back once the read has
 * ended exactly at the end of the file. The save directory and the saving permission are
 * process-wide settings held in function-local statics.
 */
#include "game/state/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "game/state/DaughterRecord.h"
#include "qel/core/QelDate.h"
#include "qel/core/QelFile.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/AtomicFile.h"

namespace save_file {
namespace {

using Type = SaveField::Type;
using Rule = SaveField::Rule;
using R = DaughterRecord;

// Longs, Chars and Doubles each set the one accessor that matches the field's type and leave the
// other two null. Code that walks the layout must therefore switch on the type before it calls an
// accessor.
constexpr SaveField Longs(const char* part, const char* name, uint8_t count, int32_t* (*at)(R&),
                          Rule rule = Rule::AsRead) {
    return {part, name, Type::Long, count, rule, at, nullptr, nullptr};
}
constexpr SaveField Chars(const char* part, const char* name, uint8_t count, uint8_t* (*at)(R&),
                          Rule rule = Rule::AsRead) {
    return {part, name, Type::Char, count, rule, nullptr, at, nullptr};
}
// Takes no count or rule: ReadFields stores a double straight into its field, so a rule given here
// would have no effect.
constexpr SaveField Doubles(const char* part, const char* name, double* (*at)(R&)) {
    return {part, name, Type::Double, 1, Rule::AsRead, nullptr, nullptr, at};
}

// The part names are not written to the save file. They group the JSON output, and AppendDerived
// in RecordJson.cpp compares against three of them, so a rename here must be made there as well or
// the derived values drop out.
constexpr const char* kAttributes = "AttributeSheet";
constexpr const char* kTally = "ActivityTally";
constexpr const char* kAilments = "Ailments";
constexpr const char* kBelongings = "Belongings";
constexpr const char* kDisposition = "Disposition";
constexpr const char* kCalendar = "GameCalendar";
constexpr const char* kMagic = "MagicUse";
constexpr const char* kHeader = "DaughterRecord";
constexpr const char* kShop = "ShopStock";
constexpr const char* kRank = "CourtRank";
constexpr const char* kGreeting = "GreetingState";
constexpr const char* kTalk = "TalkState";
constexpr const char* kSchedule = "HalfMonthSchedule";

}  // namespace

// The position in this table is the position in the file. Swapping two fields of equal size still
// compiles, yet existing saves would then load each value into the other field. Order also matters
// within a load: the guardian comes before the scales whose levels depend on it, and the three
// points follow the scales, so the saved points replace whatever the scale setters derived. The
// count must not exceed the length of the member array, since the loops index up to it.
constexpr SaveField kSaveLayout[] = {
    Longs(kAttributes, "guardian", 1, [](R& r) { return &r.attributes.guardian; }),
    Longs(kAttributes, "base", 6, [](R& r) { return r.attributes.base; }),
    Longs(kAttributes, "stamina", 1, [](R& r) { return &r.attributes.stamina; }),
    Longs(kAttributes, "money", 1, [](R& r) { return &r.attributes.money; }),
    Longs(kAttributes, "bonus", 6, [](R& r) { return r.attributes.bonus; }),
    Longs(kAttributes, "baseline", 6, [](R& r) { return r.attributes.baseline; }),

    Chars(kTally, "jobOpen", 8, [](R& r) { return r.tally.jobOpen; }, Rule::JobOpen),
    Longs(kTally, "lifetime", 18, [](R& r) { return r.tally.lifetime; }),
    Longs(kTally, "sinceRest", 18, [](R& r) { return r.tally.sinceRest; }),
    Longs(kTally, "fastingStreak", 1, [](R& r) { return &r.tally.fastingStreak; }),
    Longs(kTally, "tonicStreak", 1, [](R& r) { return &r.tally.tonicStreak; }),

    Chars(kAilments, "strainActive", 1, [](R& r) { return &r.ailments.strainActive; }),
    Chars(kAilments, "bodyActive", 1, [](R& r) { return &r.ailments.bodyActive; }),
    Longs(kAilments, "strainType", 1, [](R& r) { return &r.ailments.strainType; }),
    Longs(kAilments, "bodyType", 1, [](R& r) { return &r.ailments.bodyType; }),

    Chars(kBelongings, "recipe", 6, [](R& r) { return r.belongings.recipe; }),
    Longs(kBelongings, "soups", 6, [](R& r) { return r.belongings.soups; }, Rule::Soup),
    Chars(kBelongings, "keepsakeEver", 6, [](R& r) { return r.belongings.keepsakeEver; }),
    Chars(kBelongings, "keepsakeOwned", 6, [](R& r) { return r.belongings.keepsakeOwned; }),
    Chars(kBelongings, "giftEver", 6, [](R& r) { return r.belongings.giftEver; }),
    Chars(kBelongings, "giftOwned", 6, [](R& r) { return r.belongings.giftOwned; }),
    Longs(kBelongings, "jewels", 12, [](R& r) { return r.belongings.jewels; }),
    Longs(kBelongings, "clothesWorn", 1, [](R& r) { return &r.belongings.clothesWorn; }),
    Chars(kBelongings, "clothesEver", 10, [](R& r) { return r.belongings.clothesEver; }),
    Chars(kBelongings, "clothesOwned", 10, [](R& r) { return r.belongings.clothesOwned; }),

    Longs(kDisposition, "luck", 1, [](R& r) { return &r.disposition.luck; }, Rule::Luck),
    Longs(kDisposition, "mood", 1, [](R& r) { return &r.disposition.mood; }, Rule::Mood),
    Longs(kDisposition, "affection", 1, [](R& r) { return &r.disposition.affection; }, Rule::Affection),
    Longs(kDisposition, "luckPoints", 1, [](R& r) { return &r.disposition.luckPoints; }),
    Longs(kDisposition, "moodPoints", 1, [](R& r) { return &r.disposition.moodPoints; }),
    Longs(kDisposition, "affectionPoints", 1, [](R& r) { return &r.disposition.affectionPoints; }),

    Longs(kCalendar, "year", 1, [](R& r) { return &r.calendar.year; }, Rule::Year),
    Longs(kCalendar, "month", 1, [](R& r) { return &r.calendar.month; }, Rule::Month),
    Longs(kCalendar, "day", 1, [](R& r) { return &r.calendar.day; }, Rule::Day),

    Chars(kMagic, "usedThisHalf", 1, [](R& r) { return &r.magic.usedThisHalf; }),
    Longs(kMagic, "magicKind", 1, [](R& r) { return &r.magic.magicKind; }),

    Longs(kHeader, "fortuneInsight", 1, [](R& r) { return &r.fortuneInsight; }),
    Longs(kHeader, "mannersInsight", 1, [](R& r) { return &r.mannersInsight; }),
    Chars(kHeader, "cold", 1, [](R& r) { return &r.cold; }),
    Chars(kHeader, "heatFaint", 1, [](R& r) { return &r.heatFaint; }),
    Longs(kHeader, "periodsWithoutHoliday", 1, [](R& r) { return &r.periodsWithoutHoliday; }),
    Longs(kHeader, "metPrinceThisYear", 1, [](R& r) { return &r.metPrinceThisYear; }),
    Longs(kHeader, "princeMeetings", 1, [](R& r) { return &r.princeMeetings; }),
    Chars(kHeader, "musicOn", 1, [](R& r) { return &r.musicOn; }),

    Chars(kShop, "jewelOnSale", 12, [](R& r) { return r.shop.jewelOnSale; }, Rule::JewelOnSale),
    Chars(kShop, "clothesOnSale", 10, [](R& r) { return r.shop.clothesOnSale; }, Rule::ClothesOnSale),
    Chars(kShop, "soupOnSale", 6, [](R& r) { return r.shop.soupOnSale; }, Rule::SoupOnSale),
    Doubles(kShop, "priceFactor", [](R& r) { return &r.shop.priceFactor; }),

    Longs(kRank, "rank", 1, [](R& r) { return &r.court.rank; }, Rule::Rank),

    Longs(kGreeting, "likedLesson", 1, [](R& r) { return &r.greeting.likedLesson; }),
    Longs(kGreeting, "dislikedLesson", 1, [](R& r) { return &r.greeting.dislikedLesson; }),
    Chars(kGreeting, "likedDone", 1, [](R& r) { return &r.greeting.likedDone; }),
    Chars(kGreeting, "dislikedDone", 1, [](R& r) { return &r.greeting.dislikedDone; }),
    Longs(kGreeting, "keptCount", 1, [](R& r) { return &r.greeting.keptCount; }),
    Longs(kGreeting, "ignoredCount", 1, [](R& r) { return &r.greeting.ignoredCount; }),

    Longs(kTalk, "wishKind", 1, [](R& r) { return &r.talk.wishKind; }),
    Chars(kTalk, "wishDone", 1, [](R& r) { return &r.talk.wishDone; }),
    Chars(kTalk, "bigWishPending", 1, [](R& r) { return &r.talk.bigWishPending; }),
    Longs(kTalk, "bigWishCountdown", 1, [](R& r) { return &r.talk.bigWishCountdown; }),
    Longs(kTalk, "bigWishSnapshot", 6, [](R& r) { return r.talk.bigWishSnapshot; }),
    Longs(kTalk, "talksThisHalf", 1, [](R& r) { return &r.talk.talksThisHalf; }),
    Chars(kTalk, "talkUsed", 3, [](R& r) { return r.talk.talkUsed; }),

    Longs(kSchedule, "carryKind", 1, [](R& r) { return &r.schedule.carryKind; }),
    Longs(kSchedule, "carryDays", 1, [](R& r) { return &r.schedule.carryDays; }),
};
// Gives code in other files the number of entries to loop over, as RecordToJson does.
const std::size_t kSaveLayoutSize = std::size(kSaveLayout);

// The width of one value in the file, not of a whole field. LayoutBytes repeats these widths
// because this function is not constexpr, so a new type must be added in both places. The final 0
// is reached only by a value outside the enum.
std::size_t ValueBytes(SaveField::Type type) {
    switch (type) {
        case Type::Long: return 4;
        case Type::Char: return 1;
        case Type::Double: return 8;
    }
    return 0;
}

namespace {

// Adds up header and fields at compile time. The fields take 551 bytes, for example 21 longs or 84
// bytes for AttributeSheet, and the header's ten 4-byte numbers take the other 40, which makes
// 591.
constexpr std::size_t LayoutBytes() {
    std::size_t bytes = kHeaderValues * 4;
    for (const SaveField& field : kSaveLayout) {
        bytes += field.count * (field.type == Type::Long ? 4 : field.type == Type::Char ? 1 : 8);
    }
    return bytes;
}
// Stops the build when a field is added, removed or resized without changing the file size. It
// compares only the total, so it does not notice a changed order.
static_assert(LayoutBytes() == kFileBytes, "the saved fields must fill the 591-byte file exactly");

// Appends `bytes` bytes of `bits` little-endian, as the file stream writes its values.
void AppendLE(std::string& out, uint64_t bits, unsigned bytes) {
    // Shifting the value instead of copying its memory gives the same file on a big-endian
    // machine. 591 is 0x24F and is written in four bytes as 4F 02 00 00.
    for (unsigned i = 0; i < bytes; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The whole save file of `record`, kFileBytes long.
// The double's own eight bytes as a number (what std::bit_cast gives, for libraries without it).
uint64_t DoubleBits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string FileBytes(DaughterRecord& record) {
    std::string out;
    out.reserve(kFileBytes);
    // The header is simply the numbers 0, 1, 2 and so on, which Load expects back in the same
    // order as the mark of a save file.
    for (int32_t i = 0; i < kHeaderValues; ++i) AppendLE(out, static_cast<uint32_t>(i), 4);
    for (const SaveField& field : kSaveLayout) {
        for (int k = 0; k < field.count; ++k) {
            switch (field.type) {
                // The cast to uint32_t keeps the bit pattern of a negative value, so the -1 of an
                // unset insight is written as FF FF FF FF and reads back as -1.
                case Type::Long: AppendLE(out, static_cast<uint32_t>(field.longs(record)[k]), 4); break;
                case Type::Char: AppendLE(out, field.chars(record)[k], 1); break;
                case Type::Double: AppendLE(out, DoubleBits(field.doubles(record)[k]), 8); break;
            }
        }
    }
    return out;
}

// Fields with a rule go through the clamp or setter of their part, which keeps a damaged value in
// range or brings dependent values up to date: rank 9 is stored as 5, and setting the year also
// sets the age. The scale setters are the exception, as they store the value unchecked. Rules that
// name a single value ignore k; it matters for the soups and in the default branch.
void ApplyLong(DaughterRecord& record, const SaveField& field, int k, int32_t value) {
    switch (field.rule) {
        case Rule::Soup: field.longs(record)[k] = std::clamp(value, 0, Belongings::kStockMax); break;
        case Rule::Luck: record.disposition.SetLuck(value); break;
        case Rule::Mood: record.disposition.SetMood(value); break;
        case Rule::Affection: record.disposition.SetAffection(value); break;
        case Rule::Year: record.calendar.SetYear(value); break;
        case Rule::Month: record.calendar.SetMonth(value); break;
        case Rule::Day: record.calendar.SetDay(value); break;
        case Rule::Rank: record.court.SetRank(value); break;
        default: field.longs(record)[k] = value; break;
    }
}

// The counterpart for byte fields. The four rules here belong to arrays, so each setter is given
// the index k; other bytes are stored as read.
void ApplyChar(DaughterRecord& record, const SaveField& field, int k, uint8_t value) {
    switch (field.rule) {
        case Rule::JobOpen: record.tally.SetJobOpen(k, value); break;
        case Rule::JewelOnSale: record.shop.SetJewelOnSale(k, value); break;
        case Rule::ClothesOnSale: record.shop.SetClothesOnSale(k, value); break;
        case Rule::SoupOnSale: record.shop.SetSoupOnSale(k, value); break;
        default: field.chars(record)[k] = value; break;
    }
}

// Expects the file to stand just behind the header. It reports no error itself: each local value
// starts at 0 so that a defined number is applied even if a read delivers nothing, and Load finds
// out afterwards whether the file was long enough.
void ReadFields(DaughterRecord& record, QelFile& file) {
    for (const SaveField& field : kSaveLayout) {
        for (int k = 0; k < field.count; ++k) {
            switch (field.type) {
                case Type::Long: {
                    int32_t value = 0;
                    file >> value;
                    ApplyLong(record, field, k, value);
                    break;
                }
                case Type::Char: {
                    uint8_t value = 0;
                    file >> value;
                    ApplyChar(record, field, k, value);
                    break;
                }
                case Type::Double: file >> field.doubles(record)[k]; break;
            }
        }
    }
}

// A format with fewer placeholders ignores the surplus arguments, so the four-value caption can
// leave e at 0. Text beyond 63 characters is cut off.
QelString Formatted(const char* format, int a, int b, int c, int d, int e = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c, d, e);
    return QelString(text);
}

}  // namespace

// Slots count from 1: slot 3 gives rui03.sav. A number outside 1..kSlotCount gives an empty name,
// which SlotPath passes on as an empty path and Save refuses.
QelString SlotFileName(int32_t slot) {
    if (slot < 1 || slot > kSlotCount) return QelString();
    char name[16];
    std::snprintf(name, sizeof name, "rui%02d.sav", static_cast<int>(slot));
    return QelString(name);
}

namespace {
// The static is built on the first call, so the directory can be set or read even while other
// static objects are still being constructed.
std::string& SaveDirectoryStore() {
    static std::string directory;
    return directory;
}
}  // namespace

void SetSaveDirectory(const std::string& directory) { SaveDirectoryStore() = directory; }

const std::string& SaveDirectory() { return SaveDirectoryStore(); }

// Without a directory the bare name is returned, which the system resolves against the working
// directory. Both "saves" and "saves/" lead to saves/rui01.sav, with a single slash.
std::string PathInSaveDirectory(const std::string& name) {
    const std::string& dir = SaveDirectory();
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string SlotPath(int32_t slot) {
    const QelString name = SlotFileName(slot);
    // Without this test a bad slot number would yield the path of the directory itself.
    if (name.IsEmpty()) return std::string();
    return PathInSaveDirectory(static_cast<const char*>(name));
}

std::string AutosavePath() { return PathInSaveDirectory(kAutosaveFileName); }

namespace {
// Saving is allowed until someone turns it off. DaughterRecord::Save does not look at this flag,
// so a caller that has to respect it must ask SavingAllowed first.
bool& SavingAllowedStore() {
    static bool allowed = true;
    return allowed;
}
}  // namespace

void SetSavingAllowed(bool allowed) { SavingAllowedStore() = allowed; }

bool SavingAllowed() { return SavingAllowedStore(); }

// Gives the same bytes that Save would write, without touching the disk.
std::string RecordBytes(const DaughterRecord& record) {
    // The layout's accessors hand out writable pointers; this only reads through them.
    return FileBytes(const_cast<DaughterRecord&>(record));
}

// A null date means that there is no save and gives the placeholder. Otherwise the caption is
// month/day hour:minute with two digits each, such as 03/07 09:05; the start menu's version puts
// the year in front.
QelString MainScreenCaption(const QelDate* written) {
    if (!written) return QelString(qel::platform::Big5("----無存檔----"));
    return Formatted("%02d/%02d %02d:%02d", written->month, written->day, written->hour, written->minute);
}

QelString StartMenuCaption(const QelDate* written) {
    if (!written) return QelString(qel::platform::Big5("--------無存檔--------"));
    return Formatted("%4d/%02d/%02d %02d:%02d", written->year, written->month, written->day, written->hour,
                     written->minute);
}

// A null path or a file whose time cannot be read both end in the placeholder caption. The test
// runs before the address of the date is passed on, so an unfilled date is never formatted.
QelString MainScreenSlotCaption(const char* path) {
    QelDate written;
    return MainScreenCaption(path && QelFile::GetFileTime(path, nullptr, nullptr, &written) ? &written : nullptr);
}

QelString StartMenuSlotCaption(const char* path) {
    QelDate written;
    return StartMenuCaption(path && QelFile::GetFileTime(path, nullptr, nullptr, &written) ? &written : nullptr);
}

}  // namespace save_file

bool DaughterRecord::Save(const char* path) const {
    if (!path || !*path) return false;
    // The layout's accessors hand out writable pointers; saving only reads through them.
    const std::string bytes = save_file::FileBytes(const_cast<DaughterRecord&>(*this));
    // The static_assert covers the table; this covers what FileBytes really produced, so a writer
    // that disagrees with the table cannot replace a good save with one that Load would reject.
    if (bytes.size() != save_file::kFileBytes) return false;
    // A unique temp file renamed over the slot: a failure never costs the old save, and two
    // savers of one slot leave one whole record or the other.
    std::string error;
    if (qel::util::WriteFileAtomically(path, bytes, &error)) return true;
    std::fprintf(stderr, "game: save %s failed: %s\n", path, error.c_str());
    return false;
}

// Every failure returns before the final assignment, so the current game survives a bad file.
// Values outside the layout keep what this record held, apart from the pending announcements; a
// new unsaved field that must not carry over into the loaded game has to be reset here too.
bool DaughterRecord::Load(const char* path) {
    QelFile file;
    if (!path || !file.Open(path, QelFile::modeRead)) return false;
    if (file.GetFileLength() != save_file::kFileBytes) return false;
    for (int32_t i = 0; i < save_file::kHeaderValues; ++i) {
        // Starting at -1, which equals no expected number, makes a read that delivers nothing fail
        // the comparison.
        int32_t value = -1;
        file >> value;
        if (value != i) return false;
    }
    // Read into a copy so that a file cut short while being read leaves this record as it was.
    DaughterRecord loaded(*this);
    // The setters reach their record through the parts' owner links. Copying does not carry those
    // links over, and the copy seats its own, so recomputed values land in the copy and not in the
    // running game. The assignment below likewise leaves this record's links in place.
    save_file::ReadFields(loaded, file);
    // The length was checked before reading; this catches a file that shrank or grew in the
    // meantime.
    if (file.GetPosition() != save_file::kFileBytes || !file.IsEnd()) return false;
    // Announcements are not saved: those waiting in the game left behind were earned there, and
    // showing one would hand its reward to the loaded game. The loaded game raises its own again.
    std::fill(std::begin(loaded.announcements.pending), std::end(loaded.announcements.pending), 0);
    *this = loaded;
    return true;
}
