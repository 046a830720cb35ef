#pragma once
// View: the main raising screen. Shows the daughter (portrait, costume, status), the plan of the
// current half month and the command panels through which the player plans, talks, uses magic,
// shops, changes clothes, saves and loads.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/SpeakerNames.h"
#include "game/shell/FocusRing.h"
#include "game/shell/GameView.h"
#include "game/sim/MainMenuTables.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelString.h"
#include "qel/platform/Font.h"

class MainGameView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char Enable() override;
    unsigned char Disable() override;
    // The language changed under the settings page: the screen is made again in it, on its panel.
    void RebuildInLanguage() override;
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    // Hovering: the hint line and the hover frame of the command under the pointer.
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    // F1 opens the help page; any key closes it. Otherwise the keys of play (OnPlayKey).
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);
    // The arrows move the focus between the commands, entries, plan cells and buttons; Enter or
    // Space chooses the focused one as a left click on its centre. Escape is the right click
    // where it means something: with the focus (or, the mouse's, the pointer) on the plan it
    // takes the last plan entry back, elsewhere it goes back to the top panel from any other (at
    // the top it does nothing). On the growth table Escape and Enter close it, wherever they are. Backspace takes the last plan entry back wherever the focus is.
    unsigned char OnPlayKey(uint32_t key);
    // The focused item's name ("button 2", "slot 0", "plan 3", "run", "clear", "return", "help",
    // "autosave", "page up", "page down"), empty when none; whether a key put the focus there.
    std::string FocusName() const;
    bool IsFocusByKeys() const { return focus.ByKeys(); }

    // The dialog box: shown or hidden, with or without the two answer buttons; the text is UTF-8
    // in the language in use, broken to the box's lines for its script; the name plate on its top
    // edge names who speaks, unless nobody does.
    void ShowDialog(bool show, bool withButtons, std::string_view utf8, content::Speaker who = {});
    // The dialog box as ShowDialog shows it, not said aloud: for callers that say it their way.
    void LayOutDialog(bool show, bool withButtons, std::string_view utf8, content::Speaker who = {});
    // The dialog with two answer buttons (Big5 keys of button pairs); 0 left, 1 right.
    int32_t ShowChoice(std::string_view utf8, const char* leftKey, const char* rightKey, content::Speaker who = {});
    // The same with two or three answer buttons, left to right; the index of the one chosen. The
    // arrow keys move a highlight between them, Enter or Space take the highlighted one (the
    // first until an arrow is pressed), Escape the last.
    int32_t ShowChoices(std::string_view utf8, std::span<const char* const> keys, content::Speaker who = {});
    void SwitchPanel(int32_t id);
    void RefreshStatus();
    void RefreshPlan();
    void RefreshList();
    void RefreshBackground();
    void RefreshPortrait();
    void RefreshCostume();
    void SetInputEnabled(bool enabled) { inputEnabled = enabled; }
    void PlayAgeMusic();
    // The music panel's choice: kept in the player's settings, and shown by its button held down.
    void KeepMusicChoice();
    void ShowMusicChoice();
    // One step of a running half month: the next activity, or the end of the half month.
    void RunHalfMonthStep();
    // The activity's scene in the costume area and its success or failure line.
    // `paid`: the activity brought money (a wage), heard as coins with her line.
    void PlayActivityScene(int32_t kind, bool success, bool paid = false);
    // The daughter's lines between half months and the wish results, each shown until a left click.
    void ShowDaughterLines();
    // The temple's divination blocks, thrown until the player leaves; the holiday exchange.
    void ThrowBlocks();
    void PlayHoliday();
    // The pending announcements that belong to a lesson, after its success line.
    void ShowLessonAnnouncements(int32_t kind);
    void ShowWishResult();

    int32_t GetCurrentPanel() const { return currentPanel; }
    int32_t GetPage() const { return page; }
    bool IsInputEnabled() const { return inputEnabled; }
    // The whole text of the dialog box (Big5; empty while it is hidden) and whether its two answer
    // buttons are shown: what a player reads before answering. GetShownDialogText is the same
    // text as shown, UTF-8 in the language in use.
    const QelString& GetDialogText() const { return dialogText; }
    const std::string& GetShownDialogText() const { return dialogShown; }
    // The name on the dialog box's plate (UTF-8), empty while no plate shows.
    const std::string& GetSpeakerName() const { return nameText.text; }
    bool AreAnswersShown() const { return answers[0].sprite.IsValid() && answers[1].sprite.IsValid(); }
    bool IsCostumeShown() const { return costume.sprite.IsValid(); }
    bool IsPortraitShown() const { return portrait.sprite.IsValid(); }
    // A shop's backdrop and its keeper beside the dialog box, shown while a shop panel is open.
    bool IsShopShown() const { return shopBackdrop.sprite.IsValid() && shopKeeper.sprite.IsValid(); }
    // Whether the list entry shown in slot k of the current page is greyed (false outside a list).
    bool IsSlotGreyed(int32_t k) const;
    // Whether the button k of the current panel is greyed (a closed job).
    bool IsButtonGreyed(int32_t k) const;
    // The hint line as shown (UTF-8), empty when it is hidden; whether it tells a refusal.
    const std::string& GetHintText() const { return hintText; }
    bool IsHintARefusal() const { return hintIsRefusal; }
    bool IsHoverFrameShown() const { return hoverFrame.sprite.IsValid(); }
    bool IsHelpShown() const { return helpPage.IsShown(); }
    // The status panel's text: the six attribute values, then the date, stamina and money lines.
    std::vector<QelGuider> GetStatusTextSprites() const;
    // The status panel's place on the frame, inclusive.
    static constexpr int32_t kStatusLeft = 20, kStatusTop = 20, kStatusRight = 450, kStatusBottom = 180;
    // The small mark that tells the player the game waits for a click.
    bool IsClickCueShown() const { return clickCue.sprite.IsValid(); }
    // Where the help page's button lies on the main screen: the top right corner of the frame.
    static constexpr int32_t kHelpButtonX = 622, kHelpButtonY = 1, kHelpButtonSize = 16;

    // Read by the per-tick handler: set by the calendar events, the end of a half month and the
    // start menu when a game is begun or loaded.
    uint8_t promotionPending = 0;
    uint8_t festivalPending = 0;
    uint8_t linesPending = 0;
    uint8_t animating = 0;

