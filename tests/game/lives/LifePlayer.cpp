#include "LifePlayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "support/GameHarness.h"

#include "game/content/ActivityLines.h"
#include "game/content/CalendarEventLines.h"
#include "game/minigames/BellRingingView.h"
#include "game/minigames/DanceView.h"
#include "game/shell/Language.h"
#include "game/shell/ViewIds.h"
#include "game/shell/Language.h"
#include "game/sim/Conversations.h"
#include "game/sim/GameFlowControl.h"
#include "game/sim/MainGameView.h"
#include "game/sim/MainMenuTables.h"
#include "game/sim/RaisingRules.h"
#include "game/sim/Shops.h"
#include "game/sim/Visits.h"
#include "game/state/Conditions.h"
#include "qel/app/QafMessages.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TextCodec.h"

namespace life_player {
namespace {

using namespace main_menu;
using qel::platform::HostMessage;
using qel::platform::Utf8ToBig5;

constexpr int32_t kNone = state_rules::kNone;
constexpr uint32_t kClickGap = 4;     // a pressed button holds the input for 3 ticks
constexpr uint32_t kTickLimit = 400000;  // far more than a whole life takes
constexpr uint32_t kFarewellTicks = 100;  // watched of the farewell before the life counts as over

// ---------------------------------------------------------------- the strategies

// Targets are aimed a little above the ending's bound: a holiday costs every attribute a point
// after the last check of the plan.
const std::vector<Strategy> kStrategies = {
    {"emperor", 0, 2, {940, 940, 940, 940, 940, 940}, {999, 999, 999, 999, 999, 999},
     {true, true, true, true, true, true}, 5, 3},
    {"empress", 1, 2, {840, 840, 840, 840, 840, 840}, {999, 999, 999, 999, 999, 999},
     {true, true, true, true, true, false}, 5, 1},
    {"favourite", 2, 2, {640, 640, 640, 640, 640, 640}, {999, 999, 999, 999, 999, 999},
     {true, true, true, true, true, true}, 4, 1},
    {"immortal", 3, 2, {840, 540, 540, 540, 540, 540}, {999, 999, 999, 999, 999, 999},
     {false, false, true, true, false, false}, 1, 0},
    {"demon", 4, 2, {540, 540, 540, 540, 540, 840}, {999, 999, 999, 999, 999, 999},
     {false, false, true, false, true, false}, 1, 0},
    {"nun", 5, 2, {440, 440, 440, 440, 440, 440}, {999, 999, 999, 999, 999, 999},
     {false, false, false, false, false, false}, 1, 0},
    {"cold palace", 6, 2, {300, 0, 0, 0, 0, 0}, {360, 360, 360, 360, 360, 150},
     {false, false, false, false, false, false}, 1, 0},
    {"courtesan", 7, 2, {0, 0, 0, 0, 0, 520}, {250, 250, 999, 999, 999, 999},
     {false, false, false, false, false, false}, 1, 0},
};

// The lesson whose lifetime count past 40 makes keepsake i (she brings it to sage i).
constexpr int32_t kKeepsakeLesson[6] = {14, 15, 17, 10, 16, 13};
constexpr int32_t kTonicOfTenHerbs = 28;  // 十全大補湯: the most stamina for one day

// The mean outcome factor of an activity for a success score (r = rand() % 10 against the bands).
double MeanOutcome(int32_t score) {
    double sum = 0;
    for (int32_t r = 0; r < raising_rules::kOutcomeDraw; ++r) {
        const int32_t o = raising_rules::OutcomeOf(score, r);
        sum += o == raising_rules::kDisaster ? -1.0 : o;
    }
    return sum / raising_rules::kOutcomeDraw;
}

// Clothes that add 5 to the score of an activity.
int32_t ClothesBonus(int32_t clothes, int32_t kind) {
    if (clothes == 0 && (kind == 5 || kind == 16)) return 5;
    if (clothes == 6 && (kind == 4 || kind == 17)) return 5;
    return 0;
}

// Whether the crown prince may be met at a holiday of this half month (clothes 7 worn).
bool PrinceWindowOpen(const DaughterRecord& d) {
    if (d.metPrinceThisYear) return false;
    for (const raising_rules::PrinceWindow& w : raising_rules::kPrinceWindows) {
        if (w.age != d.calendar.age) continue;
        const uint16_t months = d.belongings.giftOwned[raising_rules::kPrinceGift] ? w.monthsWithGift : w.monthsWithout;
        return (months >> d.calendar.month) & 1u;
    }
    return false;
}

// ---------------------------------------------------------------- the host

// A headless host whose clicks come from the player: once in every tick, at the first request
// for a message after the timer message, the player looks at the game and may queue a click,
// which is delivered before the next timer message.
class PlayerHost : public qel::platform::HeadlessHost {
public:
    PlayerHost() : HeadlessHost({}, kTickLimit) {}

    HostMessage WaitMessage() override {
        if (afterTimer_ && onTick) {
            afterTimer_ = false;
            onTick();
            if (finished) throw qel::platform::HostQuit(0);  // unwinds the waits of the ending's pages
        }
        if (!queued_.empty()) {
            const HostMessage m = queued_.front();
            queued_.pop_front();
            return m;
        }
        const HostMessage m = HeadlessHost::WaitMessage();
        afterTimer_ = m.message == WM_TIMER;
        return m;
    }
    bool PollMessage(HostMessage& out) override {
        if (!queued_.empty()) {
            out = queued_.front();
            queued_.pop_front();
            return true;
        }
        return HeadlessHost::PollMessage(out);
    }

    // Frames are kept only when shots are wanted: a whole life presents some 100 000 of them.
    void PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes,
                      const qel::platform::FrameArea* areas, size_t count) override {
        if (keepFrames) HeadlessHost::PresentAreas(pixels, width, height, pitchBytes, areas, count);
    }

