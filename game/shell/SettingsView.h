#pragma once
// View: the settings page, opened over the screen it is called from (the start menu, the main
// screen's 系統 panel, Escape at its top panel), which stays as it was underneath and takes over
// again when the page closes. Each row changes one setting (SettingsRows.h); the change shows at
// once (the window, the volumes, the language, ...) and is kept in settings.ini. The game's rules
// do not run while the page is open: it draws no random number and ticks nothing of the record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/FocusRing.h"
#include "game/shell/GameView.h"
#include "game/shell/SettingsRows.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelRect.h"

class SettingsView : public GameView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    // Opens the page over the current view, which it returns to.
    static void Open(GameIntegration& integration);

    unsigned char Enable() override;
    unsigned char Disable() override;
    unsigned char OnTimer(uint32_t timerId) override;

    // Up and down move between the rows, left and right change the framed row's value, Enter or
    // Space chooses it (the next value, round; the back row closes), Escape closes the page.
    unsigned char OnKeyDown(uint32_t key, int32_t repeat, int32_t flags);
    // A click on a row's arrows steps its value, on the value chooses it; the right button closes.
    unsigned char OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    unsigned char OnMouseMove(uint32_t flags, int32_t x, int32_t y);

    // Where a point falls on a row.
    enum class Part { None, Name, Less, Value, More };
    struct Hit {
        int32_t row = -1;
        Part part = Part::None;
    };
    static Hit HitAt(int32_t x, int32_t y);
    static QelRect RowRect(settings_page::Row row);
    // The centre of a row's part, where a click lands on it (for tests and scripts).
    static QelRect PartRect(settings_page::Row row, Part part);

    // The row the arrows change, or -1.
    int32_t FocusedRow() const { return focus.Focused() ? focus.Focused()->id : -1; }

private:
    struct Shown {
        QelGuider sprite, pic;
    };
    void Build();
    void RemoveAll();
    void Filled(long x, long y, long w, long h, uint16_t colour, long z);
    QelGuider Label(const std::string& utf8, long x, long y, long boxWidth, uint16_t colour, bool centred);
    // A triangle pointing left (-1) or right (+1) in the arrow box at x.
    void Arrow(long x, long top, int direction);
    void ShowValue(settings_page::Row row);
    // Steps the row; when the setting changed it takes effect, is saved and shown.
    void Change(settings_page::Row row, int direction, bool round);
    void Apply(settings_page::Row row);
    void Choose(settings_page::Row row);
    void Focus(int32_t row, bool say);
    void Leave();

    uint32_t callerId = 0;
    bool languageChanged = false;
    bool shownFullscreen = false;
    FocusRing focus;
    std::vector<Shown> shown;
    std::array<QelGuider, settings_page::kRowCount> valueSprites{};
    std::array<std::string, settings_page::kRowCount> values;
};
