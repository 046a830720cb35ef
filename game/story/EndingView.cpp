/*
 * Plays the farewell and one ending as a single run of eight pages. Enable creates the sprites
 * hidden, fills the rows with text, loads the pictures and then only sets startPending; the next
 * timer tick starts PlaySequence, which goes through the pages with ShowPage and Pause. SetRowText
 * has to fill hasContinuation before PlaceRows stacks the rows. endingIndex must be set before
 * Enable, because the ending's pictures, lines and music are chosen there.
 */
#include "game/story/EndingView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/content/EndingLines.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "game/shell/ViewIds.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {

constexpr uint32_t kIoPicGroup = 0;
constexpr long kTextDepth = 30000;
// Page k lies at 70000 - 1000 k, so a later page is nearer than the one it replaces.
constexpr long kFirstPageDepth = 70000;
// Depth falls towards the viewer: page 0 lies at 70000 and page 7 at 63000, all of them behind the
// text at 30000.
constexpr long kPageDepthStep = 1000;
constexpr long kPageX = 70;
constexpr long kPageY = 0;
constexpr long kFadeMs = 2000;
constexpr unsigned long kRowMs = 1000;
constexpr unsigned long kPageEndMs = 1000;
// The cue in the bottom right corner, under the last row of text.
constexpr long kCueRight = 634, kCueY = 462;
constexpr long kCueHeight = 480 - kCueY;
// A row reaches from its start to the screen's right edge, down to the next row.
constexpr long kRowWidth = 640 - content::kEndingRowX;

constexpr const char* kFarewellPictures[EndingView::kFarewellPages] = {"裸女_1", "裸女_2", "裸女_3"};

struct EndingRow {
    const char* picturePrefix;  // UTF-8; the pictures are prefix + "_1" ... "_5"
    unsigned char track;
};

// Indexed by endingIndex, so the order of the rows must match the order of the endings in
// content::EndingPageLines.
constexpr EndingRow kEndings[content::kEndingCount] = {
    {"大唐皇帝", 14}, {"正宮太后", 15}, {"後宮寵妃", 15}, {"天界仙女", 15},
    {"魔界妖女", 16}, {"出家為尼", 16}, {"打入冷宮", 16}, {"青樓艷妓", 16},
};

}  // namespace

// The range check lets callers pass an index that names no ending; 0 then stands for no track.
unsigned char EndingView::Track(int32_t ending) {
    return ending >= 0 && ending < content::kEndingCount ? kEndings[ending].track : 0;
}

const char* EndingView::PicturePrefix(int32_t ending) {
    return ending >= 0 && ending < content::kEndingCount ? kEndings[ending].picturePrefix : nullptr;
}

QAF_BEGIN_MESSAGE_MAP(EndingView, QelWnd)
    QafOnMouse<&GameView::OnIgnoredMouse>(WM_LBUTTONDOWN),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