    void Click(int32_t x, int32_t y, bool right = false) {
        queued_.push_back(HostMessage{WM_MOUSEMOVE, 0, x, y});
        queued_.push_back(HostMessage{right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, x, y});
        queued_.push_back(HostMessage{right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, x, y});
        mouseMessages += 3;
    }
    // A key pressed and let go, as a window sends it (a first press, no repeat).
    void Key(uint32_t code) {
        queued_.push_back(HostMessage{WM_KEYDOWN, code, 1, 0});
        queued_.push_back(HostMessage{WM_KEYUP, code, 1, static_cast<int32_t>(0xC0000000u)});
        ++(code >= VK_GAMEPAD_A && code <= VK_GAMEPAD_VIEW ? padPresses : keyPresses);
    }

    std::function<void()> onTick;
    bool finished = false;  // set by the player once the life has reached its ending
    bool keepFrames = false;
    int32_t mouseMessages = 0, keyPresses = 0, padPresses = 0;

private:
    std::deque<HostMessage> queued_;
    bool afterTimer_ = false;
};

// ---------------------------------------------------------------- what the player does

enum class Act { None, Magic, Talk, Buy, Wear, Give, Plan, Run };
struct Action {
    Act act = Act::None;
    int32_t a = 0;  // magic or talk kind, goods, clothes, jewel, activity
    int32_t b = 0;  // the good's index
    bool operator<(const Action& o) const { return std::tie(act, a, b) < std::tie(o.act, o.a, o.b); }
};

// Where an action is clicked: its panel, the page of a list and the point.
struct Target {
    int32_t panel = kNoPanel;
    int32_t page = 0;
    int32_t x = 0, y = 0;
    int32_t slot = 0;    // the slot on its page, for a list entry
    std::string focus;   // the main screen's name for the item under the point ("button 3", "slot 1")
};

// What a key stands for, whichever keyboard or pad key gives it.
enum class Press { Up, Down, Left, Right, Choose, Back };

// The key code of a press in a mode; the dance's two buttons are the pad's shoulders.
uint32_t CodeOf(Press p, InputMode mode, bool shoulders = false) {
    const bool pad = mode == InputMode::Pad;
    switch (p) {
    case Press::Up: return pad ? VK_GAMEPAD_DPAD_UP : VK_UP;
    case Press::Down: return pad ? VK_GAMEPAD_DPAD_DOWN : VK_DOWN;
    case Press::Left: return pad ? (shoulders ? VK_GAMEPAD_LEFT_SHOULDER : VK_GAMEPAD_DPAD_LEFT) : VK_LEFT;
    case Press::Right: return pad ? (shoulders ? VK_GAMEPAD_RIGHT_SHOULDER : VK_GAMEPAD_DPAD_RIGHT) : VK_RIGHT;
    case Press::Choose: return pad ? VK_GAMEPAD_A : VK_RETURN;
    case Press::Back: return pad ? VK_GAMEPAD_B : VK_ESCAPE;
    }
    return 0;
}
constexpr Press kArrows[4] = {Press::Down, Press::Right, Press::Up, Press::Left};

constexpr int32_t kButtonPanels[] = {kTop,     kTalk,       kMagic,   kLearning, kCooking, kLabour,  kSpecial,
                                     kVisits,  kBelongings, kBuy,     kSystem,   kMusic,   kQuit};
constexpr int32_t kAnswerPointX[2] = {94, 234};
constexpr int32_t kAnswerPointY = 335;
constexpr int32_t kDialogPointX = 170, kDialogPointY = 260;
constexpr int32_t kMenuPointX = 540, kMenuPointY = 300;
constexpr int32_t kRunPointX = 70, kRunPointY = 446;
constexpr int32_t kReturnPointX = 570, kReturnPointY = 439;

// The centre of button k of a panel and of list slot k.
void ButtonPoint(const Button& b, int32_t& x, int32_t& y) { x = b.x + 34, y = b.y + 16; }
void SlotPoint(const ListPanel& list, int32_t k, int32_t& x, int32_t& y) {
    x = (list.perPage == 1 ? kSlotX[0] : kSlotX[k % 2]) + 20;
    y = (list.perPage == 1 ? kSlotY[0] : kSlotY[k / 2]) + 20;
}

bool ListTarget(int32_t panel, int32_t type, int32_t item, Target& t) {
    const ListPanel* list = FindListPanel(panel);
    if (!list) return false;
    for (size_t i = 0; i < list->entries.size(); ++i) {
        if (list->entries[i].type != type || list->entries[i].item != item) continue;
        t.panel = panel;
        t.page = static_cast<int32_t>(i) / list->perPage;
        t.slot = static_cast<int32_t>(i) % list->perPage;
        t.focus = "slot " + std::to_string(t.slot);
        SlotPoint(*list, t.slot, t.x, t.y);
        return true;
    }
    return false;
}

bool ButtonTarget(int32_t panel, int32_t index, Target& t) {
    const ButtonPanel* p = FindButtonPanel(panel);
    if (!p || index < 0 || index >= static_cast<int32_t>(p->buttons.size())) return false;
    t.panel = panel;
    t.focus = "button " + std::to_string(index);
    ButtonPoint(p->buttons[static_cast<size_t>(index)], t.x, t.y);
    return true;
}

bool TargetOf(const Action& a, Target& t) {
    switch (a.act) {
    case Act::Magic: return ButtonTarget(kMagic, a.a, t);
    case Act::Talk: return ButtonTarget(kTalk, a.a, t);
    case Act::Wear: return ListTarget(kWardrobe, kClothes, a.a, t);
    case Act::Give: return ListTarget(kReward, kJewel, a.a, t);
    case Act::Buy: {
        constexpr int32_t kShops[3] = {kJeweller, kClothShop, kSoupShop};
        constexpr int32_t kTypes[3] = {kJewel, kClothes, kSoup};
        return ListTarget(kShops[a.a], kTypes[a.a], a.b, t);
    }
    case Act::Plan: {
        const int32_t kind = a.a;
        if (kind >= raising_rules::kFirstTonic && kind < raising_rules::kFirstVisit) {
            for (int32_t soup = 0; soup < 6; ++soup)
                if (TonicActivity(soup) == kind) return ListTarget(kTonic, kSoup, soup, t);
            return false;
        }
        for (int32_t panel : kButtonPanels) {
            const ButtonPanel* p = FindButtonPanel(panel);
            for (size_t k = 0; p && k < p->buttons.size(); ++k)
                if (p->buttons[k].target == kAction && PlannedActivity(panel, static_cast<int32_t>(k)) == kind)
                    return ButtonTarget(panel, static_cast<int32_t>(k), t);
        }
        return false;
    }
    default: return false;
    }
}

// The panels from the top panel to `panel` through the panel buttons (empty when unreachable).
std::vector<std::pair<int32_t, int32_t>> PathTo(int32_t panel) {
    // (panel, index of the button on it that leads one step on)
    std::vector<std::pair<int32_t, int32_t>> path;
    std::function<bool(int32_t, int32_t)> search = [&](int32_t from, int32_t depth) {
        if (from == panel) return true;
        if (depth > 4) return false;
        const ButtonPanel* p = FindButtonPanel(from);
        for (size_t k = 0; p && k < p->buttons.size(); ++k) {
            const int32_t to = p->buttons[k].target;
            if (to == kAction || to == from) continue;
            path.emplace_back(from, static_cast<int32_t>(k));
            if (search(to, depth + 1)) return true;
            path.pop_back();
        }
        return false;
    };
    if (!search(kTop, 0)) path.clear();
    return path;
}

class Player {
public:
    Player(const Strategy& strategy, test_support::GameObjects& game, PlayerHost& host, MainGameView& view,
           LifeResult& result, std::string shotDir, InputMode mode)
        : s_(strategy), game_(game), host_(host), view_(view), result_(result), shotDir_(std::move(shotDir)), mode_(mode) {}

