#pragma once
// View: the main raising screen. Shows the daughter (portrait, costume, status), the plan of the
// current half month and the command panels through which the player plans, talks, uses magic,
// shops, changes clothes, saves and loads.
#include <cstdint>
#include <vector>

#include "game/shell/GameView.h"
#include "game/sim/MainMenuTables.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelString.h"

class MainGameView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char OnTimer(uint32_t timerId) override;
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);

    // The dialog box: shown or hidden, with or without the two answer buttons, Big5 text.
    void ShowDialog(bool show, bool withButtons, const char* text);
    // The dialog with two answer buttons (Big5 keys of button pairs); 0 left, 1 right.
    int32_t ShowChoice(const char* text, const char* leftKey, const char* rightKey);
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
    void PlayActivityScene(int32_t kind, bool success);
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
    // buttons are shown: what a player reads before answering.
    const QelString& GetDialogText() const { return dialogText; }
    bool AreAnswersShown() const { return answers[0].sprite.IsValid() && answers[1].sprite.IsValid(); }
    bool IsCostumeShown() const { return costume.sprite.IsValid(); }
    bool IsPortraitShown() const { return portrait.sprite.IsValid(); }
    // A shop's backdrop and its keeper beside the dialog box, shown while a shop panel is open.
    bool IsShopShown() const { return shopBackdrop.sprite.IsValid() && shopKeeper.sprite.IsValid(); }
    // Whether the list entry shown in slot k of the current page is greyed (false outside a list).
    bool IsSlotGreyed(int32_t k) const;
    // Whether the button k of the current panel is greyed (a closed job).
    bool IsButtonGreyed(int32_t k) const;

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
    void PlaceText(Shown& shown, const char* big5Text, long x, long y, long z);
    void PlaceFilled(Shown& shown, long x, long y, long width, long height, uint16_t colour, long z);
    void Clear(Shown& shown);
    QelGuider MakeGreyed(const QelGuider& picture);
    void ClearPanel();
    void ClearAll();
    void ShowGrowthTable();
    // The growth chart over the status, plan and costume areas, drawn from the growth history.
    void ShowGrowthChart();
    bool EntryGreyed(const main_menu::ListEntry& entry) const;
    int32_t EntryCount(const main_menu::ListEntry& entry) const;
    void Press(Shown& shown, const QelGuider& downPic);
    void Redraw();

    bool Hit(const Shown& shown, int32_t x, int32_t y) const;
    void OnPanelButton(int32_t index, int32_t x, int32_t y);
    void OnListSlot(int32_t slot);
    void RunAction(int32_t index);
    void PlanActivity(int32_t kind);
    void SaveToSlot(int32_t slot);
    // A short message in the dialog box for a while or until a left click.
    void ShowNotice(const char* big5Text);
    void LoadFromSlot(int32_t slot);
    void CastMagic(int32_t kind);
    void Talk(int32_t kind);
    void ShowLinesUntilClick(const std::vector<QelString>& lines);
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
    void BuyInShop(const main_menu::ListEntry& entry);
    void GiveJewel(int32_t jewel);
    // A line in the dialog box for a while, or until a left click when `clickEnds`.
    void ShowTimedLine(const char* big5Text, unsigned long ms, bool clickEnds);
    // A received visit: the keepsake chosen from the gift list, then the sage's exchange or his advice.
    void VisitExchange(int32_t sage);

    int32_t currentPanel = main_menu::kNoPanel;
    int32_t page = 0;
    bool inputEnabled = true;
    bool enabled = false;

    Shown background, frame, portrait, costume;
    Shown bars[6], values[6], luckLabel, moodLabel;
    Shown planHeader, planCells[15], planDate, planStamina, planMoney, runButton, clearButton;
    QelGuider runDown, clearDown;
    std::vector<QelGuider> planIcons;  // by distinct menu key
    Shown dialogBox, dialogLines[3];
    QelString dialogText;
    Shown answers[2];
    QelGuider answerDown[2];
    Shown panelBackground, returnButton, pageBar, pageThumb;
    Shown musicState;  // the music panel's line naming the choice that is on
    QelGuider returnDown;
    std::vector<PanelButton> buttons;
    std::vector<ListSlot> slots;
    std::vector<Shown> panelTexts;
    Shown shopBackdrop, shopKeeper;
};
