/*
 * Puts a framed page of text in front of a screen by adding sprites to an off-screen buffer, and
 * takes it away again. Show lays down the paper and four border strips, then the title, the broken
 * lines and the closing line. The handles of what it creates go into three lists, which Hide walks
 * to remove them from the same buffer. The buffer pointer doubles as the shown flag, so that
 * buffer must stay alive until Hide has run.
 */
#include "game/shell/HelpPage.h"

#include <algorithm>
#include <string>

#include "game/content/HelpLines.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/shell/Colour16.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/compositor/QelSprite.h"

namespace {

constexpr uint16_t kPaper = Rgb(246, 234, 206);
constexpr uint16_t kBorder = Rgb(110, 35, 30);

// Nearer than what any screen shows while it waits for the player.
constexpr long kPaperZ = 6000, kBorderZ = 5999, kTextZ = 5000;
constexpr long kBorderWidth = 2;
constexpr long kTextX = 78, kTitleY = 50, kFirstLineY = 84, kLineStep = 21, kCloseY = 414, kCloseRightMargin = 20;
constexpr long kGlyphByteWidth = 8;
// The left margin is repeated on the right: 540 - 2 * (78 - 50) = 484 pixels, which gives 484 / 8
// = 60 whole bytes a row.
constexpr long kLineWidth = HelpPage::kWidth - 2 * (kTextX - HelpPage::kX);
constexpr long kLineBytes = kLineWidth / kGlyphByteWidth;

}  // namespace

void HelpPage::Show(QelOffScreenBuffer& onto, qel::platform::Font& textFont, std::span<const content::Text> lines) {
    Hide();
    buffer = &onto;
    font = &textFont;
    AddFilled(kX, kY, kWidth, kHeight, kPaper, kPaperZ);
    AddFilled(kX, kY, kWidth, kBorderWidth, kBorder, kBorderZ);
    AddFilled(kX, kY + kHeight - kBorderWidth, kWidth, kBorderWidth, kBorder, kBorderZ);
    AddFilled(kX, kY, kBorderWidth, kHeight, kBorder, kBorderZ);
    AddFilled(kX + kWidth - kBorderWidth, kY, kBorderWidth, kHeight, kBorder, kBorderZ);

    AddText(lang::Shown(content::kHelpTitle), Align::Centre, kX + kWidth / 2, kTitleY, kTitleInk, kFirstLineY - kTitleY);
    long y = kFirstLineY;
    for (const content::Text& text : lines)
        for (const std::string& row :
             BreakShownLines(lang::Shown(text), lang::Current().script, kLineWidth, kLineBytes, textFont)) {
            // Rows start at 84, 105 and so on; the sixteenth, at 399, is the last to start above
            // the closing line and has 15 pixels left.
            AddText(row, Align::Left, kTextX, y, kLineInk, kCloseY - y);
            y += kLineStep;
        }
    AddText(lang::Shown(content::kHelpClose), Align::Right, kX + kWidth - kCloseRightMargin, kCloseY, kTitleInk,
            kY + kHeight - kBorderWidth - kCloseY);
}

void HelpPage::Hide() {
    if (!buffer) return;
    // The paper and border sprites were created from the pictures, so sprites go before pictures.
    for (QelGuider& sprite : texts) buffer->RemoveSprite(sprite);
    for (QelGuider& sprite : sprites) buffer->RemoveSprite(sprite);
    for (QelGuider& pic : pics) buffer->RemovePic(pic);
    texts.clear();
    sprites.clear();
    pics.clear();
    buffer = nullptr;
    font = nullptr;
}

void HelpPage::AddText(const std::string& utf8, Align align, long x, long y, uint16_t colour, long roomBelow) {
    QelGuider sprite = buffer->CreateSprite(QelGuider(), kTextZ);
    buffer->SetMask(sprite, true);
    const long boxWidth = align == Align::Left ? kLineWidth : kWidth - 2 * kBorderWidth;
    ShowText(*buffer, sprite, utf8, PixelBytes(colour).data(), nullptr, font, lang::Current().script, boxWidth);
    // A row starting below the closing line has negative room, for example 414 - 420 = -6, so the
    // box height is held at 1 or more.
    buffer->SetTextBox(sprite, boxWidth, std::max(roomBelow, 1L));
    // The width is known only once the text is set, so placing comes last: a centred row 100 wide
    // at x = 320 starts at 270.
    const QelSprite* shown = buffer->GetSpritePtr(sprite);
    const long width = shown ? shown->GetWidth() : 0;
    const long left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    buffer->MoveSprite(sprite, left, y);
    buffer->SetSpriteVisible(sprite, true);
    texts.push_back(sprite);
}

void HelpPage::AddFilled(long x, long y, long width, long height, uint16_t colour, long z) {
    QelGuider pic = buffer->CreatePic(QelGuider());
    QelPicBlock* block = buffer->GetPicBlockPtr(pic);
    const std::array<unsigned char, 2> fill = PixelBytes(colour);
    // Inverting the first byte makes the mask colour differ from the fill, so no pixel of the
    // rectangle counts as masked out.
    const unsigned char mask[2] = {static_cast<unsigned char>(~fill[0]), fill[1]};
    block->Reset(QelPicBlock::Color16, width, height, fill.data());
    block->SetMask(mask);
    QelGuider sprite = buffer->CreateSprite(pic, z);
    buffer->MoveSprite(sprite, x, y);
    buffer->SetSpriteVisible(sprite, true);
    pics.push_back(pic);
    sprites.push_back(sprite);
}
