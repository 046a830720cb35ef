// The activity scenes of a running half month: the activity's place in the costume area with its
// actors, the success or failure line in the dialog box, then everything taken away again.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <iterator>
#include <vector>

#include "game/content/ActivityLines.h"
#include "game/content/CalendarEventLines.h"
#include "game/content/VisitLines.h"
#include "game/content/MainScreenLines.h"
#include "game/content/SpeakerNames.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/sim/MainGameView.h"
#include "game/sim/RaisingRules.h"
#include "game/sim/Visits.h"
#include "game/state/DaughterRecord.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

using content::LineKind;
using content::SpeakerOf;

namespace {

constexpr uint32_t kSceneGroup = 1;  // AnimBack.QPG
constexpr uint32_t kActorSet = 0;    // Anim0001.QAS
constexpr long kSceneX = 20, kSceneY = 200, kSceneZ = 40000;
// A success is held for 1000 and a failure for 1000 + 2000 = 3000; the outcome line then takes
// another 1000 while the scene is still up.
constexpr unsigned long kSceneMs = 1000, kFailureMs = 2000, kLineMs = 1000;
constexpr unsigned long kSageLineMs = 3000;  // a left click ends it sooner

// One row serves an inclusive range of kinds. Places left out of the five are null and get no
// actor, so success and failure may list different numbers of them.
struct Scene {
    int32_t firstKind, lastKind;
    const char* background;  // UTF-8 key; null: no scene, only the line
    std::array<const char*, 5> success;
    std::array<const char*, 5> failure;
};

// The ranges cover kinds 0 to 36 without gap or overlap. An empty failure list still shows the
// background, just without actors. The last row has no picture but must stay: without it SceneOf
// would give null for the holiday and PlayActivityScene would return before reaching PlayHoliday.
constexpr Scene kScenes[] = {
    {0, 0, "農耕_底圖", {"農耕_芮綺雲_成功", "農耕_老人"}, {"農耕_老人", "農耕_芮綺雲_失敗"}},
    {1, 1, "廚藝料理_底圖", {"廚藝料理_芮綺雲_成功", "廚藝料理_女人", "廚藝料理_男人"},
     {"廚藝料理_女人", "廚藝料理_男人", "廚藝料理_芮綺雲_失敗"}},
    {2, 2, "幫傭_底圖", {"幫傭_芮綺雲_成功"}, {"幫傭_芮綺雲_失敗"}},
    {3, 3, "針織女紅_底圖", {"針織女紅_芮綺雲_成功"}, {"針織女紅_芮綺雲_失敗"}},
    {4, 4, "表演_底圖", {"表演_芮綺雲_成功", "表演_女人"}, {"表演_芮綺雲_失敗"}},
    {5, 5, "騎射_底圖", {"狩獵_芮綺雲_成功", "狩獵_狐狸_成功"}, {"騎射_芮綺雲_失敗", "狩獵_狐狸_失敗"}},
    {6, 6, "授業_底圖", {"授業_芮綺雲_成功", "授業_男人", "授業_女人"}, {"授業_芮綺雲_失敗"}},
    {7, 7, "政務_底圖", {"政務_芮綺雲_成功"}, {"政務_芮綺雲_失敗"}},
    {8, 8, "針織女紅_底圖", {"針織女紅_芮綺雲_成功"}, {"針織女紅_芮綺雲_失敗"}},
    {9, 9, "廚藝料理_底圖", {"廚藝料理_芮綺雲_成功", "廚藝料理_女人", "廚藝料理_男人"},
     {"廚藝料理_女人", "廚藝料理_男人", "廚藝料理_芮綺雲_失敗"}},
    {10, 12, "文學易理禮教_底圖",
     {"文學易理禮教_芮綺雲_成功", "文學易理禮教_男人", "文學易理禮教_女人一", "文學易理禮教_女人二",
      "文學易理禮教_老人"},
     {"文學易理禮教_芮綺雲_失敗"}},
    {13, 13, "妝扮_底圖", {"妝扮_芮綺雲_成功"}, {"妝扮_芮綺雲_失敗"}},
    {14, 14, "琴藝_底圖", {"琴藝_芮綺雲_成功"}, {"琴藝_芮綺雲_失敗"}},
    {15, 15, "書畫_底圖", {"書畫_芮綺雲_成功"}, {"書畫_芮綺雲_失敗"}},
    {16, 16, "騎射_底圖", {"騎射_芮綺雲_成功", "騎射_靶_中"}, {"騎射_芮綺雲_失敗", "騎射_靶_不中"}},
    {17, 17, "舞蹈_底圖", {"舞蹈_芮綺雲_成功"}, {"舞蹈_芮綺雲_失敗"}},
    {18, 21, "廚藝料理_底圖", {"廚藝料理_芮綺雲_成功", "廚藝料理_女人", "廚藝料理_男人"},
     {"廚藝料理_女人", "廚藝料理_男人", "廚藝料理_芮綺雲_失敗"}},
    {22, 23, "上香齋戒_底圖", {"上香齋戒_芮綺雲", "上香齋戒_女人", "上香齋戒_老人"}, {}},
    {24, 29, "進補_底圖", {"進補_芮綺雲"}, {}},
    {30, 30, "拜訪_底圖", {"拜訪_芮綺雲_成功", "拜訪_嵇鳴琴"}, {"拜訪_芮綺雲", "拜訪_嵇鳴琴_失敗"}},
    {31, 31, "拜訪_底圖", {"拜訪_芮綺雲_成功", "拜訪_顧丹青"}, {"拜訪_芮綺雲", "拜訪_顧丹青_失敗"}},
    {32, 32, "拜訪_底圖", {"拜訪_芮綺雲_成功", "拜訪_葛懸壺"}, {"拜訪_芮綺雲", "拜訪_葛懸壺_失敗"}},
    {33, 33, "拜訪_底圖", {"拜訪_芮綺雲_成功", "拜訪_悟澄"}, {"拜訪_芮綺雲", "拜訪_悟澄_失敗"}},
    {34, 34, "拜訪_底圖", {"拜訪_芮綺雲_成功", "拜訪_狐仙"}, {"拜訪_芮綺雲", "拜訪_狐仙_失敗"}},
    {35, 35, "拜訪_底圖", {"拜訪_芮綺雲_成功", "拜訪_費觀星"}, {"拜訪_芮綺雲", "拜訪_費觀星_失敗"}},
    {36, 36, nullptr, {}, {}},
};

constexpr int32_t kTemple = 22, kHoliday = 36;
// The animation of each way the blocks fall, in the order the rules draw them.
constexpr const char* kBlockAnims[3] = {"筊杯_聖杯", "筊杯_笑杯", "筊杯_蓋杯"};


// Takes the first row whose range holds the kind: 20 falls in 18 to 21, while -1 or 37 match
// nothing and give null.
const Scene* SceneOf(int32_t kind) {
    for (const Scene& s : kScenes)
        if (kind >= s.firstKind && kind <= s.lastKind) return &s;
    return nullptr;
}

}  // namespace

