// The main screen in the pseudo-language qps, as a player would see it: every command panel with
// the hint of each of its buttons and entries, the plan's cells and buttons, a shop with its
// keeper's greeting and offer, the save and load lists with their notices and a question of the
// dialog box. In every frame looked at, each text sprite has a box, fits it, and holds nothing
// of Chinese: a Chinese character on screen is a word that did not come from the catalogue.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/content/MainScreenLines.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/sim/MainGameView.h"
#include "game/state/SaveFile.h"
#include "game/state/SlotSummary.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"

using namespace main_menu;

namespace {

// The CJK blocks, the CJK compatibility ideographs, the full-width forms and CJK punctuation.
bool HasCjk(const std::string& utf8) {
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && at + k < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
        if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x3000 && code <= 0x303F))
            return true;
        at += length;
    }
    return false;
}

TEST(PseudoLanguageTest, TheCjkCheckKnowsChineseFromAccentedLatin) {
    EXPECT_TRUE(HasCjk("體力"));
    EXPECT_TRUE(HasCjk("ab？"));
    EXPECT_TRUE(HasCjk("x\u3000y"));
    EXPECT_FALSE(HasCjk("[Ŧĥë ğüàŕðïàñ ƥàđđîñĝ] 123 ▼"));
}

// The boxes in which qps, 40 % longer than the reference and bracketed, does not fit: each is a
// box the reference fills closely (a short line in a narrow column) and an English of ordinary
// length fits. They are told apart by their width; an overflow in any other box fails, and so
// does a listed box that no longer overflows, so the list stays true.
struct KnownOverflow {
    long boxWidth;
    const char* box;
};
constexpr KnownOverflow kKnownOverflows[] = {
    {115, "a save list's caption of a saved game (its bracketed pieces take three rows of two)"},
};

class PseudoLanguageScreens : public test_support::MainScreenTest {
protected:
    void SetUp() override {
        // Measured in the face the game draws Latin with, set before the screen makes its fonts.
        qel::platform::SetLatinFace(kLatinFace);
        MainScreenTest::SetUp();
        if (test_support::GameDir().empty()) return;
        ASSERT_TRUE(lang::UseLanguage(test_support::GameDir().string(), "qps"));
    }
    void TearDown() override {
        lang::UseLanguage(test_support::GameDir().string(), "zh_TW");
        MainScreenTest::TearDown();
        qel::platform::SetLatinFace("");
    }

    // A game with something of everything, so that every list has entries to show and count.
    void Start(const std::string& script = std::string()) {
        StartMainScreen(script, [](DaughterRecord& d) {
            d.attributes.money = 999999;  // the largest purse, the status panel's widest money line
            for (int i = 0; i < 6; ++i) d.belongings.soups[i] = 2, d.belongings.recipe[i] = 1;
            for (int i = 0; i < 12; ++i) d.belongings.jewels[i] = 1;
            for (int i = 0; i < 10; ++i) d.belongings.clothesOwned[i] = 1;
            for (int i = 0; i < 6; ++i) d.belongings.keepsakeOwned[i] = 1, d.belongings.giftOwned[i] = 1;
        }, std::nullopt, 0, 6000);
    }

    // The save slots' captions come from the save file's summary, which its own texts convert:
    // those alone may still hold Chinese here; they are checked for their box all the same.
    std::set<std::string> SlotCaptions() const {
        std::set<std::string> captions;
        for (int32_t slot = 0; slot <= 12; ++slot) {
            const std::string path = slot == 0 ? save_file::AutosavePath() : save_file::SlotPath(slot);
            const save_file::SlotCaption caption = save_file::MainScreenSummaryCaption(save_file::ReadSlotSummary(path));
            for (const std::string& line : {caption.first, caption.second}) {
                const std::string utf8 = qel::platform::Big5ToUtf8(line);
                captions.insert(utf8);
                captions.insert(lang::Format(lang::Shown(content::kAutosaveWritten), {utf8}));
            }
        }
        return captions;
    }

    // Every text sprite the frame shows: boxed, fitting, and free of Chinese.
    void CheckFrame(const std::string& screen) {
        const std::set<std::string> captions = SlotCaptions();
        for (const QelOffScreenBuffer::ShownText& text : game->buffer.ShownTexts()) {
            ++textsChecked;
            const std::string what = screen + ": \"" + text.utf8 + "\"";
            if (!captions.count(text.utf8)) EXPECT_FALSE(HasCjk(text.utf8)) << what;
            EXPECT_GT(text.boxWidth, 0) << what << " has no box";
            if (!text.Overflows()) continue;
            const auto known = std::find_if(std::begin(kKnownOverflows), std::end(kKnownOverflows),
                                            [&](const KnownOverflow& k) { return k.boxWidth == text.boxWidth; });
            if (known == std::end(kKnownOverflows))
                ADD_FAILURE() << what << " is " << text.width << " px wide in a box of " << text.boxWidth;
            else
                overflowsSeen.insert(known->box);
        }
    }