unsigned char EndingView::Enable() {
    // These positions hold only until PlaceRows runs at the end of the filling, which moves the
    // rows again to make room for continuations.
    for (auto& page : textLines)
        for (size_t r = 0; r < kRowsPerPage; ++r) {
            page[r] = pQOSB->CreateSprite(QelGuider(), kTextDepth);
            pQOSB->MoveSprite(page[r], content::kEndingRowX,
                              content::kEndingRowY + content::kEndingRowStep * static_cast<long>(r));
            pQOSB->SetSpriteVisible(page[r], false);
        }
    for (auto& page : continuations)
        for (QelGuider& sprite : page) {
            sprite = pQOSB->CreateSprite(QelGuider(), kTextDepth);
            pQOSB->SetSpriteVisible(sprite, false);
        }
    // The counts and texts are cleared because SetRowText only ever raises lineCounts; without
    // this, rows from an earlier ending would still be counted and read aloud.
    hasContinuation = {};
    rowTexts = {};
    lineCounts.fill(0);

    for (const content::EndingPageLine& line : content::FarewellLines())
        SetRowText(static_cast<size_t>(line.page), static_cast<size_t>(line.row), line.text);
    for (size_t k = 0; k < kFarewellPages; ++k)
        pictures[k] = CreateGamePic(kIoPicGroup, qel::platform::Big5(kFarewellPictures[k]));

    // With an index outside the table the farewell still plays, but pages 3 to 7 get no new
    // pictures or lines and no music starts here.
    if (endingIndex >= 0 && endingIndex < content::kEndingCount) {
        const EndingRow& ending = kEndings[endingIndex];
        // The picture numbers start at 1 on the first page after the farewell: page 3 loads prefix
        // + "_1" and page 7 prefix + "_5".
        for (size_t k = kFarewellPages; k < kPageCount; ++k) {
            const std::string key =
                std::string(ending.picturePrefix) + "_" + std::to_string(k - kFarewellPages + 1);
            pictures[k] = CreateGamePic(kIoPicGroup, qel::platform::Utf8ToBig5(key).c_str());
        }
        for (const content::EndingPageLine& line : content::EndingPageLines(endingIndex))
            SetRowText(static_cast<size_t>(line.page), static_cast<size_t>(line.row), line.text);
        if (integration->MusicPlays()) integration->cdPlayer.PlayTrack(ending.track);
    }

    // Runs after all the texts are set, as only then is it known which rows have a continuation.
    for (size_t k = 0; k < kPageCount; ++k) PlaceRows(k);

    clickCue = pQOSB->CreateSprite(QelGuider(), kTextDepth);
    ShowText(*pQOSB, clickCue, lang::Shown(content::kEndingClickCue), textColour, nullptr, &integration->textFont,
             lang::Current().script, kCueRight);
    pQOSB->SetTextBox(clickCue, kCueRight, kCueHeight);
    // The cue ends at the right margin, so its width must be read after its text is set: a cue 100
    // pixels wide starts at x 534.
    const QelSprite* cue = pQOSB->GetSpritePtr(clickCue);
    pQOSB->MoveSprite(clickCue, kCueRight - (cue ? cue->GetWidth() : 0), kCueY);
    pQOSB->SetSpriteVisible(clickCue, false);
    for (size_t k = 0; k < kPageCount; ++k) {
        pictureSprites[k] = pQOSB->CreateSprite(pictures[k], kFirstPageDepth - kPageDepthStep * static_cast<long>(k));
        pQOSB->MoveSprite(pictureSprites[k], kPageX, kPageY);
        pQOSB->SetSpriteVisible(pictureSprites[k], false);
    }
    startPending = 1;
    return 1;
}

unsigned char EndingView::Disable() {
    integration->cdPlayer.Stop();
    pQOSB->RemoveSprite(clickCue);
    for (QelGuider& sprite : pictureSprites) pQOSB->RemoveSprite(sprite);
    for (QelGuider& picture : pictures) pQOSB->RemovePic(picture);
    for (auto& page : textLines)
        for (QelGuider& line : page) pQOSB->RemoveSprite(line);
    for (auto& page : continuations)
        for (QelGuider& line : page) pQOSB->RemoveSprite(line);
    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char EndingView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    // The flag is cleared before the call, because the sequence waits for many seconds inside this
    // handler; a tick handled during those waits must not start it a second time.
    if (startPending) {
        startPending = 0;
        PlaySequence();
    }
    pQOSB->DrawToScreen(0, 0);
    return 1;
}

void EndingView::PlaySequence() {
    qel::platform::Trace("ending view " + std::to_string(endingIndex));
    for (size_t k = 0; k < kPageCount; ++k) ShowPage(k);
    // Nothing moves on the last page: a cue says that a click goes on.
    pQOSB->SetSpriteVisible(clickCue, true);
    pQOSB->RedrawSprite(clickCue, true);
    integration->WaitButton(QelIntegration::LeftButton);
    pQOSB->SetSpriteVisible(clickCue, false);
    // replay is cleared before the view is left, so that the next ending shown by this view goes
    // on to the staff clip unless the flag is set again.
    if (replay) {
        replay = false;
        integration->PopStatus(1);
        return;
    }
    integration->PushStatus(kStaffMovieViewId);
}