    void OnTick();
    bool Done() const { return done_; }
    // Where the player stands: the date, the view, the panel, a wait and the dialog's text.
    std::string Describe() {
        const DaughterRecord& d = Record();
        auto* flow = dynamic_cast<GameFlowControl*>(game_.integration.GetGameFlowControlPtr());
        return std::to_string(d.calendar.year) + "/" + std::to_string(d.calendar.month) + "/" +
               std::to_string(d.calendar.day) + ", view " + std::to_string(game_.integration.GetCurrentStatus()) +
               ", panel " + std::to_string(view_.GetCurrentPanel()) + (game_.integration.IsWaiting() ? ", waiting" : "") +
               (flow && flow->IsRunning() ? ", running" : "") + ", dialog \"" +
               qel::platform::Big5ToUtf8(static_cast<const char*>(view_.GetDialogText())) + "\"";
    }

private:
    DaughterRecord& Record() { return game_.integration.daughter; }
    void Click(int32_t x, int32_t y, bool right = false) {
        if (mode_ != InputMode::Mouse) {
            Fail("a click was asked for in a life without the mouse at " + Describe());
            return;
        }
        host_.Click(x, y, right);
        nextTick_ = host_.CurrentTick() + kClickGap;
    }
    bool ByKeys() const { return mode_ != InputMode::Mouse; }
    void Fail(const std::string& why) {
        if (result_.failure.empty()) result_.failure = why;
        done_ = true;
    }
    // Keys pressed together in this tick; a Choose or Back holds the input as a click does.
    void PressKeys(std::initializer_list<Press> presses, bool shoulders = false) {
        bool button = false;
        for (Press p : presses) {
            host_.Key(CodeOf(p, mode_, shoulders));
            button |= p == Press::Choose || p == Press::Back;
        }
        nextTick_ = host_.CurrentTick() + (button ? kClickGap : 1);
    }
    // The main screen by keys: one arrow toward the nearest item whose focus name meets `goal`,
    // or the choose key once the focus is on one; false when no item that meets it can be reached.
    bool Reach(const std::function<bool(const std::string&)>& goal, Press press = Press::Choose);
    bool ReachName(const std::string& name) {
        return Reach([&](const std::string& f) { return f == name; });
    }
    // The point's item chosen: a click, or the focus walked there and Enter.
    void Choose(const Target& t) {
        if (!ByKeys()) {
            Click(t.x, t.y);
            return;
        }
        if (!ReachName(t.focus)) Fail("no arrow reaches " + t.focus + " at " + Describe());
    }
    // Back to the top panel: the right click in the menu, or Escape with the focus off the plan
    // (over the plan it takes the last entry back).
    void BackToTop() {
        if (!ByKeys()) {
            Click(kMenuPointX, kMenuPointY, true);
            return;
        }
        const bool reached = Reach(
            [](const std::string& f) {
                return !f.empty() && f.rfind("plan", 0) != 0 && f != "run" && f != "clear";
            },
            Press::Back);
        if (!reached) Fail("no arrow leaves the plan at " + Describe());
    }
    void NoteArrow();
    void Shot(const std::string& name);

    void OnMainScreen();
    void OnModal();
    void OnBell(BellRingingView& bell);
    void OnDance(DanceView& dance);
    int32_t AnswerFor(const QelString& text);
    void ChooseKeepsake();

    void Plan();
    Action NextAction();
    int32_t ChooseActivity();
    void Carry(const Action& a);

    const Strategy& s_;
    test_support::GameObjects& game_;
    PlayerHost& host_;
    MainGameView& view_;
    LifeResult& result_;
    std::string shotDir_;
    bool done_ = false;

    uint32_t nextTick_ = 0;
    std::string dialog_;     // the dialog text last seen, and when it appeared
    uint32_t dialogSince_ = 0;
    uint32_t lastStatus_ = 0;

    int32_t signSeen_ = -1;  // the sign (by its count) last seen and when, and the one answered
    uint32_t signSince_ = 0;
    int32_t signAnswered_ = -1;
    uint32_t statusSince_ = 0;

    int32_t halfMonth_ = -1;
    std::set<Action> blocked_;  // actions that changed nothing this half month
    std::optional<Action> pending_;
    std::string before_;
    std::set<std::string> shotsTaken_;

