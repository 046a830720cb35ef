// The changes line under a mini-game's result, in Chinese exactly as the record's changes have
// always been written, for the results the games give and for values the caps cut short.
#include <gtest/gtest.h>

#include <string>

#include "game/minigames/ResultChanges.h"
#include "game/shell/Language.h"
#include "game/sim/Hints.h"
#include "game/state/AttributeSheet.h"

namespace {

struct Case {
    const char* name;
    int32_t attributes[6];
    int32_t money;
    const char* shown;
};

}  // namespace

TEST(ResultChanges, ChineseListsTheChangesGroupedAsTheRecordsChangesAreWritten) {
    ASSERT_STREQ(lang::Current().code, "zh_TW");
    const Case cases[] = {
        {"boat won", {5, 5, 5, 5, 5, 5}, 300, "六項屬性各+5 金錢+300兩"},
        {"boat lost", {-1, -1, -1, -1, -1, -1}, 0, "六項屬性各-1"},
        {"zither failed", {-1, -1, -1, -1, -1, -1}, 24, "六項屬性各-1 金錢+24兩"},
        {"capped apart", {5, 3, 0, 5, -1, -1}, 0, "道德氣質+5 智慧+3 才藝魅力-1"},
        {"money only", {0, 0, 0, 0, 0, 0}, 20, "金錢+20兩"},
        {"nothing", {0, 0, 0, 0, 0, 0}, 0, "屬性與金錢都沒有變化"},
    };
    AttributeSheet before;
    for (int32_t i = 0; i < 6; ++i) before.base[i] = 100;
    before.money = 1000;
    for (const Case& c : cases) {
        AttributeSheet after = before;
        for (int32_t i = 0; i < 6; ++i) after.base[i] += c.attributes[i];
        after.money += c.money;
        EXPECT_EQ(ResultChanges(before, after), c.shown) << c.name;
    }
}