    // Which of the known overflows the screens looked at showed.
    void ReportOverflows(std::initializer_list<long> expectedBoxes) {
        for (const KnownOverflow& known : kKnownOverflows) {
            const bool expected = std::find(expectedBoxes.begin(), expectedBoxes.end(), known.boxWidth) != expectedBoxes.end();
            EXPECT_EQ(overflowsSeen.count(known.box) == 1, expected) << known.box;
            if (overflowsSeen.count(known.box)) std::printf("qps does not fit %s\n", known.box);
        }
    }

    void Hover(int32_t x, int32_t y, const std::string& screen) {
        mainView->OnMouseMove(0, x, y);
        CheckFrame(screen + " hovering " + std::to_string(x) + "," + std::to_string(y));
    }

    // Each slot of the list's current page hovered in turn.
    void HoverSlots(const ListPanel& list, const std::string& screen) {
        const bool saveList = list.id == kSave || list.id == kLoad;
        for (int32_t k = 0; k < list.perPage; ++k) {
            const int32_t x = saveList ? kSaveSlotX : list.perPage == 1 ? kSlotX[0] : kSlotX[k % 2];
            const int32_t y = saveList ? kSaveSlotY[k] : list.perPage == 1 ? kSlotY[0] : kSlotY[k / 2];
            Hover(x + 8, y + 8, screen + " slot " + std::to_string(k));
        }
    }

    int textsChecked = 0;
    std::set<std::string> overflowsSeen;
};

TEST_F(PseudoLanguageScreens, EveryPanelWithTheHintOfEachCommandAndEntry) {
    REQUIRE_GAME_DIR();
    Start();
    ASSERT_TRUE(RunToTick(3));
    constexpr int32_t kPanels[] = {kTop,      kTalk,      kMagic,      kLearning, kLabour,  kSpecial,  kSystem,
                                   kCooking,  kCookSoup,  kTonic,      kVisits,   kBelongings, kView, kBuy,
                                   kClothShop, kJeweller, kSoupShop,   kReward,   kWardrobe, kSave,   kLoad,
                                   kMusic,    kQuit,      kGiftList,   kGrowth,   kDivination};
    for (int32_t id : kPanels) {
        const std::string screen = "panel " + std::to_string(id);
        mainView->SwitchPanel(id);
        CheckFrame(screen);
        if (const ButtonPanel* panel = FindButtonPanel(id))
            for (const Button& button : panel->buttons) Hover(button.x + 6, button.y + 6, screen);
        if (const ListPanel* list = FindListPanel(id)) {
            for (int32_t page = 0; page < list->pages; ++page) {
                HoverSlots(*list, screen + " page " + std::to_string(page));
                mainView->OnLButtonDown(0, kPageBarLeft + 4, kPageBarBottom - 2);  // the next page
            }
            Hover(kReturnX + 8, kReturnY + 8, screen + " return");
        }
    }
    mainView->SwitchPanel(kTop);
    ASSERT_TRUE(Record().schedule.Add(10));
    mainView->RefreshPlan();
    for (int32_t day = 0; day < 15; ++day)
        Hover(kPlanCellX + kPlanCellW * (day % 5) + 5, kPlanCellY + kPlanCellH * (day / 5) + 5, "plan day");
    Hover(50, 440, "run button");
    Hover(180, 440, "clear button");
    Hover(MainGameView::kHelpButtonX + 4, MainGameView::kHelpButtonY + 4, "help button");
    EXPECT_GT(textsChecked, 500);
    ReportOverflows({});
}

// The dialog box through its own paths: a shop's greeting and offer, the
// save and load lists with a save's and a load's notice.
TEST_F(PseudoLanguageScreens, TheDialogsOfTheShopsThePlanAndTheSaveLists) {
    REQUIRE_GAME_DIR();
    struct Case {
        const char* screen;
        int32_t panel;
        const char* click;  // what brings up the dialog, at tick 4; null: nothing
        bool dialogShown;
    };
    const Case kCases[] = {
        {"cloth shop greeting", kClothShop, nullptr, true},
        {"cloth shop offer", kClothShop, "535 285", true},  // the garment on sale
        {"save list", kSave, nullptr, false},
        {"save notice", kSave, "500 220", true},  // slot 1
        {"load list", kLoad, nullptr, false},
        {"load notice", kLoad, "500 220", true},
    };
    constexpr uint32_t kProbeTick = 12;
    for (const Case& c : kCases) {
        // The run goes on past the probe: a script's end ends the run.
        Start((c.click ? std::string("4 lclick ") + c.click + "\n" : std::string()) + "30 lclick 300 300\n");
        mainView->SwitchPanel(c.panel);
        std::string dialog;
        host->probeTick = kProbeTick;
        host->probe = [&] {
            dialog = mainView->GetShownDialogText();
            CheckFrame(c.screen);
        };
        ASSERT_TRUE(RunToTick(kProbeTick + 1)) << c.screen;
        EXPECT_EQ(!dialog.empty(), c.dialogShown) << c.screen << ": " << dialog;
        EXPECT_FALSE(HasCjk(dialog)) << c.screen << ": " << dialog;
    }
    EXPECT_GT(textsChecked, 50);
    ReportOverflows({115, 128});
}

}  // namespace