    InputMode mode_;
    // The focus's moves seen on the main screen: (panel, page, focus, arrow) to the focus after it.
    using Step = std::tuple<int32_t, int32_t, std::string, int32_t>;
    std::map<Step, std::string> moves_;
    std::optional<Step> arrowPressed_;  // the last arrow pressed there, its move not yet seen
};

void Player::NoteArrow() {
    if (!arrowPressed_) return;
    const auto& [panel, page, from, arrow] = *arrowPressed_;
    if (panel == view_.GetCurrentPanel() && page == view_.GetPage()) moves_[*arrowPressed_] = view_.FocusName();
    arrowPressed_.reset();
}

bool Player::Reach(const std::function<bool(const std::string&)>& goal, Press press) {
    const int32_t panel = view_.GetCurrentPanel(), page = view_.GetPage();
    const std::string start = view_.FocusName();
    if (goal(start)) {
        PressKeys({press});
        return true;
    }
    // A breadth-first walk over the moves seen: the first arrow of the shortest way to the goal,
    // else of the shortest way to a move not yet tried (tried then, to learn where it leads).
    std::deque<std::pair<std::string, int32_t>> queue{{start, -1}};
    std::set<std::string> seen{start};
    int32_t untried = -1;
    while (!queue.empty()) {
        const auto [name, first] = queue.front();
        queue.pop_front();
        for (int32_t arrow = 0; arrow < 4; ++arrow) {
            const int32_t way = first < 0 ? arrow : first;
            const auto found = moves_.find(Step{panel, page, name, arrow});
            if (found == moves_.end()) {
                if (untried < 0) untried = way;
                continue;
            }
            if (goal(found->second)) {
                untried = way;
                queue.clear();
                break;
            }
            if (seen.insert(found->second).second) queue.emplace_back(found->second, way);
        }
    }
    if (untried < 0) return false;
    arrowPressed_ = Step{panel, page, start, untried};
    PressKeys({kArrows[untried]});
    return true;
}

void Player::Shot(const std::string& name) {
    if (shotDir_.empty() || !shotsTaken_.insert(name).second) return;
    int w = 0, h = 0;
    const uint16_t* frame = host_.LastFrame(w, h);
    if (!frame) return;
    const std::string path = shotDir_ + "/life_" + std::to_string(s_.ending) + "_" + name + ".png";
    std::string error;
    if (!qel::platform::WritePng(path, qel::platform::Rgba555(frame, w, h, w * 2), &error))
        std::fprintf(stderr, "life player: shot %s: %s\n", path.c_str(), error.c_str());
}

void Player::OnTick() {
    if (done_) return;
    GameIntegration& inte = game_.integration;
    const uint32_t status = inte.GetCurrentStatus();
    const uint32_t tick = host_.CurrentTick();
    if (status != lastStatus_) {
        if ((lastStatus_ == kBellRingingViewId || lastStatus_ == kDanceViewId) && status == kMainGameViewId)
            ++(Record().miniGameResult ? result_.promotionsPassed : result_.promotionsFailed);
        lastStatus_ = status;
        statusSince_ = tick;
        signSeen_ = signAnswered_ = -1;
    }
    if (status == kEndingViewId) {
        // The farewell has begun: the life is over once its first page is on the screen.
        if (tick >= statusSince_ + kFarewellTicks) {
            Shot("ending");
            done_ = true;
        }
        return;
    }
    if (status == kBellRingingViewId) {
        if (auto* bell = dynamic_cast<BellRingingView*>(inte.FindView(kBellRingingViewId))) OnBell(*bell);
        return;
    }
    if (status == kDanceViewId) {
        if (auto* dance = dynamic_cast<DanceView*>(inte.FindView(kDanceViewId))) OnDance(*dance);
        return;
    }
    if (status != kMainGameViewId || tick < nextTick_) return;
    OnMainScreen();
}

// ---------------------------------------------------------------- the promotion games

void Player::OnBell(BellRingingView& bell) {
    const uint32_t tick = host_.CurrentTick();
    if (tick < nextTick_) return;
    if (bell.GetState() != BellRingingView::kPlaying) {
        // The prompt to begin (or anything shown once time is up) takes a click, or Enter.
        if (tick >= statusSince_ + kReactionTicks) {
            if (ByKeys()) PressKeys({Press::Choose});
            else Click(320, 240);
        }
        return;
    }
    if (bell.GetSignsShown() == 5) Shot("bell");
    if (!bell.IsNoteVisible() || bell.IsStruck()) return;
    if (bell.GetSignsShown() != signSeen_) {
        signSeen_ = bell.GetSignsShown();
        signSince_ = tick;
    }
    if (tick < signSince_ + kReactionTicks || signAnswered_ == signSeen_) return;
    signAnswered_ = signSeen_;
    if (!ByKeys()) {
        Click(BellRingingView::NoteX(bell.GetNoteColumn()) + 10, BellRingingView::NoteY(bell.GetNoteRow()) + 10);
        return;
    }
    // The arrows walk the cursor onto the bell (the first only shows it), Enter strikes it.
    const BoardCursor& cursor = bell.GetCursor();
    if (!cursor.IsShown()) host_.Key(CodeOf(Press::Down, mode_));
    for (int32_t c = cursor.GetColumn(); c != bell.GetNoteColumn(); c += c < bell.GetNoteColumn() ? 1 : -1)
        host_.Key(CodeOf(c < bell.GetNoteColumn() ? Press::Right : Press::Left, mode_));
    for (int32_t r = cursor.GetRow(); r != bell.GetNoteRow(); r += r < bell.GetNoteRow() ? 1 : -1)
        host_.Key(CodeOf(r < bell.GetNoteRow() ? Press::Down : Press::Up, mode_));
    PressKeys({Press::Choose});
}

void Player::OnDance(DanceView& dance) {
    const uint32_t tick = host_.CurrentTick();
    if (tick < nextTick_) return;
    if (dance.GetState() != DanceView::kPlaying) {
        if (tick >= statusSince_ + kReactionTicks) {
            if (ByKeys()) PressKeys({Press::Choose});
            else Click(320, 240);
        }
        return;
    }
    const int32_t shown = dance.GetRound().signsShown;
    if (shown == 5) Shot("dance");
    int32_t side = -1;
    for (int32_t k : {DanceView::kLeft, DanceView::kRight})
        if (dance.IsSignVisible(k) && dance.IsSignRunning(k)) side = k;
    if (side < 0) return;  // no sign, or one shown still while she stumbles
    if (shown != signSeen_) {
        signSeen_ = shown;
        signSince_ = tick;
    }
    if (tick < signSince_ + kReactionTicks || signAnswered_ == signSeen_) return;
    signAnswered_ = signSeen_;
    if (ByKeys()) host_.Key(CodeOf(side == DanceView::kRight ? Press::Right : Press::Left, mode_, true));
    else host_.Click(320, 240, side == DanceView::kRight);
    nextTick_ = tick + 1;
}

// ---------------------------------------------------------------- the main screen

void Player::OnMainScreen() {
    GameIntegration& inte = game_.integration;
    if (inte.IsWaiting()) {
        OnModal();
        return;
    }
    dialog_.clear();
    NoteArrow();
    auto* flow = dynamic_cast<GameFlowControl*>(inte.GetGameFlowControlPtr());
    if ((flow && flow->IsRunning()) || !view_.IsInputEnabled() || view_.linesPending || view_.promotionPending ||
        view_.festivalPending)
        return;
    Plan();
}

void Player::OnModal() {
    const uint32_t tick = host_.CurrentTick();
    const std::string text = static_cast<const char*>(view_.GetDialogText());
    if (text != dialog_) {
        dialog_ = text;
        dialogSince_ = tick;
        return;
    }
    if (tick < dialogSince_ + kReactionTicks) return;
    const int32_t panel = view_.GetCurrentPanel();
    // By keys, a choice among buttons starts on the first: the arrows step the highlight, Enter takes it.
    if (panel == kDivination) {
        Target t;
        if (ByKeys()) PressKeys({Press::Right, Press::Choose});  // 離開
        else if (ButtonTarget(kDivination, 1, t)) Click(t.x, t.y);
    } else if (panel == kGiftList) {
        ChooseKeepsake();
    } else if (view_.AreAnswersShown()) {
        const int32_t answer = AnswerFor(view_.GetDialogText());
        if (!ByKeys()) Click(kAnswerPointX[answer], kAnswerPointY);
        else if (answer == 0) PressKeys({Press::Choose});
        else PressKeys({Press::Right, Press::Choose});
    } else if (!text.empty()) {
        if (ByKeys()) PressKeys({Press::Choose});  // a line shown until a click
        else Click(kDialogPointX, kDialogPointY);
    }
    // Nothing in the dialog box: a timed wait, an animation or a pressed button; let it run.
}

// The answer (0 left, 1 right) to the question in the dialog box.
int32_t Player::AnswerFor(const QelString& shownText) {
    const DaughterRecord& d = Record();
    const std::string text = static_cast<const char*>(shownText);
    const int32_t rank = std::clamp(d.court.rank, 1, 4);
    if (text == Utf8ToBig5(lang::Shown(content::kPromotionQuestions[rank - 1]))) {
        Shot("promotion_question");
        return d.court.rank < s_.promotionsUpTo ? 0 : 1;
    }
    for (const content::Text& request : content::kFestivalRequests)
        if (text == Utf8ToBig5(lang::Shown(request))) return 1;
    const std::string pocket =
        lang::Format(lang::Shown(content::kPocketMoneyRequest), {std::to_string(d.pocketMoney)});
    if (text == Utf8ToBig5(pocket)) return d.attributes.money >= d.pocketMoney ? 0 : 1;
    for (int32_t kind = 0; kind < 3; ++kind) {
        if (text != Utf8ToBig5(conversation::TalkPrompt(kind))) continue;
        const int32_t right = conversation::ExpectedAnswer(d.calendar.month, d.affectionLevel, kind);
        return right == kNone ? 1 : right;
    }
    const std::string& offer = lang::Shown(content::kOfferQuestion);
    const std::string price = Utf8ToBig5(offer.substr(offer.find("{1}") + 3));
    if (text.size() > price.size() && text.compare(text.size() - price.size(), price.size(), price) == 0) return 0;
    for (int32_t sage = 0; sage < visits::kSageCount; ++sage) {
        if (text != Utf8ToBig5(visits::AdviceQuestion(sage))) continue;
        return visits::SubjectLesson(sage, 0) == visits::kSages[sage].rightLesson ? 0 : 1;
    }
    return 1;  // anything else (clearing the plan, a question not known): no
}

void Player::ChooseKeepsake() {
    const DaughterRecord& d = Record();
    const int32_t sage = visits::SageOfVisit(d.currentActivity);
    Target t;
    if (sage >= 0 && s_.gifts[sage] && d.belongings.keepsakeOwned[sage] && ListTarget(kGiftList, kKeepsake, sage, t)) {
        Shot("gift_list");
        if (!ByKeys()) {
            Click(t.x, t.y);
            return;
        }
        for (int32_t k = 0; k < t.slot; ++k) host_.Key(CodeOf(Press::Right, mode_));
        PressKeys({Press::Choose});
    } else if (ByKeys()) {
        PressKeys({Press::Back});  // the return button, the last of the choice
    } else {
        Click(kReturnPointX, kReturnPointY);
    }
}

// ---------------------------------------------------------------- planning

// What an action may change, to tell an action that did nothing.
std::string Footprint(const DaughterRecord& d) {
    std::ostringstream out;
    out << d.schedule.entryCount << ' ' << d.schedule.freeDays << ' ' << d.attributes.money << ' '
        << d.talk.talksThisHalf << ' ' << d.belongings.clothesWorn << ' ' << int(d.magic.usedThisHalf);
    for (int32_t j : d.belongings.jewels) out << ' ' << j;
    for (int32_t s : d.belongings.soups) out << ' ' << s;
    for (uint8_t c : d.belongings.clothesOwned) out << ' ' << int(c);
    return out.str();
}

void Player::Plan() {
    const DaughterRecord& d = Record();
    const int32_t key = (d.calendar.year * 12 + d.calendar.month) * 2 + (d.calendar.day == 1 ? 0 : 1);
    if (key != halfMonth_) {
        halfMonth_ = key;
        blocked_.clear();
        pending_.reset();
        ++result_.halfMonths;
        if (result_.halfMonths == 1) Shot("first_half_month");
    }
    if (pending_) {
        if (Footprint(d) == before_) blocked_.insert(*pending_);
        pending_.reset();
    }
    Carry(NextAction());
}

void Player::Carry(const Action& a) {
    const int32_t current = view_.GetCurrentPanel();
    if (a.act == Act::Run) {
        if (current != kTop) {
            BackToTop();
            return;
        }
        if (Record().calendar.age == 14 && Record().calendar.month == 7) Shot("plan_at_14");
        Target run;
        run.x = kRunPointX, run.y = kRunPointY, run.focus = "run";
        Choose(run);
        return;
    }
    Target t;
    if (!TargetOf(a, t)) {
        blocked_.insert(a);
        return;
    }
    if (current == t.panel) {
        if (view_.GetPage() != t.page) {
            Target bar;
            const bool down = view_.GetPage() < t.page;
            bar.x = kPageBarLeft + 6, bar.y = down ? kPageBarBottom - 2 : kPageBarTop + 2;
            bar.focus = down ? "page down" : "page up";
            Choose(bar);
            return;
        }
        // By keys the arrows come first; the action is carried by the Enter that follows them.
        if (!ByKeys() || view_.FocusName() == t.focus) {
            pending_ = a;
            before_ = Footprint(Record());
        }
        Choose(t);
        return;
    }
    const auto path = PathTo(t.panel);
    for (const auto& [panel, index] : path) {
        if (panel != current) continue;
        Target step;
        ButtonTarget(panel, index, step);
        Choose(step);
        return;
    }
    BackToTop();
}

Action Player::NextAction() {
    const DaughterRecord& d = Record();
    auto allowed = [&](const Action& a) { return !blocked_.count(a); };
    auto first = [&](std::initializer_list<Action> options) -> std::optional<Action> {
        for (const Action& a : options)
            if (allowed(a)) return a;
        return std::nullopt;
    };
    // Sickness costs affection on every activity: heal it first.
    if ((d.cold || d.heatFaint) && !d.magic.usedThisHalf)
        if (auto a = first({{Act::Magic, 2}})) return *a;
    // Two talks a half month, each kind only when it has a right answer this month.
    if (d.talk.talksThisHalf < TalkState::kTalksPerHalf) {
        for (int32_t kind = 0; kind < 3; ++kind) {
            if (d.talk.talkUsed[kind] || conversation::ExpectedAnswer(d.calendar.month, d.affectionLevel, kind) == kNone)
                continue;
            if (auto a = first({{Act::Talk, kind}})) return *a;
        }
    }
    // The jewellery wish: a jewel she holds, else the cheapest on sale.
    if (d.talk.wishKind == shops::kJewelleryWish && d.talk.wishDone == 0) {
        for (int32_t j = 0; j < Belongings::kJewelKinds; ++j)
            if (d.belongings.jewels[j] > 0)
                if (auto a = first({{Act::Give, j}})) return *a;
        for (int32_t j = 0; j < Belongings::kJewelKinds; ++j)
            if (d.shop.jewelOnSale[j] && d.attributes.money >= shops::PriceOf(d, shops::Goods::Jewel, j) + 200)
                if (auto a = first({{Act::Buy, 0, j}})) return *a;
    }
    const bool child = d.calendar.ageBand == 0;
    const int32_t money = d.attributes.money;
    auto price = [&](shops::Goods g, int32_t i) { return shops::PriceOf(d, g, i); };
    // The phoenix robe for the prince, and the vermilion robe while it is sold: +5 to dance and
    // performance.
    if (s_.meetings > 0 && !d.belongings.clothesOwned[raising_rules::kPrinceClothes] &&
        d.shop.clothesOnSale[raising_rules::kPrinceClothes] &&
        money >= price(shops::Goods::Clothes, raising_rules::kPrinceClothes) + 100)
        if (auto a = first({{Act::Buy, 1, raising_rules::kPrinceClothes}})) return *a;
    if (child && !d.belongings.clothesOwned[6] && d.shop.clothesOnSale[6] && money >= price(shops::Goods::Clothes, 6) + 100)
        if (auto a = first({{Act::Buy, 1, 6}})) return *a;
    // Tonics in stock for tired days.
    if (d.belongings.soups[kTonicOfTenHerbs - raising_rules::kFirstTonic] < 3 && d.schedule.entryCount == 0 && money >= price(shops::Goods::Soup, kTonicOfTenHerbs - raising_rules::kFirstTonic) + 400)
        if (auto a = first({{Act::Buy, 2, kTonicOfTenHerbs - raising_rules::kFirstTonic}})) return *a;
    // Dress for the half month: the phoenix robe when the prince may be met, else the vermilion.
    const bool meet = s_.meetings > d.princeMeetings && PrinceWindowOpen(d) &&
                      d.belongings.clothesOwned[raising_rules::kPrinceClothes];
    const int32_t dress = meet ? raising_rules::kPrinceClothes : d.belongings.clothesOwned[6] ? 6 : d.belongings.clothesWorn;
    if (d.belongings.clothesWorn != dress)
        if (auto a = first({{Act::Wear, dress}})) return *a;
    if (d.schedule.freeDays > 0) {
        const int32_t kind = ChooseActivity();
        if (kind != kNone) return {Act::Plan, kind};
    }
    return {Act::Run};
}

// The next activity of the plan, or kNone to run it as it stands.
int32_t Player::ChooseActivity() {
    const DaughterRecord& d = Record();
    const HalfMonthSchedule& plan = d.schedule;
    // The since-rest counts and streaks once the activities planned so far have run.
    std::array<int32_t, 18> since{};
    std::copy(std::begin(d.tally.sinceRest), std::end(d.tally.sinceRest), since.begin());
    int32_t tonics = d.calendar.day == 1 ? 0 : d.tally.tonicStreak;
    int32_t fastings = d.calendar.day == 1 ? 0 : d.tally.fastingStreak;
    bool holiday = false;
    std::set<int32_t> planned;
    for (int32_t i = 0; i < plan.entryCount; ++i) {
        const int32_t kind = plan.entries[i];
        planned.insert(kind);
        if (kind < 18) ++since[static_cast<size_t>(kind)];
        if (kind == raising_rules::kHoliday) {
            since.fill(0);
            holiday = true;
        } else if (kind == raising_rules::kFasting) {
            for (int32_t k = 0; k < 18; ++k)
                if (std::find(std::begin(raising_rules::kFastingKeepsCounts), std::end(raising_rules::kFastingKeepsCounts), k) ==
                    std::end(raising_rules::kFastingKeepsCounts))
                    since[static_cast<size_t>(k)] = 0;
            ++fastings;
            tonics = 0;
        } else if (kind >= raising_rules::kFirstTonic && kind < raising_rules::kFirstVisit) {
            for (int32_t k : raising_rules::kTonics[kind - raising_rules::kFirstTonic].resets)
                if (k != kNone) since[static_cast<size_t>(k)] = 0;
            ++tonics;
            fastings = 0;
        }
    }
    auto strained = [&](int32_t kind) {
        // The since-rest counts of an ailment's kinds may not sum above its threshold.
        for (const Ailments::Effect& ailment : Ailments::kEffects) {
            const auto& group = ailment.onsetKinds;
            if (std::find(std::begin(group), std::end(group), kind) == std::end(group)) continue;
            int32_t sum = 1;
            for (int32_t k : group) sum += since[static_cast<size_t>(k)];
            if (sum > Ailments::kOnsetThreshold) return true;
        }
        return false;
    };
    auto affordable = [&](int32_t kind, int32_t staminaReserve) {
        const raising_rules::ActivityRow& row = raising_rules::kActivities[kind];
        return plan.planStamina + row.stamina >= staminaReserve && plan.planMoney + std::min(row.money, 0) >= 0;
    };
    const int32_t month = d.calendar.month;
    auto usable = [&](int32_t kind) { return !blocked_.count(Action{Act::Plan, kind}); };

    // A keepsake made for a sage who receives this month.
    for (int32_t sage = 0; sage < visits::kSageCount; ++sage) {
        const int32_t kind = raising_rules::kFirstVisit + sage;
        if (s_.gifts[sage] && d.belongings.keepsakeOwned[sage] && !d.belongings.giftOwned[sage] &&
            raising_rules::SageReceives(sage, month) && !planned.count(kind) && affordable(kind, 0) && usable(kind))
            return kind;
    }
    // Rest: a holiday every third half month at the latest, for the prince, or when she wished one.
    const bool wantsHoliday = d.periodsWithoutHoliday >= 2 ||
                              (d.belongings.clothesWorn == raising_rules::kPrinceClothes && PrinceWindowOpen(d)) ||
                              (d.talk.wishKind == raising_rules::kHolidayWish && d.talk.wishDone == 0);
    if (wantsHoliday && !holiday && usable(raising_rules::kHoliday)) return raising_rules::kHoliday;
    // A visit when she wished one (to the sage who receives, if any).
    if (d.talk.wishKind == raising_rules::kVisitWish && d.talk.wishDone == 0) {
        bool visiting = false;
        for (int32_t k = raising_rules::kFirstVisit; k < raising_rules::kHoliday; ++k) visiting |= planned.count(k) > 0;
        if (!visiting) {
            for (int32_t sage = 0; sage < visits::kSageCount; ++sage)
                if (raising_rules::SageReceives(sage, month) && affordable(raising_rules::kFirstVisit + sage, 0) &&
                    usable(raising_rules::kFirstVisit + sage))
                    return raising_rules::kFirstVisit + sage;
        }
    }
    // Tired: a tonic from the stock, else fasting.
    if (plan.planStamina < 40) {
        if (plan.planSoups[kTonicOfTenHerbs - raising_rules::kFirstTonic] > 0 && tonics < raising_rules::kStreakLimit && usable(kTonicOfTenHerbs))
            return kTonicOfTenHerbs;
        if (fastings < raising_rules::kStreakLimit && affordable(raising_rules::kFasting, 0) && plan.freeDays >= 3 &&
            usable(raising_rules::kFasting))
            return raising_rules::kFasting;
    }

    // The value of a point of each attribute: what still lacks to the target counts most; past
    // a cap a point is a loss.
    double weight[6];
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t e = d.attributes.Effective(i);
        if (e >= s_.caps[i] - 10) weight[i] = -1.0;
        else if (e < s_.targets[i]) weight[i] = 1.0 + (s_.targets[i] - e) / 300.0;
        else weight[i] = s_.caps[i] < 999 ? 0.0 : 0.05;
    }
    const double staminaValue = 0.05;
    const int32_t base = d.disposition.luckPoints + d.disposition.moodPoints + d.disposition.affectionPoints;
    auto attributeValue = [&](int32_t kind, double outcome) {
        const raising_rules::ActivityRow& row = raising_rules::kActivities[kind];
        double value = staminaValue * row.stamina;
        for (int32_t i = 0; i < 6; ++i)
            value += weight[i] * (row.attributes[i] > 0 ? row.attributes[i] * outcome : row.attributes[i]);
        return value;
    };
    auto open = [&](int32_t kind) { return usable(kind) && !strained(kind); };