private:
    // A sprite with the picture it shows (an empty picture for text sprites, which own theirs).
    struct Shown {
        QelGuider sprite;
        QelGuider pic;
        // For a text sprite: the line, ink and font it shows, so the same line is not rendered again.
        std::string text;
        uint16_t ink = 0;
        const qel::platform::Font* font = nullptr;
    };
    struct PanelButton {
        Shown shown;
        QelGuider downPic;
        int32_t target = 0;
        bool greyed = false;
    };
    struct ListSlot {
        Shown icon;
        QelGuider downPic;
        Shown caption;
        int32_t entry = -1;
        bool greyed = false;
    };

    void Place(Shown& shown, uint32_t group, const char* big5Key, long x, long y, long z);
    // A line of text (UTF-8, shown for the script in use) in the box `boxWidthPx` pixels wide.
    void PlaceText(Shown& shown, const std::string& utf8, long x, long y, long z, long boxWidthPx);
    void PlaceText(Shown& shown, const std::string& utf8, long x, long y, long z, uint16_t colour, long boxWidthPx);
    // Text in the save list's smaller face.
    void PlaceSmallText(Shown& shown, const std::string& utf8, long x, long y, long z, long boxWidthPx);
    // A save slot's caption of `pieces` in its rows from (x, y): the first row in `firstRow`, the
    // others kept with the slots' times.
    void PlaceCaption(Shown& firstRow, std::initializer_list<std::string_view> pieces, long x, long y);
    // A text sprite for `shown` at (x, y) showing the line, made when it has none; the line is
    // rendered unless the sprite shows it in that ink and font already.
    void ShowLine(Shown& shown, const std::string& utf8, long x, long y, long z, uint16_t ink, qel::platform::Font& font,
                  long boxWidthPx);
    // The width in pixels the line takes in the text font, for the script in use.
    long LineWidth(const std::string& utf8, const qel::platform::Font& font) const;
    void PlaceFilled(Shown& shown, long x, long y, long width, long height, uint16_t colour, long z);
    void Clear(Shown& shown);
    QelGuider MakeGreyed(const QelGuider& picture);
    void ClearPanel();
    void ClearAll();
    void ShowGrowthTable();
    // While a half month runs: the panel's title says so, under it the date and the activity
    // `kind` under way (none yet for -1).
    void ShowRunningPanel(int32_t kind);
    // The growth chart over the status, plan and costume areas, drawn from the growth history.
    void ShowGrowthChart();
    bool EntryGreyed(const main_menu::ListEntry& entry) const;
    int32_t EntryCount(const main_menu::ListEntry& entry) const;
    void Press(Shown& shown, const QelGuider& downPic);
    void Redraw();

    // What the pointer can rest on, for the hint line.
    // The last three are reached by keys only: the pointer over them shows no frame or hint.
    enum class HoverKind { None, Button, Slot, PlanDay, Run, Clear, Return, Help, Autosave, PageUp, PageDown };
    struct HoverTarget {
        HoverKind kind = HoverKind::None;
        int32_t index = -1;
        bool operator==(const HoverTarget&) const = default;
    };
    HoverTarget TargetAt(int32_t x, int32_t y) const;
    // Every item a click is taken on now, in the screen's order (the menu's, then the plan's, then
    // the help button), each named by its target's id.
    std::vector<FocusRing::Item> FocusItems() const;
    static int32_t FocusId(const HoverTarget& target) { return static_cast<int32_t>(target.kind) * 1000 + target.index; }
    static HoverTarget TargetOfId(int32_t id) { return {static_cast<HoverKind>(id / 1000), id % 1000}; }
    void MoveFocus(FocusRing::Direction direction);
    // The left click on the focused item's centre; the focus then stays on it, or goes to the
    // first item when the panel changed.
    void ChooseFocused();
    // After a key changed the screen: the focus on the item of that id, else on the first item.
    void KeepFocus(std::optional<int32_t> id);
    // Where a key's right click lands: the focused item's centre after a key moved it, else the pointer.
    Point<long> KeyPoint() const;
    std::string HintFor(const HoverTarget& target) const;
    const Shown* ShownFor(const HoverTarget& target) const;
    // The frame around the hovered command and its hint, or neither for None.
    void SetHover(const HoverTarget& target, bool keepRefusal = false);
    // Forgets the hovered command (its sprites are about to go) and hides the frame and the hint.
    void ClearHover();
    void ShowHint(const std::string& utf8, bool refusal);
    // Says in the hint line why a command was refused; the rules stay silent, the screen speaks.
    void ShowRefusal(const std::string& utf8);
    void PlaceOutline(Shown& shown, long x, long y, long width, long height, uint16_t colour, long z);
    void ShowHelp(bool show);
    void ShowClickCue(bool show);

    bool Hit(const Shown& shown, int32_t x, int32_t y) const;
    void OnPanelButton(int32_t index, int32_t x, int32_t y);
    void OnListSlot(int32_t slot);
    void RunAction(int32_t index);
    void PlanActivity(int32_t kind);
    void SaveToSlot(int32_t slot);
    // Before a save onto a slot that holds a game: 確定/取消 naming the game it replaces.
    bool ConfirmOverwrite(int32_t slot);
    // Leaving the game (the window's close, 結束) while progress would be lost: 儲存 saves it
    // (the autosave) and leaves, 離開 leaves, 取消 stays. True when the player leaves.
    bool AskLeave();
    // The window's close while a half month runs: 離開 leaves, keeping the half month's start in
    // the autosave (its plan is made again), 取消 lets the run go on.
    void AskLeaveDuringRun();
    // A close asked for while nothing was kept, once the autosave has kept it: leave or stay.
    bool AskLeaveAfterAutosave();
    // The player leaves this game for the start menu.
    void LeaveForStartMenu();
    // The autosave entry of the load panel (under the slots).
    void RefreshAutosaveEntry();
    void HighlightAnswer(int32_t index, int32_t count);
    // A short message in the dialog box for a while or until a left click.
    void ShowNotice(const std::string& utf8);
    void LoadFromSlot(int32_t slot);
    void CastMagic(int32_t kind);
    void Talk(int32_t kind);
    // Each line comes with a page turn; the first with `firstEffect` instead.
    void ShowLinesUntilClick(const std::vector<content::SpokenLine>& lines, SoundEffect firstEffect = SoundEffect::PageTurn);
    void RefreshAll();
    // The end of a half month as driven after its last activity: wish results, the bookkeeping,
    // life-stage lines, the promotion and festival questions, then the next half month.
    void FinishHalfMonth();
    // At the end of the half month that reaches the ending age: the ending is chosen and its view pushed.
    void HandOverToEnding();
    void StartNextHalfMonth();
    void ShowPromotionResult();
    // The shop of the current panel: its backdrop, keeper and greeting shown on entering, hidden
    // (with the dialog) on leaving for any other panel.
    void UpdateShop();
    // The shop of the current panel, 0..2 as its keeper's greeting is numbered, or -1.
    int32_t ShopIndex() const;
    void BuyInShop(const main_menu::ListEntry& entry);
    void GiveJewel(int32_t jewel);
    // A line in the dialog box for a while, or until a left click when `clickEnds`.
    void ShowTimedLine(const std::string& utf8, unsigned long ms, bool clickEnds, content::Speaker who = {});
    // A received visit: the keepsake chosen from the gift list, then the sage's exchange or his advice.
    void VisitExchange(int32_t sage);

    int32_t currentPanel = main_menu::kNoPanel;
    int32_t page = 0;
    bool inputEnabled = true;
    bool enabled = false;

    Shown background, frame, portrait, costume;
    Shown bars[6], values[6], valuePlates[6], luckLabel, moodLabel;
    Shown planHeader, planCells[15], planDate, planStamina, planMoney, runButton, clearButton;
    QelGuider runDown, clearDown;
    std::vector<QelGuider> planIcons;  // by distinct menu key
    Shown dialogBox, dialogLines[4];  // a long line takes a fourth row above the answers
    Shown namePlateEdge, namePlate, nameText;  // who speaks, on the box's top edge
    // The name plate's place for who speaks: shown when there is a name, cleared otherwise.
    void ShowSpeaker(content::Speaker who);
    QelString dialogText;
    std::string dialogShown;
    static constexpr int kMaxAnswers = 3;
    Shown answers[kMaxAnswers];
    QelGuider answerDown[kMaxAnswers];
    Shown answerHighlight;
    Shown autosaveEntry, autosaveCaption;
    QelGuider autosaveDown;
    Shown panelBackground, returnButton, pageBar, pageThumb;
    Shown musicState;  // the music panel's line naming the choice that is on
    Shown runningPlate, runningTitle, runningDate, runningNow, runningActivity;
    // The activity the running panel names (-1 before the run's first), shown again when a scene
    // (a visit's keepsake list, the temple's blocks) gives the panel back.
    int32_t runningKind = -1;
    QelGuider returnDown;
    std::vector<PanelButton> buttons;
    std::vector<ListSlot> slots;
    std::vector<Shown> panelTexts;
    // The second caption line of each save slot (the time of the save).
    std::vector<Shown> slotTimes;
    Shown shopBackdrop, shopKeeper;

    Shown hintStrip, hintLine, hoverFrame, helpButton, helpMark, clickCue;
    Shown hintSecondRow;  // a spaced language's hint too long for one row goes on in the small face
    long hintStripHeight = 0;
    std::string hintText;
    bool hintIsRefusal = false;
    std::string hintAsked;  // the text last asked of ShowHint and its ink, while hintLine shows it
    bool hintShownRefusal = false;
    HoverTarget hovered;  // the focus too: the pointer and the arrow keys both move it
    FocusRing focus;
    // The save lists' captions in every language; a spaced language's status lines and long hints.
    qel::platform::Font smallFont;
};