// Shows one page: the new picture fades in over the old page, and only after the fade are the old
// picture and its rows hidden, so no gap appears between the two. Page 0 has no page before it to
// hide.
void EndingView::ShowPage(size_t k) {
    qel::platform::Trace("ending page " + std::to_string(k));
    PlayEffect(SoundEffect::PageTurn);
    pQOSB->PutImageRandomly(kFadeMs, pictureSprites[k], true);
    Pause(static_cast<unsigned long>(kFadeMs));
    if (k > 0) {
        pQOSB->SetSpriteVisible(pictureSprites[k - 1], false);
        for (const QelGuider& line : textLines[k - 1]) pQOSB->SetSpriteVisible(line, false);
        for (const QelGuider& line : continuations[k - 1]) pQOSB->SetSpriteVisible(line, false);
    }
    pQOSB->SetSpriteVisible(pictureSprites[k], true);
    pQOSB->Redraw(true, true);
    integration->readAloud.SayLines(rowTexts[k]);
    // Rows past the last line are silent one-second pauses.
    const size_t lastRow = std::min(static_cast<size_t>(std::max(lineCounts[k], 0)), kRowsPerPage - 1);
    for (size_t r = 0; r <= lastRow; ++r) {
        pQOSB->SetSpriteVisible(textLines[k][r], true);
        pQOSB->RedrawSprite(textLines[k][r], true);
        if (hasContinuation[k][r]) {
            pQOSB->SetSpriteVisible(continuations[k][r], true);
            pQOSB->RedrawSprite(continuations[k][r], true);
        }
        Pause(kRowMs);
    }
    Pause(kPageEndMs);
}

void EndingView::Pause(unsigned long ms) {
    if (replay)
        integration->Wait(ms, QelIntegration::LeftButton);
    else
        integration->WaitTime(ms);
}

// Sets the text of one row and of its continuation. The page and row are not checked here, so the
// line tables must stay below kPageCount and kRowsPerPage.
void EndingView::SetRowText(size_t page, size_t row, const content::Text& text) {
    const lang::Script script = lang::Current().script;
    std::vector<std::string> parts =
        BreakShownLines(lang::Shown(text), script, kRowWidth, content::kEndingRowBytes, integration->textFont);
    // An empty text may break into no parts at all; one empty part keeps parts[0] valid.
    if (parts.empty()) parts.emplace_back();
    ShowText(*pQOSB, textLines[page][row], parts[0], textColour, nullptr, &integration->textFont, script, kRowWidth);
    pQOSB->SetTextBox(textLines[page][row], kRowWidth, content::kEndingRowStep);
    // A line too long for its row goes on in the row below, shown with it; a third part would not fit.
    hasContinuation[page][row] = parts.size() > 1;
    if (parts.size() > 1) {
        std::string rest = parts[1];
        for (size_t i = 2; i < parts.size(); ++i) rest += " " + parts[i];
        ShowText(*pQOSB, continuations[page][row], rest, textColour, nullptr, &integration->textFont, script,
                 kRowWidth);
        pQOSB->SetTextBox(continuations[page][row], kRowWidth, content::kEndingRowStep);
    }
    // The count follows the highest row used, not the number of calls: lines in rows 0 and 3 give
    // 4, and the empty rows between them keep their pause.
    lineCounts[page] = std::max(lineCounts[page], static_cast<int32_t>(row) + 1);
    rowTexts[page][row] = lang::Shown(text);
}

// Each continuation pushes all later rows down by one step. If only row 2 has one, it takes the
// place of row 3, and row 3 moves to where row 4 would be.
void EndingView::PlaceRows(size_t page) {
    long y = content::kEndingRowY;
    for (size_t r = 0; r < kRowsPerPage; ++r) {
        pQOSB->MoveSprite(textLines[page][r], content::kEndingRowX, y);
        y += content::kEndingRowStep;
        if (!hasContinuation[page][r]) continue;
        pQOSB->MoveSprite(continuations[page][r], content::kEndingRowX, y);
        y += content::kEndingRowStep;
    }
}