    // Short of money (for the lessons and what the strategy means to buy): the job that earns most.
    int32_t wanted = 200;
    if (s_.meetings > 0 && !d.belongings.clothesOwned[raising_rules::kPrinceClothes])
        wanted += shops::PriceOf(d, shops::Goods::Clothes, raising_rules::kPrinceClothes);
    if (d.calendar.ageBand == 0 && !d.belongings.clothesOwned[6]) wanted += shops::PriceOf(d, shops::Goods::Clothes, 6);
    int32_t best = kNone;
    double bestValue = 0.0;
    if (plan.planMoney < wanted) {
        bestValue = -1e9;
        for (int32_t kind = 0; kind < raising_rules::kFirstLesson; ++kind) {
            if (!d.tally.jobOpen[kind] || !affordable(kind, 5) || !open(kind)) continue;
            const raising_rules::ActivityRow& row = raising_rules::kActivities[kind];
            const double outcome = MeanOutcome(base + ClothesBonus(d.belongings.clothesWorn, kind));
            const double value = (row.money * outcome * d.wageFactor + 5.0 * attributeValue(kind, outcome)) / row.days;
            if (value > bestValue) best = kind, bestValue = value;
        }
        if (best != kNone) return best;
        bestValue = 0.0;
    }
    auto consider = [&](int32_t kind, double value) {
        if (!open(kind)) return;
        if (value > bestValue) {
            best = kind;
            bestValue = value;
        }
    };
    for (int32_t kind = raising_rules::kFirstLesson; kind < raising_rules::kFirstSoupCooking; ++kind) {
        if (!affordable(kind, 5)) continue;
        const raising_rules::ActivityRow& row = raising_rules::kActivities[kind];
        double value = attributeValue(kind, MeanOutcome(base + ClothesBonus(d.belongings.clothesWorn, kind)));
        // Lessons that make a keepsake the strategy brings to its sage.
        for (int32_t sage = 0; sage < 6; ++sage)
            if (kKeepsakeLesson[sage] == kind && s_.gifts[sage] && !d.belongings.keepsakeEver[sage]) value += 4.0;
        consider(kind, value / row.days);
    }
    // Advice of the sage who receives this month: his attribute +10.
    for (int32_t sage = 0; sage < visits::kSageCount; ++sage) {
        const int32_t kind = raising_rules::kFirstVisit + sage;
        if (!raising_rules::SageReceives(sage, month) || !affordable(kind, 5)) continue;
        if (s_.gifts[sage] && d.belongings.keepsakeOwned[sage] && !d.belongings.giftOwned[sage]) continue;
        consider(kind, weight[visits::kSages[sage].attribute] * visits::kAdviceBonus +
                           staminaValue * raising_rules::kActivities[kind].stamina);
    }
    if (best != kNone) return best;
    // Nothing worth doing: rest, so that the strained lessons open again.
    if (fastings < raising_rules::kStreakLimit && plan.freeDays >= 3 && affordable(raising_rules::kFasting, 0) &&
        usable(raising_rules::kFasting))
        return raising_rules::kFasting;
    if (!holiday && usable(raising_rules::kHoliday)) return raising_rules::kHoliday;
    return kNone;
}