// Builds the scene, holds it, shows the line, clears up, and then starts the follow-ups. paid only
// chooses the sound played with the line.
void MainGameView::PlayActivityScene(int32_t kind, bool success, bool paid) {
    const Scene* scene = SceneOf(kind);
    const content::Text* line = content::ActivityLine(kind, success);
    // Activities that cannot fail show nothing when their cost could not be paid.
    if (!scene || (!success && !line)) return;
    if (kind == kHoliday) {
        PlayHoliday();
        return;
    }

    QelGuider backPic, backSprite;
    std::array<QelGuider, 5> actors{};
    if (scene->background) {
        backSprite = CreateGameSprite(kSceneGroup, qel::platform::Big5(scene->background), kSceneX, kSceneY, kSceneZ,
                                      &backPic);
        const auto& keys = success ? scene->success : scene->failure;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i]) actors[i] = CreateGameAnim(kActorSet, qel::platform::Big5(keys[i]));
        animating = 1;
        for (QelGuider& a : actors)
            if (a.IsValid()) integration->ActiveAnim(a);
        PlayEffect(success ? SoundEffect::Success : SoundEffect::Failure);
        Redraw();
        integration->WaitTime(kSceneMs);
        if (!success) integration->WaitTime(kFailureMs);
    }
    // A failed visit does not reach the sage: kind 30 with success false takes the second branch
    // and shows the ordinary outcome line, if there is one.
    const int32_t sage = visits::SageOfVisit(kind);
    if (sage >= 0 && success) {
        // A received visit is told by the sage himself instead of her line.
        VisitExchange(sage);
    } else if (line) {
        ShowDialog(true, false, lang::Shown(*line), SpeakerOf(LineKind::ActivityOutcome));
        PlayEffect(paid ? SoundEffect::Coins : SoundEffect::PageTurn);
        Redraw();
        integration->WaitTime(kLineMs);
        ShowDialog(false, false, "");
    }
    // The scene stays up through the line or the whole visit. The sprite is removed before the
    // picture it was made with; the checks matter because a row without a background sets neither.
    for (QelGuider& a : actors)
        if (a.IsValid()) integration->DestroyAnim(a);
    if (backSprite.IsValid()) pQOSB->RemoveSprite(backSprite);
    if (backPic.IsValid()) pQOSB->RemovePic(backPic);
    animating = 0;
    Redraw();
    // Has to follow the clean-up, because ThrowBlocks puts its own background at the same x and y
    // and sets animating itself.
    if (kind == kTemple && success) ThrowBlocks();
    if (success) ShowLessonAnnouncements(kind);
}

