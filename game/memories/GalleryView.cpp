/*
 * Shows the endings as tiles built from compositor sprites and turns mouse and key input into a
 * replay, a focus move or a return. Enable reads the gallery file and builds the whole screen,
 * noting its sprites in `shown`; Disable removes them again, so the two belong in pairs. TileRect
 * is the source of the tile geometry for drawing, hit tests and focus items alike. Choosing or
 * going back by key calls the mouse handlers, so both ways meet the same checks. The text layout
 * follows the script in use: fixed lines for Chinese, measured or broken rows otherwise.
 */
#include "game/memories/GalleryView.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "game/content/EndingLines.h"
#include "game/content/HelpLines.h"
#include "game/content/MemoriesLines.h"
#include "game/content/RecordNames.h"
#include "game/shell/Colour16.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/MusicTracks.h"
#include "game/shell/ShownText.h"
#include "game/shell/ViewIds.h"
#include "game/story/EndingView.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/compositor/QelSprite.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

namespace {

constexpr uint32_t kIoPicGroup = 0;
constexpr unsigned char kMenuTrack = music_tracks::kStartMenu;

// A larger z lies farther back: the night background is behind the tiles, then come pictures,
// texts and, in front, the focus frame.
constexpr long kBackgroundZ = 90000, kTileZ = 80000, kPictureZ = 70000, kTextZ = 60000, kFocusZ = 50000;
// A step is the tile's size plus the gap: 148 + 8 = 156 across and 184 + 12 = 196 down. The fourth
// tile ends at 16 + 3 * 156 + 148 = 632, inside the 640 pixels.
constexpr long kTileLeft = 16, kTileTop = 56, kTileStepX = 156, kTileStepY = 196, kTileW = 148, kTileH = 184;
// The width leaves the inset on both sides, 148 - 2 * 4 = 140. The picture ends 4 + 73 = 77 pixels
// below the tile's top, above the title at 86.
constexpr long kPictureInset = 4, kPictureW = 140, kPictureH = 73;
constexpr long kTitleDy = 86, kLineStep = 22;
constexpr long kLockW = 40, kLockH = 48;
constexpr long kScreenW = 640, kHeaderY = 20, kCountW = 48, kDamagedY = 432, kHintY = 454;
// The room of a text: a tile's lines its picture's width, the title up to the count, the lines
// at the foot the screen's width within its margins.
constexpr long kTileTextBoxW = kPictureW, kCountX = kScreenW - kTileLeft - kCountW;
// The count starts at 640 - 16 - 48 = 576, so the title has 576 - 16 - 8 = 552 pixels and the foot
// lines have 608.
constexpr long kTitleBoxW = kCountX - kTileLeft - 8, kFootBoxW = kScreenW - 2 * kTileLeft;
// Languages with spaces: the count's room, and the rows of a tile's lines, closer than Chinese
// lines so that a broken line keeps the tile's height.
constexpr long kSpacedCountW = 160, kSpacedRowStep = 18;

constexpr uint16_t kNight = Rgb(34, 30, 64);
constexpr uint16_t kTile = Rgb(62, 56, 104);
constexpr uint16_t kLockedTile = Rgb(48, 44, 70);
constexpr uint16_t kGold = Rgb(255, 222, 140);
constexpr uint16_t kPale = Rgb(220, 214, 240);
constexpr uint16_t kWarning = Rgb(255, 120, 110);
constexpr uint16_t kLockBody = Rgb(150, 140, 170);
constexpr uint16_t kLockHole = Rgb(40, 36, 60);
// Serves as the see-through colour of the lock and the texts, so no ink or lock colour may equal
// it.
constexpr uint16_t kMask = Rgb(255, 0, 255);

// A padlock: a ring over a body with a keyhole, on the mask colour.
void DrawLock(QelPicBlock& pic) {
    // The fill and the mask must be the same colour: pixels not drawn below then let the tile show
    // through.
    pic.Reset(QelPicBlock::Color16, kLockW, kLockH, PixelBytes(kMask).data());
    pic.SetMask(PixelBytes(kMask).data());
    auto put = [&](long x, long y, uint16_t c) {
        const auto b = PixelBytes(c);
        unsigned char* p = pic.GetPixel(x, y);
        p[0] = b[0];
        p[1] = b[1];
    };
    const long cx = kLockW / 2, cy = 20;
    for (long y = 0; y < kLockH; ++y)
        for (long x = 0; x < kLockW; ++x) {
            // The ring is the upper half of a band between radius 9 and 14 around (20, 20). Pixel
            // (20, 8) has d2 = 144, between 81 and 196, and belongs to it. The body covers columns
            // 2 to 37 from row 20 down and is tested first, so it wins the row they share. The
            // keyhole is a disc of radius 3 around (20, 31) with a slot three pixels wide down to
            // row 40.
            const long dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
            const bool ring = y <= cy && d2 <= 14 * 14 && d2 >= 9 * 9;
            const bool body = y >= 20 && x >= 2 && x < kLockW - 2;
            const long hx = x - cx, hy = y - 31;
            const bool hole = (hx * hx + hy * hy <= 9) || (y >= 31 && y <= 40 && hx >= -1 && hx <= 1);
            if (body) put(x, y, hole ? kLockHole : kLockBody);
            else if (ring) put(x, y, kLockBody);
        }
}

// Digits as the gallery always wrote them, at least `width` wide with leading zeros.
std::string Digits(int value, int width = 1) {
    char text[16];
    // The star takes the width from the argument: Digits(3, 2) gives "03", Digits(3) gives "3". A
    // longer number is not cut to the width.
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

std::string ReachedIn(const GalleryEntry& e) {
    // The name table is indexed with this, so a guardian outside 0..2 falls back to the first
    // name, although Parse lets no such value through.
    const int32_t guardian = e.guardian >= 0 && e.guardian <= 2 ? e.guardian : 0;
    // Day 1 picks the first wording, the other half of the month, day 16, the second.
    return lang::Format(lang::Shown(content::kGalleryReachedIn[e.day == 1 ? 0 : 1]),
                        {lang::Shown(content::kGuardianNames[guardian]), Digits(e.year), Digits(e.month)});
}

std::string Day(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The stored seconds become a day in the computer's own time zone, so the same file can show
    // another day elsewhere. tm_year counts from 1900 and tm_mon from 0: 100, 2 and 5 become
    // "2000", "03" and "05".
    localtime_r(&t, &local);
    return lang::Format(lang::Shown(content::kGalleryFirstDay),
                        {Digits(local.tm_year + 1900, 4), Digits(local.tm_mon + 1, 2), Digits(local.tm_mday, 2)});
}

}  // namespace

QAF_BEGIN_MESSAGE_MAP(GalleryView, QelWnd)
    QafOnMouse<&GalleryView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&GalleryView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnKey<&GalleryView::OnKeyDown>(WM_KEYDOWN),
    QafOnMouse<&GalleryView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnTimer<&GameView::OnTimer>(),
QAF_END_MESSAGE_MAP()

QelRect GalleryView::TileRect(int32_t ending) {
    if (ending < 0 || ending >= EndingGallery::kEndings) return QelRect();
    // Ending 5 is column 1 of row 1: x = 16 + 156 = 172, y = 56 + 196 = 252. The corners are
    // inclusive, hence the - 1: the tile runs to (319, 435).
    const long x = kTileLeft + (ending % 4) * kTileStepX, y = kTileTop + (ending / 4) * kTileStepY;
    return QelRect(x, y, x + kTileW - 1, y + kTileH - 1);
}

int32_t GalleryView::EndingAt(int32_t x, int32_t y) {
    // Points in the gaps between tiles, such as x = 166, belong to no ending and give -1.
    for (int32_t e = 0; e < EndingGallery::kEndings; ++e)
        if (TileRect(e).PtInRect(static_cast<long>(x), static_cast<long>(y))) return e;
    return -1;
}

std::vector<FocusRing::Item> GalleryView::TileItems() {
    std::vector<FocusRing::Item> items;
    for (int32_t e = 0; e < EndingGallery::kEndings; ++e) {
        const QelRect r = TileRect(e);
        items.push_back({e, r.left, r.top, r.right, r.bottom});
    }
    return items;
}

// The reference points into a vector, so it holds only until the next Add, which may move the
// entries.
GalleryView::Shown& GalleryView::Add() { return shown.emplace_back(); }

void GalleryView::Filled(long x, long y, long w, long h, uint16_t colour, long z) {
    Shown& s = Add();
    // Both handles go into the entry, since Disable removes what it finds there and nothing else.
    s.pic = pQOSB->CreatePic(QelGuider());
    if (QelPicBlock* block = pQOSB->GetPicBlockPtr(s.pic)) block->Reset(QelPicBlock::Color16, w, h, PixelBytes(colour).data());
    s.sprite = pQOSB->CreateSprite(s.pic, z);
    pQOSB->MoveSprite(s.sprite, x, y);
}

void GalleryView::Label(const std::string& utf8, long x, long y, long boxWidth, uint16_t colour, long z) {
    Shown& s = Add();
    // The sprite starts without a picture and gets its content from ShowText. `s.pic` stays unset,
    // so Disable removes just the sprite. The label is then the last entry of `shown`, which
    // Enable relies on to move the count.
    s.sprite = pQOSB->CreateSprite(QelGuider(), z);
    pQOSB->MoveSprite(s.sprite, x, y);
    pQOSB->SetMask(s.sprite, true);
    const auto ink = PixelBytes(colour), mask = PixelBytes(kMask);
    ShowText(*pQOSB, s.sprite, utf8, ink.data(), mask.data(), &integration->textFont, lang::Current().script, boxWidth);
}

long GalleryView::LabelRows(const std::string& utf8, long x, long y, uint16_t colour) {
    for (const std::string& row :
         BreakShownLines(utf8, lang::Current().script, kTileTextBoxW, kTileTextBoxW / 8, integration->textFont)) {
        Label(row, x, y, kTileTextBoxW, colour, kTextZ);
        // A text of two rows starting at 86 returns 86 + 2 * 18 = 122, where the next text begins.
        y += kSpacedRowStep;
    }
    return y;
}

unsigned char GalleryView::Enable() {
    integration->cdPlayer.PlayTrack(kMenuTrack);
    // Read fills the message only for a damaged file, so an old notice would otherwise stay on the
    // screen.
    notice.clear();
    if (gallery.Read(EndingGallery::FilePath(), &notice) == EndingGallery::ReadResult::Damaged) {
        std::fprintf(stderr, "game: %s\n", notice.c_str());
        qel::platform::Trace("gallery damaged");
    }
    qel::platform::Trace("gallery " + std::to_string(gallery.ReachedCount()) + " of 8");

    const bool chinese = lang::Current().script == lang::Script::ChineseCells;
    Filled(0, 0, 640, 480, kNight, kBackgroundZ);
    // Outside Chinese the title gives way to the wider count: 608 - 160 - 8 = 440 pixels, ending
    // at 456. A count of the full 160 pixels then starts at 640 - 16 - 160 = 464.
    Label(lang::Shown(content::kGalleryTitle), kTileLeft, kHeaderY,
          chinese ? kTitleBoxW : kFootBoxW - kSpacedCountW - 8, kGold, kTextZ);
    const std::string count = lang::Format(lang::Shown(content::kGalleryReachedCount),
                                           {std::to_string(gallery.ReachedCount()), std::to_string(EndingGallery::kEndings)});
    if (chinese) {
        Label(count, kCountX, kHeaderY, kCountW, kPale, kTextZ);
    } else {
        // Other languages end the count at the right margin, with the room the title leaves.
        Label(count, kCountX, kHeaderY, kSpacedCountW, kPale, kTextZ);
        // The width is known only once the text is rendered, so the label is placed first and
        // moved after: 100 pixels wide, it goes to 640 - 16 - 100 = 524. The local `shown` hides
        // the member, hence `this->`.
        const QelSprite* shown = pQOSB->GetSpritePtr(this->shown.back().sprite);
        if (shown && shown->GetPicPtr())
            pQOSB->MoveSprite(this->shown.back().sprite, kScreenW - kTileLeft - shown->GetPicPtr()->GetWidth(), kHeaderY);
    }
    for (int32_t e = 0; e < EndingGallery::kEndings; ++e) {
        const QelRect r = TileRect(e);
        const GalleryEntry& entry = gallery.Entry(e);
        Filled(r.left, r.top, kTileW, kTileH, entry.reached ? kTile : kLockedTile, kTileZ);
        const long px = r.left + kPictureInset, py = r.top + kPictureInset;
        if (!entry.reached) {
            Shown& lock = Add();
            lock.pic = pQOSB->CreatePic(QelGuider());
            if (QelPicBlock* block = pQOSB->GetPicBlockPtr(lock.pic)) DrawLock(*block);
            lock.sprite = pQOSB->CreateSprite(lock.pic, kPictureZ);
            // Centred in the tile: (140 - 40) / 2 = 50 pixels right of the inset and (184 - 48) /
            // 2 = 68 below the top.
            pQOSB->MoveSprite(lock.sprite, px + (kPictureW - kLockW) / 2, r.top + (kTileH - kLockH) / 2);
            locks[static_cast<size_t>(e)] = lock.sprite;
            continue;
        }
        const std::string pictures = EndingView::PicturePrefix(e);
        QelGuider full = CreateGamePic(kIoPicGroup, qel::platform::Utf8ToBig5(pictures + "_1").c_str());
        // Without its picture a tile still gets its texts, and IsPictureShown tells false for it.
        if (full.IsValid()) {
            Shown& thumb = Add();
            thumb.pic = pQOSB->CreatePicZoom(full, kPictureW, kPictureH);
            // The full-size picture is not in `shown`, so Disable would not remove it; it goes as
            // soon as the small one is made.
            pQOSB->RemovePic(full);
            thumb.sprite = pQOSB->CreateSprite(thumb.pic, kPictureZ);
            pQOSB->MoveSprite(thumb.sprite, px, py);
            thumbs[static_cast<size_t>(e)] = thumb.sprite;
        }
        if (chinese) {
            Label(lang::Shown(content::kEndingTitles[e]), px, r.top + kTitleDy, kTileTextBoxW, kGold, kTextZ);
            Label(ReachedIn(entry), px, r.top + kTitleDy + kLineStep, kTileTextBoxW, kPale, kTextZ);
            Label(Day(entry.firstTime), px, r.top + kTitleDy + 2 * kLineStep, kTileTextBoxW, kPale, kTextZ);
            continue;
        }
        // Other languages break a line that is longer than the tile is wide onto the next rows.
        long y = r.top + kTitleDy;
        // Each call returns where the next text starts, so a title of two rows pushes the lines
        // below it down.
        y = LabelRows(lang::Shown(content::kEndingTitles[e]), px, y, kGold);
        y = LabelRows(ReachedIn(entry), px, y, kPale);
        LabelRows(Day(entry.firstTime), px, y, kPale);
    }
    // The notice itself went to stderr; here it only decides whether the fixed warning is shown.
    if (!notice.empty()) Label(lang::Shown(content::kGalleryDamaged), kTileLeft, kDamagedY, kFootBoxW, kWarning, kTextZ);
    Label(lang::Shown(content::kGalleryHint), kTileLeft, kHintY, kFootBoxW, kPale, kTextZ);
    focus.SetItems(TileItems());
    focus.UpdateFrame(*pQOSB, kFocusZ);
    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char GalleryView::Disable() {
    helpPage.Hide();
    focus.RemoveFrame(*pQOSB);  // the focus itself stays for the return from a replay
    for (Shown& s : shown) {
        if (s.sprite.IsValid()) pQOSB->RemoveSprite(s.sprite);
        if (s.pic.IsValid()) pQOSB->RemovePic(s.pic);
    }
    shown.clear();
    // These hold the same handles as `shown`, whose sprites are already gone, so they are cleared
    // and not removed a second time.
    thumbs = {};
    locks = {};
    return 1;
}

unsigned char GalleryView::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 0;  // the click only closes the help page
    const int32_t ending = EndingAt(x, y);
    // The -1 of a click between tiles must be caught before Entry indexes with it. A locked tile
    // ignores the click.
    if (ending < 0 || !gallery.Entry(ending).reached) return 0;
    auto* view = dynamic_cast<EndingView*>(integration->FindView(kEndingViewId));
    if (!view) return 0;
    qel::platform::Trace("gallery replay " + std::to_string(ending));
    // Both fields have to be set before PushStatus hands over to the ending view.
    view->endingIndex = ending;
    view->replay = true;
    integration->PushStatus(kEndingViewId);
    return 0;
}

unsigned char GalleryView::OnKeyDown(uint32_t key, int32_t, int32_t) {
    // The key that closes the help page does nothing else, so Escape there does not also leave the
    // gallery.
    if (CloseHelpPage()) return 0;
    if (key == kHelpKey) {
        ShowHelpPage(content::kGalleryHelpLines);
        return 0;
    }
    if (FocusRing::IsBackKey(key)) return OnRButtonDown(0, 0, 0);
    const std::optional<FocusRing::Direction> direction = FocusRing::DirectionOf(key);
    // Keys the gallery has no use for return 1, the ones it handles 0.
    if (!direction && !FocusRing::IsChooseKey(key)) return 1;
    focus.SetItems(TileItems());
    if (!direction && focus.Focused()) {
        const FocusRing::Item item = *focus.Focused();
        qel::platform::Trace("choose ending " + std::to_string(item.id));
        // A click on the tile's centre leads back to the same ending through EndingAt, so Enter on
        // a locked tile does nothing.
        return OnLButtonDown(MK_LBUTTON, static_cast<int32_t>(item.CentreX()), static_cast<int32_t>(item.CentreY()));
    }
    // An arrow moves the focus; Enter with none yet shows it on the first tile.
    focus.Move(direction.value_or(FocusRing::Direction::Right));
    if (const FocusRing::Item* item = focus.Focused()) qel::platform::Trace("focus ending " + std::to_string(item->id));
    focus.UpdateFrame(*pQOSB, kFocusZ);
    pQOSB->Redraw(true, true);
    return 0;
}

unsigned char GalleryView::OnMouseMove(uint32_t, int32_t x, int32_t y) {
    // Under the help page the focus stays where it was.
    if (IsHelpPageShown()) return 1;
    focus.SetItems(TileItems());
    const int32_t ending = EndingAt(x, y);
    focus.FocusId(ending >= 0 ? std::optional<int32_t>(ending) : std::nullopt);
    // The frame belongs to the keys: the first pointer move after them removes it and redraws, and
    // later moves skip that work.
    if (focus.ByKeys()) {
        focus.SetByKeys(false);
        focus.RemoveFrame(*pQOSB);
        pQOSB->Redraw(true, true);
    }
    return 1;
}

unsigned char GalleryView::OnRButtonDown(uint32_t, int32_t, int32_t) {
    // With the help page open, the first right click closes it and the next one leaves.
    if (CloseHelpPage()) return 0;
    integration->PopStatus(1);
    return 0;
}