// The endings' conditions in the order they are tried: the lowest rank, the gifts that must be
// owned, the value each effective attribute must exceed, the fewest meetings with the prince.
struct EndingRule {
    int32_t minRank;
    int32_t gifts[2];
    int32_t above[6];
    int32_t minMeetings;
};
constexpr EndingRule kEndingRules[6] = {
    {5, {5, 1}, {900, 900, 900, 900, 900, 900}, 3},
    {5, {2, kNone}, {800, 800, 800, 800, 800, 800}, 1},
    {4, {0, kNone}, {600, 600, 600, 600, 600, 600}, 1},
    {0, {3, kNone}, {800, 500, 500, 500, 500, 500}, 0},
    {0, {4, kNone}, {500, 500, 500, 500, 500, 800}, 0},
    {1, {kNone, kNone}, {400, 400, 400, 400, 400, 400}, 0},
};
constexpr int32_t kColdPalace = 6, kColdPalaceRank = 1, kColdPalaceBelow = 400;
constexpr const char* kAttributeNames[6] = {"virtue", "intellect", "physique", "grace", "artistry", "charm"};

}  // namespace

std::string MissedConditions(int32_t ending, const DaughterRecord& d) {
    std::ostringstream why;
    auto e = [&](int32_t i) { return d.attributes.Effective(i); };
    if (ending >= 0 && ending < kColdPalace) {
        const EndingRule& rule = kEndingRules[ending];
        if (d.court.rank < rule.minRank) why << " rank " << d.court.rank << " below " << rule.minRank;
        for (int32_t gift : rule.gifts)
            if (gift != kNone && !d.belongings.giftOwned[gift]) why << " without gift " << gift;
        for (int32_t i = 0; i < 6; ++i)
            if (e(i) <= rule.above[i]) why << " " << kAttributeNames[i] << " " << e(i) << " not above " << rule.above[i];
        if (d.princeMeetings < rule.minMeetings)
            why << " meetings " << d.princeMeetings << " fewer than " << rule.minMeetings;
    } else if (ending == kColdPalace) {
        if (d.court.rank < kColdPalaceRank) why << " rank " << d.court.rank << " below " << kColdPalaceRank;
        for (int32_t i = 0; i < 6; ++i)
            if (e(i) >= kColdPalaceBelow) why << " " << kAttributeNames[i] << " " << e(i) << " not below " << kColdPalaceBelow;
        if (e(AttributeSheet::Charm) >= e(AttributeSheet::Virtue)) why << " charm not below virtue";
    }
    return why.str();
}