// sage indexes kSages and kSageLines directly, so the caller must rule out negative values.
// OfferGift decides between an exchange of gifts and a greeting with a question for advice; both
// ways meet in the clean-up at the end.
void MainGameView::VisitExchange(int32_t sage) {
    DaughterRecord& d = integration->daughter;
    const visits::Sage& who = visits::kSages[sage];
    const content::SageLines& says = content::kSageLines[sage];
    // Read before the first SwitchPanel, because the visit passes through two other panels and
    // must end on the one it started from.
    const int32_t returnPanel = currentPanel;

    // The keepsake to bring: asked until she picks one she has or goes without (the return button).
    ShowDialog(true, false, lang::Shown(visits::kGiftQuestion), SpeakerOf(LineKind::GiftQuestion));
    SwitchPanel(main_menu::kGiftList);
    Redraw();
    const main_menu::ListPanel* list = main_menu::FindListPanel(main_menu::kGiftList);
    // Stays kNone when she goes without a gift or the input ends; OfferGift is called with it all
    // the same.
    int32_t keepsake = state_rules::kNone;
    for (;;) {
        // Slots come first and the return button last, so the index slots.size() means return:
        // with six slots, 0 to 5 are keepsakes and 6 leaves. Taking each slot by reference makes
        // the pointers reach the real sprites, not copies.
        std::vector<QelGuider*> choices;
        for (ListSlot& slot : slots) choices.push_back(&slot.icon.sprite);
        choices.push_back(&returnButton.sprite);
        const int32_t choice = integration->GetSelect(choices.data(), static_cast<uint32_t>(choices.size()), 0);
        if (choice < 0) break;  // the input has ended
        if (choice == static_cast<int32_t>(slots.size())) {
            Press(returnButton, returnDown);
            break;
        }
        ListSlot& slot = slots[static_cast<size_t>(choice)];
        // A refused click only sounds and asks again. A negative entry must be caught here, since
        // the cast to size_t below would turn -1 into a huge index.
        if (slot.greyed || !list || slot.entry < 0) {
            PlayEffect(SoundEffect::DisabledClick);
            continue;
        }
        Press(slot.icon, slot.downPic);
        keepsake = list->entries[static_cast<size_t>(slot.entry)].item;
        break;
    }
    SwitchPanel(main_menu::kRunning);
    Shown portrait;
    Place(portrait, main_menu::kMenuGroup, qel::platform::Big5(who.name), main_menu::kBesideDialogX,
          main_menu::kBesideDialogY, main_menu::kBesideDialogZ);

    const std::string visit = "visit " + std::to_string(sage) + " ";
    if (d.OfferGift(keepsake)) {
        qel::platform::Trace(visit + "gift " + std::to_string(keepsake) + " exchanged");
        ShowTimedLine(lang::Shown(says.delight), kSageLineMs, true, SpeakerOf(LineKind::SageExchange, sage));
        ShowTimedLine(lang::Shown(says.returnGift), kSageLineMs, true, SpeakerOf(LineKind::SageExchange, sage));
    } else {
        qel::platform::Trace(visit + "gift " + std::to_string(keepsake) + " kept");
        ShowTimedLine(lang::Shown(says.greeting), kSageLineMs, true, SpeakerOf(LineKind::SageGreeting, sage));
        // The answer goes to SubjectLesson as it comes. If that gives kNone, AskAdvice is not
        // called and the visit ends without an answer line.
        const int32_t answer = ShowChoice(visits::AdviceQuestion(sage), qel::platform::Big5("確定"),
                                          qel::platform::Big5("取消"), SpeakerOf(LineKind::AdviceQuestion, sage));
        const int32_t lesson = visits::SubjectLesson(sage, answer);
        if (lesson != state_rules::kNone) {
            const bool agreed = d.AskAdvice(lesson);
            qel::platform::Trace(visit + "advice " + std::to_string(lesson) + (agreed ? " given" : " refused"));
            ShowTimedLine(lang::Shown(agreed ? content::kAdviceAgreed : content::kAdviceDeclined), kSageLineMs, true,
                          SpeakerOf(LineKind::AdviceAnswer, sage));
        }
    }
    ShowDialog(false, false, "");
    Clear(portrait);
    SwitchPanel(returnPanel);
    RefreshStatus();
    Redraw();
}

void MainGameView::ShowLessonAnnouncements(int32_t kind) {
    // Taking an announcement also hands out its reward (clothes, recipes, a keepsake, an insight).
    std::vector<content::SpokenLine> lines;
    // TakeAnnouncement returns false for one that is not pending, so it adds no line. The rewards
    // are handed out before the first line appears.
    for (int32_t index : raising_rules::LessonAnnouncements(kind)) {
        if (raising_rules::TakeAnnouncement(integration->daughter, index))
            lines.push_back({lang::Shown(content::kAnnouncementLines[index]), SpeakerOf(LineKind::Announcement)});
    }
    ShowLinesUntilClick(lines);
}

