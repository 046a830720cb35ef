/*
 * Chooses between two text paths by script: Chinese is turned into Big5 for drawing and breaking,
 * and its broken lines come back as UTF-8, while spaced languages stay in UTF-8 throughout. No
 * state is kept between calls, so a caller must measure and draw with the same script and font for
 * the lines to fit.
 */
#include "game/shell/ShownText.h"

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/LineBreak.h"

bool ShowText(QelOffScreenBuffer& osb, const QelGuider& sprite, std::string_view utf8, const unsigned char* colour,
              const unsigned char* mask, qel::platform::Font* font, lang::Script script, long boxWidthPx) {
    const bool shown = script == lang::Script::ChineseCells
                           ? osb.SetText(sprite, qel::platform::Utf8ToBig5(std::string(utf8)).c_str(), colour, mask, font)
                           : osb.SetTextUtf8(sprite, utf8, colour, mask, font);
    // If the text could not be set, the sprite's box is left as it was.
    if (shown) osb.SetTextBox(sprite, boxWidthPx, 0);
    return shown;
}

std::vector<std::string> BreakShownLines(std::string_view utf8, lang::Script script, long boxWidthPx,
                                         long chineseBytesPerLine, const qel::platform::Font& font) {
    if (script == lang::Script::SpacedWords)
        return qel::util::BreakWords(utf8, boxWidthPx,
                                     [&font](std::string_view line) { return long{font.Utf8Width(line)}; });
    std::vector<std::string> lines =
        qel::util::BreakLines(qel::platform::Utf8ToBig5(std::string(utf8)), chineseBytesPerLine);
    for (std::string& line : lines) line = qel::platform::Big5ToUtf8(line);
    return lines;
}

long SmallCellHeight(lang::Script script) {
    return script == lang::Script::SpacedWords ? kSpacedSmallCellHeight : kChineseSmallCellHeight;
}

std::vector<std::string> CaptionRows(std::initializer_list<std::string_view> pieces, lang::Script script,
                                     long boxWidthPx, size_t rows, const qel::platform::Font& font) {
    std::vector<std::string> whole, broken;
    for (std::string_view piece : pieces) {
        if (piece.empty()) continue;
        whole.emplace_back(piece);
        if (script != lang::Script::SpacedWords) continue;
        // The byte count of 0 is not used here, since only spaced text gets this far.
        for (std::string& row : BreakShownLines(piece, script, boxWidthPx, 0, font)) broken.push_back(std::move(row));
    }
    // With three rows, pieces that break into 1 and 2 fit and come back broken; 2 and 2 make four,
    // so both come back whole.
    return script == lang::Script::SpacedWords && broken.size() <= rows ? broken : whole;
}