const std::vector<Strategy>& Strategies() { return kStrategies; }

LifeResult PlayLife(const Strategy& strategy, unsigned seed, const std::string& shotDir, InputMode mode) {
    LifeResult result;
    auto host = std::make_unique<PlayerHost>();
    host->keepFrames = !shotDir.empty();
    auto game = std::make_unique<test_support::GameObjects>();
    test_support::StartObjects(*game, *host);
    GameIntegration& inte = game->integration;
    std::srand(seed);
    inte.daughter.NewGame(strategy.guardian);
    inte.daughter.StartHalfMonth();
    auto* view = static_cast<MainGameView*>(inte.FindView(kMainGameViewId));
    view->linesPending = 1;  // the first meeting, as the opening leaves it
    Player player(strategy, *game, *host, *view, result, shotDir, mode);
    host->onTick = [&] {
        player.OnTick();
        host->finished = player.Done();
    };
    const std::string trace = test_support::Traced([&] {
        if (!inte.PushStatus(kMainGameViewId)) return;
        try {
            while (!player.Done()) inte.DispatchHostMessage(host->WaitMessage());
        } catch (const qel::platform::HostQuit&) {
            if (!player.Done())
                result.failure = "the tick limit ended the life at tick " + std::to_string(host->CurrentTick()) + " at " +
                                 player.Describe();
        }
    });
    result.ticks = host->CurrentTick();
    result.mouseMessages = host->mouseMessages;
    result.keyPresses = host->keyPresses;
    result.padPresses = host->padPresses;
    result.trace = trace;
    result.record = inte.daughter;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string what = line.substr(space + 1);
        if (what.rfind("view ", 0) == 0) result.views.push_back(static_cast<uint32_t>(std::stoul(what.substr(5))));
        if (what.rfind("ending ", 0) == 0 && what.find("view") == std::string::npos && what.find("page") == std::string::npos)
            result.ending = std::stoi(what.substr(7));
    }
    result.finished = player.Done() && result.failure.empty();
    host->onTick = nullptr;
    test_support::StopObjects(game);
    return result;
}

}  // namespace life_player
