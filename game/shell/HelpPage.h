#pragma once
// The help page: one page over the screen but its border, with a title, the lines of the screen
// it is opened from (broken by the rules of Chinese punctuation) and how to close it. Any view
// that waits for the player may show it; it only adds sprites and touches nothing else.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/content/Text.h"
#include "game/shell/Colour16.h"
#include "qel/core/QelGuider.h"

class QelOffScreenBuffer;
namespace qel::platform {
class Font;
}

class HelpPage {
public:
    // Shows the page with `lines` (one a row before breaking, in the language in use) in front of
    // every sprite of the screen; shown again, it replaces the lines.
    void Show(QelOffScreenBuffer& buffer, qel::platform::Font& font, std::span<const content::Text> lines);
    // Removes the page's sprites and pictures (nothing when it is not shown).
    void Hide();
    bool IsShown() const { return buffer != nullptr; }
    // The text sprites of the page, title first (for tests).
    const std::vector<QelGuider>& GetTextSprites() const { return texts; }

    // The page's place on the 640 x 480 frame.
    static constexpr long kX = 50, kY = 36, kWidth = 540, kHeight = 410;
    // The ink of the page's lines; the title and the closing line are in kTitleInk.
    static constexpr uint16_t kLineInk = Rgb(72, 40, 24), kTitleInk = Rgb(176, 24, 24);

private:
    enum class Align { Left, Centre, Right };
    // A row of text whose left edge, centre or right edge is at x, with its top at y; `roomBelow` is
    // the height the page has left for it (a row that does not fit shows as an overflow).
    void AddText(const std::string& utf8, Align align, long x, long y, uint16_t colour, long roomBelow);
    void AddFilled(long x, long y, long width, long height, uint16_t colour, long z);

    QelOffScreenBuffer* buffer = nullptr;
    qel::platform::Font* font = nullptr;
    std::vector<QelGuider> texts;
    std::vector<QelGuider> sprites, pics;  // the paper and its border
};
