/*
 * Draws a page of setting rows over the current screen and turns keys, clicks and pointer moves
 * into changes of the shared settings. Enable builds the sprites and frames the first row; input
 * then reaches Change, which steps a setting, applies it, saves it and renews the shown value.
 * Build has to run before Focus, because it fills the focus ring and the value texts that are read
 * aloud. The sprites stay listed in `shown` and `valueSprites` until RemoveAll takes them out, on
 * closing or on a change of language.
 */
#include "game/shell/SettingsView.h"

#include <cstdio>
#include <string>

#include "game/content/HelpLines.h"
#include "game/content/SettingsLines.h"
#include "game/shell/Colour16.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/Settings.h"
#include "game/shell/ShownText.h"
#include "game/shell/ViewIds.h"
#include "qel/app/QafMessages.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/compositor/QelSprite.h"
#include "qel/platform/Host.h"
#include "qel/platform/Trace.h"

using settings_page::Row;

namespace {

// In front of every screen the page opens over; the help page (5000..6000) in front of it.
constexpr long kPaperZ = 8000, kBorderZ = 7999, kTextZ = 7000, kFocusZ = 6900;
constexpr long kPageX = 60, kPageY = 36, kPageW = 520, kPageH = 410, kBorderW = 2;
constexpr long kTitleY = 50, kFirstRowY = 92, kRowStep = 34, kKeysY = 418;
// Right and bottom edges are inclusive. A row covers 6 pixels above its text top to 23 below, 30
// in all; with a step of 34 that leaves 4 pixels between rows that belong to none.
constexpr long kRowLeft = 80, kRowRight = 559, kRowAbove = 6, kRowBelow = 23;
constexpr long kNameX = 100, kNameW = 196;
constexpr long kLessLeft = 300, kValueLeft = 326, kMoreLeft = 496, kArrowW = 24, kArrowH = 15;
constexpr long kValueW = kMoreLeft - kValueLeft;
constexpr long kBackLeft = 270, kBackRight = 369;

constexpr uint16_t kPaper = Rgb(246, 234, 206);
constexpr uint16_t kBorder = Rgb(110, 35, 30);
constexpr uint16_t kInk = Rgb(72, 40, 24);
constexpr uint16_t kTitleInk = Rgb(176, 24, 24);
constexpr uint16_t kValueInk = Rgb(20, 60, 120);
constexpr uint16_t kMask = Rgb(255, 0, 255);

// The enumerator's number is the row's place on the page: row 2 has its text top at 92 + 2 * 34 =
// 160.
long RowTop(Row row) { return kFirstRowY + kRowStep * static_cast<long>(row); }

// The line of `key` as settings.ini holds it ("scale = 2"), for the trace.
std::string SettingLine(const Settings& settings, const std::string& key) {
    const std::string text = settings.ToText();
    // The leading newline ties the key to the start of a line, so it cannot match the end of a
    // longer key. In "\nscale = 2\n" `at` is 0 and the length is 10 - 0 - 1 = 9, the line without
    // either newline.
    const size_t at = text.find("\n" + key + " = ");
    if (at == std::string::npos) return key;
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

}  // namespace

QAF_BEGIN_MESSAGE_MAP(SettingsView, QelWnd)
    QafOnMouse<&SettingsView::OnLButtonDown>(WM_LBUTTONDOWN),
    QafOnMouse<&SettingsView::OnRButtonDown>(WM_RBUTTONDOWN),
    QafOnKey<&SettingsView::OnKeyDown>(WM_KEYDOWN),
    QafOnMouse<&SettingsView::OnMouseMove>(WM_MOUSEMOVE),
    QafOnTimer<&SettingsView::OnTimer>(),
QAF_END_MESSAGE_MAP()

void SettingsView::Open(GameIntegration& integration) { integration.PushStatusMini(kSettingsViewId); }

QelRect SettingsView::RowRect(Row row) {
    const long top = RowTop(row);
    if (row == Row::Back) return QelRect(kBackLeft, top - kRowAbove, kBackRight, top + kRowBelow);
    return QelRect(kRowLeft, top - kRowAbove, kRowRight, top + kRowBelow);
}

// The four parts of a setting row meet without gaps: 80..299, 300..325, 326..495 and 496..559. The
// back row has only a Value part, so a click on it goes to Choose and closes the page.
QelRect SettingsView::PartRect(Row row, Part part) {
    const QelRect r = RowRect(row);
    if (row == Row::Back) return part == Part::Value ? r : QelRect();
    switch (part) {
        case Part::Name: return QelRect(r.left, r.top, kLessLeft - 1, r.bottom);
        case Part::Less: return QelRect(kLessLeft, r.top, kValueLeft - 1, r.bottom);
        case Part::Value: return QelRect(kValueLeft, r.top, kMoreLeft - 1, r.bottom);
        case Part::More: return QelRect(kMoreLeft, r.top, r.right, r.bottom);
        case Part::None: break;
    }
    return QelRect();
}

// A point between two rows or outside them gives the default Hit, whose row of -1 the mouse
// handlers test before they use the part.
SettingsView::Hit SettingsView::HitAt(int32_t x, int32_t y) {
    for (int32_t i = 0; i < settings_page::kRowCount; ++i)
        for (Part part : {Part::Name, Part::Less, Part::Value, Part::More})
            if (PartRect(static_cast<Row>(i), part).PtInRect(static_cast<long>(x), static_cast<long>(y)))
                return {i, part};
    return {};
}

unsigned char SettingsView::Enable() {
    // Pushed over the caller, which is still the current status while this view is enabled.
    callerId = integration->GetCurrentStatus();
    // Cleared at each opening, so that Leave rebuilds the caller only for a language change made
    // since then.
    languageChanged = false;
    qel::platform::Trace("settings open from " + std::to_string(callerId));
    Build();
    Focus(0, true);
    pQOSB->Redraw(true, true);
    return 1;
}

unsigned char SettingsView::Disable() {
    helpPage.Hide();
    RemoveAll();
    return 1;
}

// Smaller z is nearer the front, so the four border strips lie over the paper and the texts over
// both. Language changes run this again, after RemoveAll has emptied the lists.
void SettingsView::Build() {
    Filled(kPageX, kPageY, kPageW, kPageH, kPaper, kPaperZ);
    Filled(kPageX, kPageY, kPageW, kBorderW, kBorder, kBorderZ);
    Filled(kPageX, kPageY + kPageH - kBorderW, kPageW, kBorderW, kBorder, kBorderZ);
    Filled(kPageX, kPageY, kBorderW, kPageH, kBorder, kBorderZ);
    Filled(kPageX + kPageW - kBorderW, kPageY, kBorderW, kPageH, kBorder, kBorderZ);
    Label(lang::Shown(content::kSettingsTitle), kPageX, kTitleY, kPageW, kTitleInk, true);
    std::vector<FocusRing::Item> items;
    for (const settings_page::RowRule& rule : settings_page::Rules()) {
        const long top = RowTop(rule.row);
        const QelRect r = RowRect(rule.row);
        // The item's id is the row number; FocusedRow hands it back and the key handler casts it
        // to a Row.
        items.push_back({static_cast<int32_t>(rule.row), r.left, r.top, r.right, r.bottom});
        // A button row gets no arrows and no value here, so Focus reads out its name alone.
        if (rule.kind == settings_page::Kind::Button) {
            Label(lang::Shown(rule.name), r.left, top, r.right - r.left + 1, kTitleInk, true);
            continue;
        }
        Label(lang::Shown(rule.name), kNameX, top, kNameW, kInk, false);
        Arrow(kLessLeft, top, -1);
        Arrow(kMoreLeft, top, +1);
        ShowValue(rule.row);
    }
    Label(lang::Shown(content::kSettingsKeys), kPageX, kKeysY, kPageW, kInk, true);
    focus.SetItems(std::move(items));
    shownFullscreen = GameSettings().Fullscreen();
}

// Takes out the frame, the values and everything in `shown`. A label has no pic of its own and an
// arrow may lack a sprite, so each guider is tested by itself.
void SettingsView::RemoveAll() {
    focus.RemoveFrame(*pQOSB);
    for (QelGuider& sprite : valueSprites)
        if (sprite.IsValid()) pQOSB->RemoveSprite(sprite);
    // ShowValue takes a valid guider for a sprite still on the page, so the old ones must not
    // outlive their sprites.
    valueSprites = {};
    for (Shown& s : shown) {
        if (s.sprite.IsValid()) pQOSB->RemoveSprite(s.sprite);
        if (s.pic.IsValid()) pQOSB->RemovePic(s.pic);
    }
    shown.clear();
}

// The entry joins `shown` before anything is created, so RemoveAll finds both the pic and the
// sprite.
void SettingsView::Filled(long x, long y, long w, long h, uint16_t colour, long z) {
    Shown& s = shown.emplace_back();
    s.pic = pQOSB->CreatePic(QelGuider());
    if (QelPicBlock* block = pQOSB->GetPicBlockPtr(s.pic)) block->Reset(QelPicBlock::Color16, w, h, PixelBytes(colour).data());
    s.sprite = pQOSB->CreateSprite(s.pic, z);
    pQOSB->MoveSprite(s.sprite, x, y);
}

void SettingsView::Arrow(long x, long top, int direction) {
    Shown& s = shown.emplace_back();
    s.pic = pQOSB->CreatePic(QelGuider());
    QelPicBlock* block = pQOSB->GetPicBlockPtr(s.pic);
    if (!block) return;
    // The block starts out wholly in the mask colour, leaving only the triangle's pixels to show.
    block->Reset(QelPicBlock::Color16, kArrowW, kArrowH, PixelBytes(kMask).data());
    block->SetMask(PixelBytes(kMask).data());
    const auto ink = PixelBytes(kTitleInk);
    // A triangle pointing the way the value goes, its tip at the arrow box's edge.
    const long half = kArrowH / 2, tip = 4, back = kArrowW - 4;
    for (long y = 0; y < kArrowH; ++y) {
        const long reach = half - (y < half ? half - y : y - half);
        for (long k = 0; k <= reach * (back - tip) / half; ++k) {
            const long px = direction < 0 ? back - k : tip + k;
            unsigned char* p = block->GetPixel(px, y);
            p[0] = ink[0];
            p[1] = ink[1];
        }
    }
    s.sprite = pQOSB->CreateSprite(s.pic, kTextZ);
    pQOSB->MoveSprite(s.sprite, x, top + 1);
}

// The sprite has its width only after ShowText, so it is placed last. A centred title 200 wide
// goes to 60 + (520 - 200) / 2 = 220; a text wider than its box sticks out on both sides.
QelGuider SettingsView::Label(const std::string& utf8, long x, long y, long boxWidth, uint16_t colour, bool centred) {
    QelGuider sprite = pQOSB->CreateSprite(QelGuider(), kTextZ);
    pQOSB->SetMask(sprite, true);
    const auto ink = PixelBytes(colour), mask = PixelBytes(kMask);
    ShowText(*pQOSB, sprite, utf8, ink.data(), mask.data(), &integration->textFont, lang::Current().script, boxWidth);
    const QelSprite* drawn = pQOSB->GetSpritePtr(sprite);
    const long width = drawn ? drawn->GetWidth() : 0;
    pQOSB->MoveSprite(sprite, centred ? x + (boxWidth - width) / 2 : x, y);
    pQOSB->SetSpriteVisible(sprite, true);
    shown.push_back({sprite, QelGuider()});
    return sprite;
}

void SettingsView::ShowValue(Row row) {
    const size_t at = static_cast<size_t>(row);
    // Stored before drawing because Focus and Change read this copy aloud.
    values[at] = settings_page::ValueText(GameSettings(), row);
    // The value's sprite is made again: it is centred on its own width.
    QelGuider& sprite = valueSprites[at];
    if (sprite.IsValid()) {
        QelRect old;
        // The old rectangle must be read while the sprite still exists. If a value 100 wide
        // (361..460) gives way to one 60 wide (381..440), redrawing only the new area would leave
        // the old ends on the page.
        const bool had = pQOSB->ReceiveSpriteRect(sprite, &old);
        pQOSB->RemoveSprite(sprite);
        if (had) pQOSB->Redraw(old, true, false);
    }
    sprite = pQOSB->CreateSprite(QelGuider(), kTextZ);
    pQOSB->SetMask(sprite, true);
    const auto ink = PixelBytes(kValueInk), mask = PixelBytes(kMask);
    ShowText(*pQOSB, sprite, values[at], ink.data(), mask.data(), &integration->textFont, lang::Current().script,
             kValueW);
    const QelSprite* drawn = pQOSB->GetSpritePtr(sprite);
    const long width = drawn ? drawn->GetWidth() : 0;
    pQOSB->MoveSprite(sprite, kValueLeft + (kValueW - width) / 2, RowTop(row));
    pQOSB->SetSpriteVisible(sprite, true);
    pQOSB->RedrawSprite(sprite, true);
}

// Frames the row and, with `say`, reads out its name and value. A click and a language rebuild
// pass false, since Change speaks the new value itself. If the ring does not take the row, nothing
// is redrawn or spoken.
void SettingsView::Focus(int32_t row, bool say) {
    if (!focus.FocusId(row)) return;
    // The page always frames the row the arrows change, whether a key or the pointer chose it.
    focus.SetByKeys(true);
    focus.UpdateFrame(*pQOSB, kFocusZ);
    pQOSB->Redraw(true, true);
    if (!say) return;
    const Row r = static_cast<Row>(row);
    const std::string name = lang::Shown(settings_page::RuleOf(r).name);
    const std::string& value = values[static_cast<size_t>(row)];
    integration->readAloud.Say(value.empty() ? name : name + " " + value);
}

void SettingsView::Change(Row row, int direction, bool round) {
    Settings& settings = GameSettings();
    // When Step reports no change, as at the end of a range without `round`, nothing is applied,
    // saved or spoken.
    if (!settings_page::Step(settings, row, direction, round)) {
        PlayEffect(SoundEffect::DisabledClick);
        return;
    }
    // The setting takes effect before it is saved, so a failed save costs only its keeping for the
    // next run. New volumes are also set before the click sounds, and the speech switch before
    // Say.
    Apply(row);
    std::string error;
    if (!settings.Save(&error)) std::fprintf(stderr, "game: cannot keep the settings: %s\n", error.c_str());
    qel::platform::Trace("settings " + SettingLine(settings, settings_page::RuleOf(row).traceName));
    if (row == Row::Language) {
        // Every text of the page, and of the screen under it on return, is in the new language.
        RemoveAll();
        Build();
        // RemoveAll took the frame away and Build gave the ring new items, so the row has to be
        // focused again.
        Focus(static_cast<int32_t>(row), false);
        pQOSB->Redraw(true, true);
    } else {
        ShowValue(row);
    }
    PlayEffect(SoundEffect::Click);
    integration->readAloud.Say(values[static_cast<size_t>(row)]);
}

// Reads the new value back from the settings, so Step must have stored it first. Without a host
// the window, scale and gamepad rows still change and are saved, but nothing is passed on.
void SettingsView::Apply(Row row) {
    const Settings& settings = GameSettings();
    qel::platform::Host* host = qel::platform::CurrentHost();
    switch (row) {
        case Row::Window:
            if (host) host->SetFullscreen(settings.Fullscreen());
            // Noted here so that OnTimer does not take this change for one made by F11.
            shownFullscreen = settings.Fullscreen();
            break;
        case Row::Scale:
            if (host) host->SetWindowScale(settings.Scale());
            break;
        case Row::MusicVolume:
        case Row::EffectsVolume:
            integration->sounds.SetLevels(settings.MusicVolume(), settings.EffectsVolume(), &integration->cdPlayer);
            break;
        case Row::Language:
            lang::UseLanguage("", lang::ResolveLanguage(settings.Language(), ""));  // the game directory is the current one
            // UseLanguage has to come first: the code passed here is that of the language now
            // current.
            integration->UseLanguageData(lang::Current().code);
            qel::platform::Trace(std::string("language ") + lang::Current().code);
            // Stays set even if the player steps back to the first language; the caller is then
            // rebuilt as well.
            languageChanged = true;
            break;
        case Row::Speech: integration->readAloud.SetOn(settings.Speech()); break;
        case Row::Gamepad:
            if (host) host->SetGamepad(settings.Gamepad());
            break;
        case Row::FastForward:
            integration->fastForward.SetTicksPerFrame(static_cast<uint32_t>(settings.FastForward()));
            break;
        case Row::Back: break;
    }
}

// Rounding lets a single key or click reach the values on both sides of the current one.
void SettingsView::Choose(Row row) {
    if (row == Row::Back) return Leave();
    Change(row, +1, true);
}

// The caller is rebuilt after the pop, and `callerId` is read after it too, so this view must
// outlive its own closing.
void SettingsView::Leave() {
    PlayEffect(SoundEffect::Click);
    qel::platform::Trace("settings close");
    const bool rebuild = languageChanged;
    integration->PopStatus(1);
    // The screen underneath was built in the language it was opened in.
    auto* caller = dynamic_cast<GameView*>(integration->FindView(callerId));
    // The cast gives null for a view that is not a GameView; such a caller keeps its texts.
    if (rebuild && caller) caller->RebuildInLanguage();
    pQOSB->Redraw(true, true);
}

unsigned char SettingsView::OnTimer(uint32_t timerId) {
    GameView::OnTimer(timerId);
    // The window's close button asks its question on the screen underneath, once it is back.
    if (integration->leaveRequested) {
        Leave();
        // The page is closed by now, so the window row must not be drawn again. The request itself
        // stays set for the screen underneath.
        return 1;
    }
    // F11 works here too: the window row follows it.
    if (shownFullscreen != GameSettings().Fullscreen()) {
        shownFullscreen = GameSettings().Fullscreen();
        // Only the text is renewed: the setting has already been changed elsewhere, so there is no
        // Apply or Save here.
        ShowValue(Row::Window);
    }
    return 1;
}

// Returns 1 only for a key the page has no use for. A key that closes the help page does nothing
// else, so Escape there leaves the settings open.
unsigned char SettingsView::OnKeyDown(uint32_t key, int32_t repeat, int32_t flags) {
    if (CloseHelpPage()) return 0;
    if (key == kHelpKey) {
        ShowHelpPage(content::kSettingsHelpLines);
        return 0;
    }
    const int32_t row = FocusedRow();
    if (const std::optional<FocusRing::Direction> direction = FocusRing::DirectionOf(key)) {
        using D = FocusRing::Direction;
        if (*direction == D::Up || *direction == D::Down) {
            // Past the first or the last row the focus goes round to the other end.
            if (focus.Move(*direction)) Focus(FocusedRow(), true);
            else Focus(*direction == D::Up ? settings_page::kRowCount - 1 : 0, true);
        } else if (row >= 0) {
            // Without rounding, an arrow key stops at the end of the range with the disabled
            // click.
            Change(static_cast<Row>(row), *direction == D::Left ? -1 : +1, false);
        }
        return 0;
    }
    if (FocusRing::IsChooseKey(key)) {
        // A held key chooses once; its repeats are swallowed, or they would run on through the
        // values. The arrow keys have no such test and do repeat.
        if (!(static_cast<uint32_t>(flags) & kKeyRepeatFlag) && row >= 0) Choose(static_cast<Row>(row));
        return 0;
    }
    if (FocusRing::IsBackKey(key)) {
        Leave();
        return 0;
    }
    return 1;
}

unsigned char SettingsView::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 0;
    const Hit hit = HitAt(x, y);
    if (hit.row < 0) return 0;
    // The frame moves before the part is acted on, so a click on the name still selects the row.
    Focus(hit.row, false);
    const Row row = static_cast<Row>(hit.row);
    switch (hit.part) {
        case Part::Less: Change(row, -1, false); break;
        case Part::More: Change(row, +1, false); break;
        case Part::Value: Choose(row); break;
        case Part::Name:
        case Part::None: break;
    }
    return 0;
}

// The position is not looked at: a right click anywhere closes the help page if it is open, else
// the settings.
unsigned char SettingsView::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (CloseHelpPage()) return 0;
    Leave();
    return 0;
}

unsigned char SettingsView::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (IsHelpPageShown()) return 0;
    const Hit hit = HitAt(x, y);
    // Focus redraws and speaks, so it runs only when the pointer enters another row. Off the rows,
    // the last one keeps the frame.
    if (hit.row >= 0 && hit.row != FocusedRow()) Focus(hit.row, true);
    return 0;
}