// Throws once without asking, then again as long as the first button is chosen. Each repeat calls
// the rule anew, with its own cost and luck.
void MainGameView::ThrowBlocks() {
    DaughterRecord& d = integration->daughter;
    QelGuider backPic;
    QelGuider back = CreateGameSprite(kSceneGroup, qel::platform::Big5("筊杯_底圖"), kSceneX, kSceneY, kSceneZ - 1, &backPic);
    const int32_t returnPanel = currentPanel;
    for (;;) {
        // The record has changed when this returns, before anything is seen. The result picks the
        // animation by position, so kBlockAnims must keep the rules' order: 1 gives 筊杯_笑杯 and luck
        // +1.
        const int32_t block = raising_rules::ThrowDivinationBlocks(d);
        QelGuider anim = CreateGameAnim(kActorSet, qel::platform::Big5(kBlockAnims[block]));
        animating = 1;
        PlayEffect(SoundEffect::Divination);
        if (anim.IsValid()) {
            integration->ActiveAnim(anim);
            integration->WaitAnim(anim);
        }
        RefreshStatus();
        ShowDialog(true, false, lang::Shown(content::kThrowAgainQuestion), SpeakerOf(LineKind::ThrowAgainQuestion));
        SwitchPanel(main_menu::kDivination);
        Redraw();
        std::vector<QelGuider*> choices;
        // Collected after SwitchPanel so that the indices follow the kDivination table: 0 is 繼續, 1
        // is 離開.
        for (PanelButton& b : buttons) choices.push_back(&b.shown.sprite);
        const int32_t choice = integration->GetSelect(choices.data(), static_cast<uint32_t>(choices.size()), 0);
        if (choice >= 0 && choice < static_cast<int32_t>(buttons.size()))
            Press(buttons[static_cast<size_t>(choice)].shown, buttons[static_cast<size_t>(choice)].downPic);
        ShowDialog(false, false, "");
        if (anim.IsValid()) integration->DestroyAnim(anim);
        animating = 0;
        // Anything but the first button ends the loop, a negative choice included, so an ended
        // input cannot go on throwing and paying.
        if (choice != 0) break;
    }
    SwitchPanel(returnPanel);
    if (back.IsValid()) pQOSB->RemoveSprite(back);
    if (backPic.IsValid()) pQOSB->RemovePic(backPic);
    Redraw();
}

void MainGameView::PlayHoliday() {
    DaughterRecord& d = integration->daughter;
    // Moves a value outside 0 to 2 to the nearer end, 5 to 2 for example, because it is used as an
    // index into the lines.
    const int32_t guardian = std::clamp(d.attributes.guardian, 0, 2);
    ShowLinesUntilClick({{lang::Shown(content::kHolidayGuardianLines[guardian]), SpeakerOf(LineKind::HolidayGuardian)}});
    const std::string request = lang::Format(lang::Shown(content::kPocketMoneyRequest), {std::to_string(d.pocketMoney)});
    const bool agreed =
        ShowChoice(request, qel::platform::Big5("答應"), qel::platform::Big5("拒絕"), SpeakerOf(LineKind::PocketMoney)) == 0;
    const bool paid = raising_rules::SettlePocketMoney(d, agreed);
    // agreed is looked at only when paid is false, which separates a guardian who agrees but does
    // not pay (kPocketMoneyShort) from one who refuses.
    const content::Text& answer = paid ? content::kPocketMoneyThanks : agreed ? content::kPocketMoneyShort : content::kPocketMoneyRefused;
    ShowLinesUntilClick({{lang::Shown(answer), SpeakerOf(LineKind::PocketMoney)}}, paid ? SoundEffect::Coins : SoundEffect::PageTurn);
    // The lines come from scratch[0] and scratch[1], so both must be filled when MeetPrince
    // returns true and must not be overwritten before they are shown.
    if (d.MeetPrince()) {
        // The crown prince stands beside the dialog box while he and she speak.
        Shown prince;
        Place(prince, main_menu::kMenuGroup, qel::platform::Big5("蕭景曜"), main_menu::kBesideDialogX, main_menu::kBesideDialogY,
              main_menu::kBesideDialogZ);
        ShowLinesUntilClick({{d.scratch[0], SpeakerOf(LineKind::PrinceLine)}, {d.scratch[1], SpeakerOf(LineKind::PrinceReply)}});
        Clear(prince);
        Redraw();
    }
    ShowLinesUntilClick({{lang::Shown(content::kHolidayReturn), SpeakerOf(LineKind::HolidayReturn)}});
    RefreshStatus();
    RefreshPortrait();
}
