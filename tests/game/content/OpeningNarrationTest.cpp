// The opening's narration: every text survives the trip to Big5, and each scene's text fits the
// lines, the sprites and the screen the opening shows it with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/content/OpeningNarration.h"
#include "qel/core/QelString.h"
#include "qel/platform/TextCodec.h"

using qel::platform::Big5ToUtf8;
using qel::platform::Utf8ToBig5;

namespace {

// Punctuation that must close a phrase, never open a line.
constexpr const char* kNoLineStart[] = {"，", "。", "、", "；", "：", "？", "！", "」", "』", "）"};

}  // namespace

// The flag reports what the converter noticed, and converting back compares the actual characters,
// so a silent substitution would still show up as a difference from the source.
TEST(OpeningNarration, EveryTextConvertsToBig5WithoutLoss) {
    for (const OpeningNarration& row : OpeningNarrations()) {
        bool ok = true;
        const std::string big5 = Utf8ToBig5(row.text.source, &ok);
        EXPECT_TRUE(ok) << "scene " << row.scene;
        EXPECT_EQ(Big5ToUtf8(big5), row.text.source) << "scene " << row.scene;
        EXPECT_STREQ(OpeningNarrationText(row.scene), big5.c_str()) << "scene " << row.scene;
        // One byte is added for the terminator and the comparison is strict, so the longest text
        // that passes is two bytes shorter than the slot.
        EXPECT_LT(big5.size() + 1, kOpeningNarrationSlotBytes) << "scene " << row.scene;
    }
}

// The table states for scenes 0 to 12 which have narration and of which kind, so a row that is
// added, dropped or changed in kind has to be changed here as well.
TEST(OpeningNarration, OnlyTheNarratedScenesHaveTextOfTheirKind) {
    struct Expected {
        int32_t scene;
        const OpeningNarrationKind* kind;  // null: no narration
    };
    // Named objects are needed because the table stores pointers to the kinds, with null free to
    // mean that a scene has none.
    constexpr OpeningNarrationKind scrolling = OpeningNarrationKind::Scrolling;
    constexpr OpeningNarrationKind speech = OpeningNarrationKind::Speech;
    const Expected expected[] = {{0, &scrolling}, {1, &scrolling}, {2, nullptr},    {3, nullptr}, {4, nullptr},
                                 {5, nullptr},    {6, &speech},    {7, nullptr},    {8, &scrolling}, {9, nullptr},
                                 {10, &scrolling}, {11, nullptr},  {12, nullptr}};
    for (const Expected& e : expected) {
        const OpeningNarration* row = FindOpeningNarration(e.scene);
        if (!e.kind) {
            EXPECT_EQ(row, nullptr) << "scene " << e.scene;
            // A scene without narration must yield an empty string, not null, so a caller can use
            // the result without a check.
            EXPECT_STREQ(OpeningNarrationText(e.scene), "") << "scene " << e.scene;
            continue;
        }
        ASSERT_NE(row, nullptr) << "scene " << e.scene;
        EXPECT_EQ(row->kind, *e.kind) << "scene " << e.scene;
        // The scene's timing was made for about this much text.
        const double bytes = static_cast<double>(std::strlen(OpeningNarrationText(e.scene)));
        // The allowed band is a quarter either way: a row with aboutBytes 200 accepts 150 to 250
        // bytes, ends included.
        EXPECT_GE(bytes, 0.75 * row->aboutBytes) << "scene " << e.scene;
        EXPECT_LE(bytes, 1.25 * row->aboutBytes) << "scene " << e.scene;
    }
}

TEST(OpeningNarration, RisingTextsBreakIntoLinesThatFitTheWidthAndTheSprites) {
    for (const OpeningNarration& row : OpeningNarrations()) {
        if (row.kind != OpeningNarrationKind::Scrolling) continue;
        Array<QelString> lines;
        // A failed cut ends the test here, since the line checks below would have nothing valid to
        // read.
        ASSERT_TRUE(CutString(QelString(OpeningNarrationText(row.scene)), lines, kOpeningNarrationWidth, 0))
            << "scene " << row.scene;
        EXPECT_GT(lines.GetSize(), 0u) << "scene " << row.scene;
        EXPECT_LE(lines.GetSize(), kOpeningNarrationMaxLines) << "scene " << row.scene;
        for (unsigned long i = 0; i < lines.GetSize(); ++i) {
            const std::string line = Big5ToUtf8(lines[i].c_str());
            EXPECT_LE(lines[i].GetLength(), static_cast<unsigned long>(kOpeningNarrationWidth))
                << "scene " << row.scene << " line " << i << ": " << line;
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the line opens with this mark. The marks are UTF-8, which is why the line
            // was converted back first.
            for (const char* mark : kNoLineStart)
                EXPECT_NE(line.rfind(mark, 0), 0u) << "scene " << row.scene << " line " << i << ": " << line;
        }
    }
}

TEST(OpeningNarration, TheSpeechIsOneLineThatEndsOnTheScreen) {
    const OpeningNarration* row = FindOpeningNarration(6);
    ASSERT_NE(row, nullptr);
    const std::string text = OpeningNarrationText(6);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_LE(static_cast<long>(text.size()), kOpeningSpeechWidth);
    // Each Big5 byte takes 8 units of the 640 across, so a two-byte character takes 16. With a
    // start of 200, for example, 55 bytes would end exactly at 640 and still pass.
    EXPECT_LE(kOpeningSpeechX + 8 * static_cast<long>(text.size()), 640);
}
