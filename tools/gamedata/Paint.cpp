/*
 * Paints the pictures and animation frames that the inventory lists. Paint is the one way in: it
 * switches on an item's art, hands the item's numbers a, b and c, its label or its size to the
 * painter of that kind, and returns the finished canvases, one for a still and one per frame for
 * an animation. Painters work from back to front, so the order of calls decides what covers what.
 * Random details come from generators seeded with constants and the picture's own numbers. Words
 * go through Letter with a room to fit in, and a few layouts change when the painting language's
 * words differ from the source.
 */
#include "tools/gamedata/Paint.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gamedata/Figures.h"
#include "tools/gamedata/Lettering.h"
#include "tools/gamedata/Wording.h"

namespace gamedata {
namespace {

constexpr Rgb kInk = RGB(40, 28, 30);
constexpr Rgb kPaper = RGB(246, 236, 205);
constexpr Rgb kGold = RGB(230, 190, 70);
constexpr Rgb kLacquer = RGB(150, 40, 35);
constexpr Rgb kWhite = RGB(255, 255, 255);

struct SeasonLook {
    // Landscape takes the sky and ground colours; WindowFrame takes the frame and accent colours
    // and the name.
    Rgb skyTop, skyBottom, ground, frame, accent;
    content::Text name;
};
// Indexed by season: 0 spring, 1 summer, 2 autumn, 3 winter. The painters below test these numbers
// directly (1 for the sun and the pond, 3 for the snow), so the order can't change alone.
constexpr SeasonLook kSeasonLook[4] = {
    {RGB(150, 200, 245), RGB(235, 240, 250), RGB(140, 200, 110), RGB(210, 110, 140), RGB(250, 200, 215), TEXT("season", "春")},
    {RGB(70, 150, 235), RGB(190, 225, 250), RGB(70, 160, 70), RGB(50, 130, 90), RGB(160, 220, 140), TEXT("season", "夏")},
    {RGB(240, 170, 110), RGB(250, 225, 180), RGB(190, 150, 80), RGB(170, 80, 30), RGB(250, 170, 80), TEXT("season", "秋")},
    {RGB(150, 170, 200), RGB(225, 230, 240), RGB(240, 244, 250), RGB(70, 100, 150), RGB(220, 235, 250), TEXT("season", "冬")}};

void Parchment(Canvas& c, double x0, double y0, double x1, double y1, uint32_t seed)
{
    // The paper goes down before the grain that roughens it. The seed fixes the grain's pattern;
    // callers pass different ones so that two sheets in one picture don't look alike.
    c.FillRoundRect(x0, y0, x1, y1, 6, kPaper);
    c.Grain(int(x0), int(y0), int(x1), int(y1), 6, seed);
}

void Plaque(Canvas& c, double x0, double y0, double x1, double y1, const content::Text& text, int size,
            Rgb bg = kLacquer, Rgb fg = RGB(255, 235, 160))
{
    // The darker plate stays visible as a two-pixel rim round the inner one. The words get a room
    // 8 pixels narrower and 4 lower than the plate: a start menu plaque of 102 by 31 leaves 94 by
    // 27. They start half their size plus one pixel above the plate's middle.
    c.FillRoundRect(x0, y0, x1, y1, 5, Shade(bg, 0.6));
    c.FillRoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 4, bg);
    Letter(c, (x0 + x1) / 2, (y0 + y1) / 2 - size / 2.0 - 1, text, size, {fg}, {x1 - x0 - 8, y1 - y0 - 4});
}

// A simple house with a tiled roof, used by several places.
void House(Canvas& c, double x, double groundY, double w, double h, Rgb wall, Rgb roof)
{
    // Everything is a fraction of w and h from the wall's lower left corner. The eaves reach 12%
    // of the width past each wall and the roof rises 45% of the height above it: a house at x 300
    // on ground 330, 150 wide and 90 high, has eaves from 282 to 468 at y 240 and its ridge at
    // 199.5.
    c.FillRect(x, groundY - h, x + w, groundY, wall);
    c.FillPolygon({{x - w * 0.12, groundY - h}, {x + w * 1.12, groundY - h}, {x + w * 0.92, groundY - h - h * 0.45},
                   {x + w * 0.08, groundY - h - h * 0.45}},
                  roof);
    c.FillRect(x + w * 0.4, groundY - h * 0.65, x + w * 0.6, groundY, RGB(110, 60, 40));
    c.FillRect(x + w * 0.1, groundY - h * 0.7, x + w * 0.3, groundY - h * 0.4, RGB(250, 230, 180));
    c.FillRect(x + w * 0.7, groundY - h * 0.7, x + w * 0.9, groundY - h * 0.4, RGB(250, 230, 180));
}

void SeasonDetails(Canvas& c, int season, int w, int h, uint32_t seed)
{
    // Each of the 60 rounds draws x and y before the season is looked at. Summer ignores that y
    // and draws another for its first 18 dots only, which keeps them in the lowest quarter: y 360
    // to 480 on a picture 480 high.
    Rng rng(seed);
    for (int i = 0; i < 60; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h);
        switch (season) {
        case 0: c.FillEllipse(x, y, 3, 2, RGB(250, 180, 200), 0.9); break;
        case 1: if (i < 18) c.FillEllipse(x, h * 0.75 + rng.Range(0, h * 0.25), 2, 2, RGB(255, 255, 150), 0.8); break;
        case 2: c.FillPolygon({{x, y - 4}, {x + 4, y}, {x, y + 4}, {x - 4, y}}, RGB(220, 90, 30)); break;
        default: c.FillEllipse(x, y, 2.2, 2.2, kWhite, 0.95); break;
        }
    }
}

void Landscape(Canvas& c, int season, int w, int h, uint32_t seed)
{
    const SeasonLook& s = kSeasonLook[season];
    // The layers overlap on purpose. The sky runs down to 60% of the height, the hills' feet reach
    // 62%, and the ground painted after them starts at 58%, so it hides both lower edges and
    // leaves no gap. On 480 rows the ground begins at about 278.
    c.VerticalGradient(0, 0, w, h * 0.6, s.skyTop, s.skyBottom);
    if (season == 1) c.FillEllipse(w * 0.85, h * 0.12, 26, 26, RGB(255, 240, 150));
    DrawCloud(c, w * 0.25, h * 0.12, 60, RGB(255, 255, 255));
    DrawCloud(c, w * 0.65, h * 0.2, 45, RGB(250, 250, 255));
    // The hills mix the ground colour with the upper sky, which sets them back from the foreground
    // in each season.
    Rgb hill = Mix(s.ground, s.skyTop, 0.45);
    c.FillPolygon({{0, h * 0.55}, {w * 0.2, h * 0.35}, {w * 0.4, h * 0.5}, {w * 0.65, h * 0.3}, {w * 0.9, h * 0.48},
                   {double(w), h * 0.4}, {double(w), h * 0.62}, {0, h * 0.62}},
                  hill);
    c.VerticalGradient(0, h * 0.58, w, h, s.ground, Shade(s.ground, 0.8));
    c.Grain(0, int(h * 0.58), w, h, 8, seed);
}

// --- main screen ---------------------------------------------------------------------------

Canvas SeasonScreen(int season)
{
    // A canvas given a colour starts opaque; one made from a size alone starts clear. This picture
    // is a full backdrop, so it needs the colour.
    Canvas c(640, 480, RGB(0, 0, 0));
    Landscape(c, season, 640, 480, 11 + season);
    House(c, 300, 330, 150, 90, season == 3 ? RGB(235, 235, 240) : RGB(240, 225, 200), RGB(90, 70, 80));
    // The snow lies on the roof House has just painted: the same eaves, 282 to 468 at y 240, and
    // the same ridge ends, 312 and 438, but it stops at y 205 and leaves a strip of ridge bare.
    // Moving the house means moving these points too.
    if (season == 3) c.FillPolygon({{282, 240}, {468, 240}, {438, 205}, {312, 205}}, RGB(250, 252, 255));
    DrawTree(c, 120, 330, 180, season, 3);
    DrawTree(c, 560, 340, 160, season, 5);
    if (season == 1) {  // lotus pond
        // The pond spans x 50 to 270; the five leaves at 90, 125, 160, 195 and 230 float inside
        // it.
        c.FillEllipse(160, 420, 110, 30, RGB(80, 150, 200));
        for (int i = 0; i < 5; ++i) c.FillEllipse(90 + i * 35, 418 + (i % 2) * 8, 12, 5, RGB(60, 140, 60));
        c.FillEllipse(130, 412, 6, 6, RGB(250, 150, 190));
    }
    // Painted last, so that petals, leaves and snow fall in front of the house and trees.
    SeasonDetails(c, season, 640, 480, 21 + season);
    return c;
}

Canvas WindowFrame(int season, int older)
{
    // Two canvases are used. The first is opaque and takes the ground, the parchments and the
    // printed names; its pixels are then copied to a clear one except inside two openings.
    // Whatever belongs on the parchments has to be painted before that copy, while borders,
    // emblems and the season's mark go straight onto the second canvas.
    const SeasonLook& s = kSeasonLook[season];
    Canvas c(640, 480, older ? Shade(s.frame, 0.75) : Shade(s.frame, 1.15));
    c.Grain(0, 0, 640, 480, 7, 31 + season);
    Rgb edge = older ? kGold : Shade(s.accent, 0.9);
    // Status parchment and attribute names.
    Parchment(c, 18, 18, 452, 182, 41);
    c.FrameRect(18, 18, 452, 182, 2, edge);
    static constexpr content::Text attrs[6] = {TEXT("attribute", "道德"), TEXT("attribute", "智慧"), TEXT("attribute", "體魄"),
                                               TEXT("attribute", "氣質"), TEXT("attribute", "才藝"), TEXT("attribute", "魅力")};
    // Rows are 26 pixels apart: the last name starts at y 157 and its bar ends at 170, inside the
    // parchment that ends at 182. A name starts at x 24 with 37 pixels of room, so it stops at 61,
    // one short of the bar.
    for (int i = 0; i < 6; ++i) {
        // The name's room ends where the attribute's bar begins.
        Letter(c, 24, 27 + 26 * i, attrs[i], 14, {kInk, Align::Left}, {37, 24});
        c.FillRect(62, 29 + 26 * i, 312, 40 + 26 * i, RGB(225, 212, 180));
    }
    // The luck and mood labels are drawn at x 380: their names end before.
    Letter(c, 330, 30, TEXT("status", "運勢"), 14, {kInk, Align::Left}, {48, 28});
    Letter(c, 330, 60, TEXT("status", "心情"), 14, {kInk, Align::Left}, {48, 28});
    // Plan parchment.
    Parchment(c, 28, 328, 242, 462, 43);
    c.FrameRect(28, 328, 242, 462, 2, edge);
    // Windows onto the season behind (the yard above the plan, the costume area) stay clear.
    Canvas frame(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The bounds are inclusive. The yard's opening is 222 by 130 pixels; the costume's is
            // 206 by 261, the size of the canvas Costume paints, so a change to one has to be made
            // in the other.
            bool yard = x >= 20 && x <= 241 && y >= 196 && y <= 325;
            bool costume = x >= 245 && x <= 450 && y >= 200 && y <= 460;
            if (yard || costume) continue;
            const uint8_t* p = c.Pixel(x, y);
            // Pixels are copied at full strength; those skipped above stay clear and let the
            // season's picture show.
            frame.Blend(x, y, RGB(p[0], p[1], p[2]), 1.0);
        }
    frame.FrameRect(18, 194, 244, 328, 3, edge);
    frame.FrameRect(243, 198, 452, 462, 3, edge);
    // These two frames measure 154 by 164 and 154 by 264, three pixels more each way than the
    // pictures Portrait and Panel paint.
    frame.FrameRect(468, 18, 622, 182, 3, edge);
    frame.FrameRect(468, 198, 622, 462, 3, edge);
    // The season's emblems along the edges.
    Rng rng(51 + season * 7 + older);
    for (int i = 0; i < 14; ++i) {
        // Seven emblems go into the left margin and seven into the strip between the middle
        // windows, which end at x 452, and the right-hand frames, which start at 468. Elsewhere
        // they would cover text or an opening.
        double x = i < 7 ? rng.Range(2, 16) : rng.Range(455, 466), y = rng.Range(10, 470);
        if (season == 3) frame.FillEllipse(x, y, 3, 3, kWhite);
        else if (season == 2) frame.FillPolygon({{x, y - 5}, {x + 5, y}, {x, y + 5}, {x - 5, y}}, RGB(240, 120, 40));
        else if (season == 1) frame.FillEllipse(x, y, 5, 3, RGB(90, 190, 90));
        else { frame.FillEllipse(x, y, 4, 4, RGB(255, 190, 210)); frame.FillEllipse(x, y, 1.5, 1.5, RGB(250, 220, 100)); }
    }
    if (!older) {  // a childlike border of dots for the youngest age
        for (int x = 30; x < 620; x += 24) frame.FillEllipse(x, 8, 3, 3, kWhite);
        for (int x = 30; x < 620; x += 24) frame.FillEllipse(x, 472, 3, 3, kWhite);
    } else {
        frame.FrameRect(2, 2, 638, 478, 3, kGold);
    }
    // The season's mark sits in the top band left of the help button, whole: at the bottom corner
    // the menu panel's frame and the hint strip covered it. The letters get a dark halo where they
    // are white on the youngest age's pale mark.
    const Ink markInk{older ? kLacquer : kWhite, Align::Center, true, !older, Shade(edge, 0.45)};
    // Both forms of the mark have to stay in the band above the right-hand frames, which start at
    // y 18. The round one spans y 0.5 to 17.5 and the plate 1 to 17.
    if (PaintingLanguage::Words().Differs(s.name)) {
        // A season's name of several letters has no room in the reference's round mark: a plate.
        frame.FillRoundRect(562, 1, 618, 17, 7, edge);
        Letter(frame, 590, 3, s.name, 12, markInk, {52, 14});
    } else {
        frame.FillEllipse(610, 9, 8.5, 8.5, edge);
        Letter(frame, 610, 2, s.name, 14, markInk, {16, 16});
    }
    return frame;
}

Canvas StartScreen()
{
    Canvas c(640, 480, RGB(0, 0, 0));
    c.VerticalGradient(0, 0, 640, 480, RGB(40, 40, 100), RGB(230, 160, 170));
    // The stars and the clouds draw from this one generator in turn, so changing the number of
    // stars also moves the clouds.
    Rng rng(61);
    for (int i = 0; i < 70; ++i) c.FillEllipse(rng.Range(0, 640), rng.Range(0, 220), 1.2, 1.2, kWhite, rng.Range(0.4, 1));
    c.FillEllipse(540, 80, 40, 40, RGB(255, 245, 200));
    for (int i = 0; i < 6; ++i) DrawCloud(c, rng.Range(0, 640), rng.Range(300, 470), rng.Range(60, 110), RGB(250, 240, 245));
    // The guardians are numbered 0 crane, 1 turtle, 2 rabbit, here and in the painters below. They
    // and the girl come after the clouds and so stand in front of them.
    DrawGuardian(c, 0, 300, 300, 1.1, 0.2);
    DrawGuardian(c, 2, 420, 330, 1.0);
    DrawGuardian(c, 1, 540, 380, 1.1);
    Person girl = Daughter(0, 8);
    DrawPerson(c, 200, 430, girl);
    Letter(c, 330, 120, TEXT("game title", "天降仙緣"), 64, {RGB(255, 230, 140), Align::Center, true, true, RGB(90, 30, 40)},
           {600, 130});
    Letter(c, 330, 195, TEXT("game title", "Raising the Heavenly Ward"), 18,
           {kWhite, Align::Center, false, true, RGB(60, 40, 80)}, {600, 40});
    static constexpr content::Text items[4] = {TEXT("start menu", "新的開始"), TEXT("start menu", "讀取進度"),
                                               TEXT("start menu", "離開遊戲"), TEXT("start menu", "回憶畫廊")};
    // The four plaques are part of the backdrop, 37 pixels apart: the first covers y 257 to 288,
    // the last 368 to 399. Their place is fixed here, so the menu's highlights and hit areas have
    // to agree with it.
    for (int i = 0; i < 4; ++i) Plaque(c, 23, 257 + 37 * i, 125, 288 + 37 * i, items[i], 18);
    c.FillEllipse(361, 462, 5, 5, RGB(255, 240, 200), 0.5);  // the quiet corner of the joke item
    return c;
}

// The window's icon: the title's first character on a lacquer seal with a gold ring.
Canvas GameIcon()
{
    Canvas c(64, 64);
    c.FillEllipse(32, 32, 31, 31, Shade(kLacquer, 0.7));
    c.FillEllipse(32, 32, 28, 28, kLacquer);
    c.Ring(32, 32, 25, 25, 2, RGB(255, 215, 80));
    // Text takes a plain string, so the seal doesn't go through Letter as the labels do.
    c.Text(32, 12, "天", 40, RGB(255, 235, 160), Align::Center, true);
    return c;
}

// A start menu item of its own picture, shown only when it can be chosen.
Canvas StartItem(const content::Text& label)
{
    Canvas c(107, 36);
    // The plate is 102 by 31, the same as the plaques StartScreen paints, with a clear margin
    // round it so that the picture matches the narrow highlight's size.
    Plaque(c, 2, 2, 104, 33, label, 18);
    return c;
}

Canvas Highlight(int wide)
{
    // The narrow form, 107 by 36, fits a start item. The wide one, 157 by 35, is exactly the frame
    // of a slot in LoadPanel. The middle stays clear, so that what lies under the highlight can
    // still be read.
    Canvas c(wide ? 157 : 107, wide ? 35 : 36);
    c.FrameRect(0, 0, c.Width(), c.Height(), 3, RGB(255, 215, 80));
    c.FrameRect(3, 3, c.Width() - 3, c.Height() - 3, 1, RGB(255, 250, 200));
    return c;
}

Canvas LoadPanel()
{
    // The panel's place (120, 120) is fixed and the menu's plaques end at x 127: the panel keeps
    // 12 pixels clear on either side of its picture, so that it stays off them.
    Canvas c(400, 272);
    c.FillRoundRect(12, 0, 388, 272, 10, Shade(kLacquer, 0.8));
    Parchment(c, 18, 14, 382, 266, 71);
    // The title band is 14 pixels high: a 12-pixel title keeps a pixel clear above and below.
    Letter(c, 200, 1, TEXT("start menu", "讀取進度"), 12, {RGB(255, 235, 160)}, {380, 12});
    for (int slot = 0; slot < 12; ++slot) {
        // Slots run down the left column first: slot 7, counted from 0, is column 1, row 1, and is
        // labelled 8. Columns are 156 apart while a slot is 157 wide, so neighbours share a border
        // line. The last slot ends at x 355 and y 228, which leaves room for the row at 233.
        int col = slot / 6, row = slot % 6;
        double x0 = 42 + 156 * col, y0 = 18 + 35 * row;
        c.FrameRect(x0, y0, x0 + 157, y0 + 35, 1, RGB(170, 140, 100));
        c.Text(x0 + 4, y0 + 10, std::to_string(slot + 1), 12, kLacquer, Align::Left, true);
    }
    // The autosave's row under the twelve slots, across both columns.
    c.FrameRect(42, 233, 42 + 314, 233 + 31, 1, RGB(170, 140, 100));
    return c;
}

Canvas Panel(const content::Text& title)
{
    Canvas c(151, 261, RGB(120, 45, 40));
    // The grain is seeded from the title's source text, so each panel gets its own pattern, and
    // that pattern doesn't depend on the painting language.
    c.Grain(0, 0, 151, 261, 6, HashText(title.source) & 0xFFFF);
    c.FrameRect(2, 2, 149, 259, 2, kGold);
    // The lists' icons start at the panel's top edge, so the panels that show lists have their
    // title under the slots' last row (and, for 指令, under its buttons' too).
    struct TitleBelow { std::string_view title; int top, height; };
    // Titles are matched by their source text, not by the words shown, so the layout is the same
    // in each language. A source title changed elsewhere without its row here would move back to
    // the panel's top.
    static constexpr TitleBelow kTitlesBelow[] = {{"存取進度", 197, 22}, {"指令", 188, 26}, {"查看", 188, 26}, {"衣櫥", 188, 26}};
    const auto below = std::find_if(std::begin(kTitlesBelow), std::end(kTitlesBelow),
                                    [&](const TitleBelow& t) { return t.title == title.source; });
    const bool titleBelow = below != std::end(kTitlesBelow);
    // With the title at the top, its plaque covers y 5 to 31 and the parchment starts at 34. With
    // the title below, the parchment takes that space too, from y 7.
    Parchment(c, 7, titleBelow ? 7 : 34, 144, 254, 81);
    // Under the slots comes the autosave's row (from 171), then the title, lower, over the return button.
    const int titleTop = titleBelow ? below->top : 5, titleHeight = titleBelow ? below->height : 26;
    Plaque(c, 25, titleTop, 126, titleTop + titleHeight, title, 16, RGB(90, 25, 25));
    return c;
}

// Indexed by a button's tone, 0 to 6. The last is the pale ground of a slot button, which Button
// treats apart.
constexpr Rgb kButtonTones[7] = {RGB(150, 105, 60), RGB(40, 130, 100), RGB(190, 50, 45), RGB(60, 90, 170),
                                 RGB(170, 120, 40), RGB(120, 70, 150), RGB(235, 225, 195)};

Canvas Button(int w, int h, int tone, bool down, const content::Text& label)
{
    Canvas c(w, h);
    Rgb base = kButtonTones[tone];
    // A pressed button starts from a darker base, so its rim, edge and face all darken together.
    if (down) base = Shade(base, 0.72);
    c.FillRoundRect(0, 0, w, h, 6, Shade(base, 0.55));
    c.FillRoundRect(1, 1, w - 1, h - 1, 5, down ? Shade(base, 0.8) : Shade(base, 1.35));
    // The face leaves a thinner edge above and a thicker one below when up, and the reverse when
    // pressed: 2 and 3 pixels, then 3 and 2. With the lit edge turned dark, that one-pixel shift
    // makes the button look pushed in.
    c.FillRoundRect(2, down ? 3 : 2, w - 2, h - (down ? 2 : 3), 4, base);
    // A slot button returns here without its label, because its caption is written over the
    // picture.
    if (tone == 6) {
        // A narrow tab at the left, leaving room for the widest slot caption (14 characters from x 12).
        c.FillRect(3, 5, 10, h - 5, RGB(200, 170, 120));
        c.FrameRect(3, 5, 10, h - 5, 1, RGB(150, 110, 70));
        return c;
    }
    // The length is in bytes, and a Chinese character takes three in UTF-8: three characters make
    // 9 bytes and keep size 16, four make 12 and drop to 13.
    int size = std::string(label.source).size() > 9 ? 13 : 16;
    Rgb fg = down ? RGB(255, 225, 130) : kWhite;
    double y = h / 2.0 - size / 2.0 - 1 + (down ? 1 : 0);
    const Room room{w - 8.0, h - 5.0};
    // The shadow goes first, one pixel right and down, and the letters cover it. Pressed letters
    // move by the same pixel each way; the shadow follows only downwards, so it then shows just
    // below them.
    Letter(c, w / 2.0 + 1, y + 1, label, size, {Shade(base, 0.4)}, room);
    Letter(c, w / 2.0 + (down ? 1 : 0), y, label, size, {fg}, room);
    return c;
}

Canvas Label(int tone, const content::Text& text)
{
    // The tone has to be 0 to 4. The darker plate under it shows as a one-pixel rim.
    static constexpr Rgb tones[5] = {RGB(210, 60, 40), RGB(230, 140, 40), RGB(120, 150, 90), RGB(80, 100, 150), RGB(80, 80, 90)};
    Canvas c(56, 24);
    c.FillRoundRect(0, 0, 56, 24, 10, Shade(tones[tone], 0.7));
    c.FillRoundRect(1, 1, 55, 23, 9, tones[tone]);
    Letter(c, 28, 3, text, 17, {kWhite}, {50, 22});
    return c;
}

Canvas PlanHeader(const content::Text& text, int second)
{
    Canvas c(211, 24);
    // A nonzero second gives the blue header, zero the red one; the rest is the same.
    Rgb col = second ? RGB(60, 90, 150) : RGB(170, 60, 50);
    c.FillRoundRect(0, 0, 211, 24, 8, col);
    c.FrameRect(3, 3, 208, 21, 1, kGold);
    Letter(c, 105, 3, text, 17, {RGB(255, 240, 200)}, {198, 17});
    return c;
}

Canvas PlanIcon(int kind, const content::Text& tag)
{
    // Drawn at the size of a plan cell (38 x 24), so the screen shows it without scaling and
    // its two characters stay crisp at the window's smallest size.
    Canvas c(38, 24);
    // The kind chooses one of three colour groups: 0 to 7 brown, 8 to 17 blue, 18 and above
    // purple. The rim is the same colour at half brightness.
    Rgb col = kind < 8 ? RGB(190, 130, 50) : (kind < 18 ? RGB(60, 100, 180) : RGB(130, 80, 160));
    c.FillRoundRect(0, 0, 38, 24, 4, Shade(col, 0.5));
    c.FillRoundRect(1, 1, 37, 23, 3, col);
    Letter(c, 19, 4, tag, 16, {kWhite}, {35, 22});
    return c;
}

Canvas DialogBox(int w, int h)
{
    Canvas c(w, h);
    // Three layers, each three pixels further in, make a dark rim and a gold line round the
    // parchment. The grain's seed comes from the size, so boxes of different sizes don't normally
    // share a pattern.
    c.FillRoundRect(0, 0, w, h, 10, RGB(110, 35, 30));
    c.FillRoundRect(3, 3, w - 3, h - 3, 8, kGold);
    Parchment(c, 6, 6, w - 6, h - 6, uint32_t(w * 7 + h));
    for (int k = 0; k < 4; ++k) {
        // The two bits of k choose the corner: 0 top left, 1 top right, 2 bottom left, 3 bottom
        // right. Each diamond sits 14 pixels in from both edges.
        double x = k % 2 ? w - 14 : 14, y = k / 2 ? h - 14 : 14;
        c.FillPolygon({{x, y - 6}, {x + 6, y}, {x, y + 6}, {x - 6, y}}, kLacquer);
    }
    return c;
}

Canvas Portrait(int band, int mood, int ailments)
{
    Canvas c(151, 161);
    static constexpr Rgb moodBg[5] = {RGB(150, 160, 190), RGB(180, 190, 210), RGB(225, 215, 190), RGB(250, 215, 200), RGB(255, 200, 200)};
    // One number carries both ailments, as strain times 4 plus body: 6 means strain 1 and body 2,
    // and 0 means neither. The background table is read by mood only when there is no ailment.
    int strain = ailments / 4, body = ailments % 4;
    Rgb bg = strain || body ? RGB(200, 200, 185) : moodBg[mood];
    c.FillRoundRect(0, 0, 151, 161, 12, Shade(bg, 0.7));
    c.FillRoundRect(4, 4, 147, 157, 10, bg);
    c.Grain(4, 4, 147, 157, 5, 90 + mood + ailments * 5 + band * 97);
    Person p = Daughter(band, band == 0 ? 8 : 9);
    p.mood = mood;
    p.strain = strain;
    p.body = body;
    if (body == 1) p.skin = RGB(225, 175, 130);
    // An ailment overrides the mood set above, so this has to come after it. Strain wins over
    // body: ailments 5 (strain 1, body 1) gives face 1, while ailments 2 (body 2 alone) gives face
    // 2.
    if (strain || body) p.mood = strain ? 1 : 2;
    // The youngest band is drawn slightly smaller and 7 pixels lower.
    DrawBust(c, 75, band == 0 ? 75 : 68, band == 0 ? 0.95 : 1.0, p);
    return c;
}

Canvas Costume(int band, int style)
{
    Canvas c(206, 261);
    Person p = Daughter(band, style);
    // The figure grows with the band, 170, 215, then 240 pixels, and even the tallest fits above
    // the foot line at 254 on this 261-row canvas.
    p.height = band == 0 ? 170 : (band == 1 ? 215 : 240);
    p.armL = 0.25;
    p.armR = 0.35;
    // The shadow comes before the figure, so that the feet stand on it. Around them the canvas
    // stays clear and the season's picture shows through.
    c.FillEllipse(103, 252, 70, 8, RGB(60, 50, 50), 0.35);
    DrawPerson(c, 103, 254, p);
    return c;
}

Canvas Character(int kind, const content::Text& name)
{
    Canvas c(124, 158);
    c.FillRoundRect(0, 0, 124, 158, 10, Shade(kLacquer, 0.8));
    c.FillRoundRect(3, 3, 121, 155, 8, RGB(235, 225, 200));
    Person p = Other(kind);
    p.band = -1;
    // The bust is painted before the name plaque, which then covers its lower part from y 128.
    DrawBust(c, 62, 58, 0.9, p);
    Plaque(c, 8, 128, 116, 152, name, 15);
    return c;
}

Canvas ShopBackdrop(int guardian)
{
    // One backdrop serves the three shops, and on the screen the dialog box and the keeper's
    // portrait cover its top 161 rows: the counter, its sign and the guardian stand in the rows
    // under them, with nothing that belongs to one shop only.
    constexpr double kFloor = 236, kCounterTop = 188;
    Canvas c(431, 261, RGB(150, 110, 70));
    c.Grain(0, 0, 431, 261, 8, 101 + guardian);
    for (int shelf = 0; shelf < 3; ++shelf) {  // the wall's shelves of closed chests
        double y = 30 + shelf * 50;
        c.FillRect(20, y + 40, 411, y + 46, RGB(100, 60, 35));
        // Eight chests of 36 pixels stand 48 apart and end at x 407, inside the shelf's 411. The
        // remainder of i by 3 steps through three wood tones: the first mix, the halfway one and
        // the last.
        for (int i = 0; i < 8; ++i) c.FillRect(35 + i * 48, y + 14, 71 + i * 48, y + 40, Mix(RGB(120, 70, 40), RGB(170, 110, 60), (i % 3) / 2.0));
    }
    c.FillRect(0, kFloor, 431, 261, RGB(120, 70, 40));
    c.FillRect(0, kFloor, 431, kFloor + 4, RGB(170, 110, 60));
    // The counter, right of the guardian: its front with the shop's sign, on its top an abacus,
    // a balance and strings of coins.
    c.FillRect(150, kCounterTop, 425, kFloor + 8, RGB(110, 55, 30));
    c.FillRect(146, kCounterTop - 6, 429, kCounterTop, RGB(170, 100, 50));
    c.FrameRect(150, kCounterTop, 425, kFloor + 8, 2, RGB(80, 40, 20));
    Plaque(c, 236, kCounterTop + 12, 340, kCounterTop + 38, TEXT("shop", "商店"), 16);
    // The counter slab's upper face, y 182. The things standing on it are measured up from here,
    // so they follow when the counter is moved.
    const double top = kCounterTop - 6;
    c.FillRect(170, top - 24, 236, top, RGB(90, 50, 25));  // the abacus
    c.FillRect(174, top - 20, 232, top - 4, RGB(230, 210, 170));
    c.Line(174, top - 14, 232, top - 14, 2, RGB(90, 50, 25));
    for (int rod = 0; rod < 7; ++rod) {
        // Seven rods stand 8 pixels apart, from 179 to 227, inside the abacus frame. The lower
        // bead rises by 0, 1 or 2 pixels in turn, so the beads don't form a straight line.
        double x = 179 + rod * 8;
        c.Line(x, top - 20, x, top - 4, 1, RGB(120, 80, 40));
        c.FillEllipse(x, top - 17, 3, 2, RGB(60, 30, 20));
        c.FillEllipse(x, top - 8 - (rod % 3), 3, 2, RGB(60, 30, 20));
    }
    c.Line(290, top, 290, top - 18, 2, RGB(90, 70, 40));  // the balance
    c.Line(266, top - 18, 314, top - 18, 2, RGB(90, 70, 40));
    for (int side = -1; side <= 1; side += 2) {
        // The same pan is drawn 24 pixels to each side of the post, which matches the beam from
        // 266 to 314.
        double x = 290 + side * 24;
        c.Line(x, top - 18, x - 6, top - 6, 1, RGB(90, 70, 40));
        c.Line(x, top - 18, x + 6, top - 6, 1, RGB(90, 70, 40));
        c.FillEllipse(x, top - 5, 9, 3, RGB(200, 160, 70));
    }
    for (int string = 0; string < 3; ++string)  // strings of coins
        for (int coin = 0; coin < 4; ++coin) {
            double x = 350 + string * 20, y = top - 3 - coin * 4;
            c.FillEllipse(x, y, 8, 3, RGB(230, 185, 60));
            c.FillRect(x - 1.5, y - 1, x + 1.5, y + 1, RGB(120, 80, 30));
        }
    // The guardian on the floor before the counter, head and all under the covered rows.
    static constexpr double scale[3] = {0.75, 0.95, 0.85}, centreY[3] = {kFloor - 31, kFloor - 22, kFloor - 22};
    DrawGuardian(c, guardian, 80, centreY[guardian], scale[guardian], 0.25);
    return c;
}

// --- activity scenes -----------------------------------------------------------------------

Canvas SceneBack(int scene, const content::Text& place)
{
    const int w = 431, h = 261;
    Canvas c(w, h, RGB(0, 0, 0));
    // Scenes 0, 5, 10 and 15 lie outdoors and take a landscape: summer for 5, autumn for 15,
    // spring for the other two. The remaining scenes, up to 16, get a wall and a floor.
    bool outdoor = scene == 0 || scene == 5 || scene == 10 || scene == 15;
    if (outdoor) {
        Landscape(c, scene == 15 ? 2 : (scene == 5 ? 1 : 0), w, h, 200 + scene);
    } else {
        // The empty entries belong to the outdoor scenes, which don't read this table. It has to
        // stay in step with the list of outdoor scenes above.
        static constexpr Rgb walls[17] = {{}, RGB(230, 210, 170), RGB(225, 215, 195), RGB(240, 220, 215), RGB(120, 40, 40),
                                          {}, RGB(220, 210, 180), RGB(200, 190, 160), RGB(215, 205, 175), RGB(245, 220, 225),
                                          {}, RGB(235, 230, 210), RGB(200, 150, 150), RGB(140, 60, 40), RGB(225, 205, 170),
                                          {}, RGB(150, 60, 40)};
        c.VerticalGradient(0, 0, w, h * 0.7, walls[scene], Shade(walls[scene], 0.85));
        c.VerticalGradient(0, h * 0.7, w, h, RGB(150, 105, 70), RGB(110, 75, 50));
        // Floorboards lean 30 pixels to the left on their way down, which gives the flat floor
        // some depth.
        for (int x = 0; x < w; x += 40) c.Line(x, h * 0.7, x - 30, h, 1, RGB(120, 85, 55));
        c.FillRect(0, h * 0.7 - 4, w, h * 0.7, RGB(90, 60, 40));
    }
    // The line where wall and floor meet, about y 183. Furniture that stands on the floor reaches
    // down to it.
    double floorY = h * 0.7;
    switch (scene) {
    case 0:  // furrows and rice shoots
        // The furrows spread out to the right: their left ends are 9 pixels apart and their right
        // ends 10.
        for (int i = 0; i < 8; ++i) c.Line(0, 190 + i * 9, w, 180 + i * 10, 2, RGB(110, 150, 70));
        for (int i = 0; i < 30; ++i) c.Line(10 + i * 14, 200 + (i % 3) * 15, 12 + i * 14, 188 + (i % 3) * 15, 2, RGB(60, 140, 50));
        House(c, 330, 160, 70, 45, RGB(220, 200, 160), RGB(140, 110, 60));
        break;
    case 1:  // stove and pots
        c.FillRect(280, 110, 410, floorY, RGB(150, 120, 100));
        c.FillEllipse(315, 110, 28, 8, RGB(60, 60, 60));
        c.FillEllipse(375, 110, 28, 8, RGB(60, 60, 60));
        c.FillEllipse(345, 150, 16, 12, RGB(240, 120, 40));
        for (int i = 0; i < 4; ++i) c.FillEllipse(40 + i * 30, 60, 10, 16, RGB(200, 150, 60));
        break;
    case 2:  // hall with a broom and buckets
        c.FillRect(30, 30, 160, 150, RGB(250, 240, 220));
        c.FrameRect(30, 30, 160, 150, 4, RGB(120, 70, 40));
        c.Line(95, 30, 95, 150, 3, RGB(120, 70, 40));
        c.FillRect(330, 130, 360, floorY + 10, RGB(140, 100, 60));
        break;
    case 3:  // embroidery frame
        c.FillRect(260, 100, 400, 170, RGB(250, 245, 235));
        c.FrameRect(260, 100, 400, 170, 5, RGB(140, 90, 50));
        c.FillEllipse(330, 135, 20, 14, RGB(230, 80, 110));
        // The six threads pass from red to blue in even steps, i / 5 running from 0 to 1.
        for (int i = 0; i < 6; ++i) c.FillEllipse(40 + i * 18, 150, 7, 7, Mix(RGB(220, 60, 60), RGB(60, 80, 200), i / 5.0));
        break;
    case 4:  // stage with curtains and lanterns
        c.FillRect(0, 0, 50, floorY, RGB(200, 40, 40));
        c.FillRect(w - 50, 0, w, floorY, RGB(200, 40, 40));
        for (int i = 0; i < 5; ++i) c.FillEllipse(80 + i * 70, 25, 12, 16, RGB(250, 90, 60));
        break;
    case 5:  // hunting ground: woods
        for (int i = 0; i < 5; ++i) DrawTree(c, 20 + i * 95, 170, 110, 1, 300 + i);
        break;
    case 6:  // classroom: blackboard of a teacher and desks
        c.FillRect(120, 20, 310, 90, RGB(60, 80, 60));
        Letter(c, 215, 40, TEXT("scene writing", "學而時習之"), 18, {kWhite, Align::Center, false}, {184, 46});
        for (int i = 0; i < 3; ++i) c.FillRect(40 + i * 130, 160, 120 + i * 130, 175, RGB(130, 80, 50));
        break;
    case 7:  // office: desk with documents and a seal
        c.FillRect(230, 120, 420, 140, RGB(120, 60, 35));
        c.FillRect(240, 100, 330, 120, RGB(250, 245, 230));
        c.FillRect(350, 100, 370, 120, RGB(200, 40, 40));
        c.FillRect(20, 20, 140, 60, RGB(250, 240, 210));
        Letter(c, 80, 28, TEXT("scene writing", "公正廉明"), 20, {kInk}, {116, 38});
        break;
    case 8:  // academy: bookshelves
        for (int s = 0; s < 3; ++s) {
            c.FillRect(20, 30 + s * 45, 200, 34 + s * 45, RGB(110, 70, 40));
            for (int b = 0; b < 12; ++b) c.FillRect(24 + b * 14, 6 + s * 45, 34 + b * 14, 30 + s * 45, Mix(RGB(160, 50, 40), RGB(50, 80, 140), (b % 4) / 3.0));
        }
        break;
    case 9:  // dressing table and mirror
        c.FillRect(270, 120, 410, 140, RGB(150, 70, 50));
        c.FillEllipse(340, 80, 40, 40, RGB(200, 160, 80));
        c.FillEllipse(340, 80, 33, 33, RGB(230, 230, 220));
        // The object on the table comes from DrawItem, the painter behind the item buttons, here
        // item 4 of category 2 in a 30-pixel box.
        DrawItem(c, 2, 4, 280, 95, 30);
        break;
    case 10:  // pavilion by the water
        c.FillEllipse(215, 230, 230, 35, RGB(90, 150, 200));
        c.FillRect(280, 60, 290, 180, RGB(170, 50, 40));
        c.FillRect(400, 60, 410, 180, RGB(170, 50, 40));
        c.FillPolygon({{260, 60}, {431, 60}, {400, 25}, {290, 25}}, RGB(60, 90, 80));
        break;
    case 11:  // painting on the wall
        c.FillRect(40, 20, 150, 150, RGB(250, 245, 230));
        c.FrameRect(40, 20, 150, 150, 3, RGB(130, 90, 50));
        c.FillPolygon({{50, 130}, {80, 70}, {110, 120}, {130, 90}, {145, 130}}, RGB(100, 120, 110));
        c.FillRect(260, 130, 420, 145, RGB(120, 70, 40));
        break;
    case 12:  // dance hall with lanterns
        for (int i = 0; i < 4; ++i) c.FillEllipse(60 + i * 100, 30, 14, 18, RGB(250, 100, 70));
        c.FillRect(0, floorY - 4, w, h, RGB(170, 60, 60));
        break;
    case 13:  // temple altar with a statue and incense
        c.FillRect(150, 110, 290, floorY, RGB(170, 60, 40));
        c.FillEllipse(220, 70, 35, 45, RGB(230, 180, 60));
        c.FillEllipse(220, 40, 16, 16, RGB(240, 200, 90));
        c.FillRect(200, 100, 240, 112, RGB(120, 110, 100));
        for (int i = 0; i < 3; ++i) c.Curve({210.0 + i * 10, 100}, {215.0 + i * 10, 85}, {205.0 + i * 10, 70}, 1.5, RGB(220, 220, 220));
        break;
    case 14:  // dining table with a tonic pot
        c.FillRect(120, 140, 320, 155, RGB(130, 70, 40));
        c.FillEllipse(220, 125, 35, 22, RGB(90, 60, 40));
        for (int i = -1; i <= 1; ++i) c.Curve({220.0 + i * 15, 100}, {228.0 + i * 15, 85}, {220.0 + i * 15, 70}, 2, RGB(230, 230, 230));
        break;
    case 15:  // a hermit's hut on the mountain path
        House(c, 290, 170, 100, 60, RGB(210, 190, 150), RGB(110, 90, 60));
        c.FillPolygon({{0, 261}, {140, 170}, {200, 170}, {120, 261}}, RGB(200, 180, 140));
        break;
    default:  // divination table before the altar
        c.FillRect(60, 150, 370, 170, RGB(150, 40, 30));
        c.FillEllipse(215, 70, 30, 40, RGB(230, 180, 60));
        break;
    }
    // The sign is as long as its place name: the reference's by its characters, another language's
    // by the name's width, up to the scene's width.
    const double signWidth = PaintingLanguage::Words().Differs(place)
                                 ? std::min(w - 12.0, Canvas::TextWidth(Shown(place), 16, true, Glyphs::Unicode) + 18.0)
                                 : 16 * int(std::string(place.source).size() / 3) + 18;
    // In the source wording a character counts as three bytes and 16 pixels: a name of two gives
    // 32 + 18 = 50, so the sign runs from x 6 to 56. Other wordings are measured, with at most 419
    // pixels, which leaves a 6-pixel margin at the right of the picture.
    Plaque(c, 6, 6, 6 + signWidth, 30, place, 16);
    return c;
}

// --- items, tiles, mini-game boards -------------------------------------------------------

Canvas ItemIcon(int category, int index, bool down, const content::Text& name)
{
    // Category 4 has tall pictures of 120 by 160 with the item in a 110-pixel box; the others are
    // 58 square with a 42-pixel box.
    bool clothes = category == 4;
    int w = clothes ? 120 : 58, h = clothes ? 160 : 58;
    Canvas c(w, h);
    Rgb bg = down ? RGB(235, 200, 140) : RGB(250, 240, 215);
    c.FillRoundRect(0, 0, w, h, 6, down ? RGB(150, 90, 40) : RGB(170, 130, 80));
    c.FillRoundRect(2, 2, w - 2, h - 2, 5, bg);
    double box = clothes ? 110 : 42;
    // The item comes before the name band, which covers its foot. On a small button the box ends
    // at y 43, while a one-line band in the source wording starts at 41 and a two-line band at 29.
    DrawItem(c, category, index, (w - box) / 2, clothes ? 4 : 1, box);
    // Another language's words get a dark halo, which keeps their thin strokes apart from the band
    // when a list greys the picture; the reference's pictures stay as they are.
    const bool reference = !PaintingLanguage::Words().Differs(name);
    const Ink ink{kWhite, Align::Center, clothes, !reference, RGB(60, 20, 15)};
    if (!clothes && reference) {
        // The reference's names in the small face's 12-pixel cells, crisp; one too long for a line
        // is split into two, the longer half first.
        constexpr int kNameLetters = 12;
        const std::string words = Shown(name);
        const size_t chars = words.size() / 3;  // CJK characters are 3 bytes in UTF-8
        // A small button has 54 pixels for a line: four characters take 48 and stay whole, five
        // would take 60 and are split. The split rounds up, so five become three and two. Cutting
        // at multiples of three bytes keeps each character whole.
        const bool split = int(chars) * kNameLetters > w - 4;
        const std::vector<std::string> lines =
            split ? std::vector<std::string>{words.substr(0, (chars + 1) / 2 * 3), words.substr((chars + 1) / 2 * 3)}
                  : std::vector<std::string>{words};
        const double band = kNameLetters * double(lines.size()) + 3;
        c.FillRect(2, h - band - 2, w - 2, h - 2, RGB(120, 50, 40), 0.85);
        for (size_t i = 0; i < lines.size(); ++i)
            c.Text(w / 2.0, h - band - 1 + kNameLetters * double(i), lines[i], kNameLetters, kWhite, Align::Center);
        return c;
    }
    // Reached by clothes in any wording and by small buttons in a differing one. The test is on
    // the source name's bytes, so more than four Chinese characters choose the smaller size,
    // whatever words are shown.
    int size = clothes ? 16 : (std::string(name.source).size() > 12 ? 10 : 11);
    // A name too long for one line gets a band of two, over the foot of the item.
    const bool oneLine = FitsOneLine(name, size, ink, w - 4.0);
    const double band = oneLine ? size + 3.0 : 2.0 * kSmallestLetters + 2;
    c.FillRect(2, h - band - 2, w - 2, h - 2, RGB(120, 50, 40), 0.85);
    // One line sits just inside the band's foot. Otherwise the start is the band's middle less
    // half a line, and Letter gets the taller room to fit the name in.
    Letter(c, w / 2.0, oneLine ? h - size - 4.0 : h - 2 - band / 2 - size / 2.0, name, size, ink, {w - 4.0, band});
    return c;
}

// The mini-games write their countdown in black at (305, 450): a paper box keeps it readable.
void CountdownBox(Canvas& c)
{
    Parchment(c, 298, 445, 352, 471, 97);
}

// The board's foot: "time" before the countdown box, the game's hint after it to the right edge.
void TimeAndHint(Canvas& c, const content::Text& hint, Rgb ink)
{
    // The word has 46 pixels from x 250 and stops at 296, before the paper box that starts at 298.
    // The hint has 216 from x 420 and stops at 636, inside the 640-pixel screen. The boards' title
    // plaques end at x 200 or earlier.
    Letter(c, 250, 448, TEXT("mini-game board", "時間"), 18, {ink, Align::Left}, {46, 30});
    CountdownBox(c);
    Letter(c, 420, 448, hint, 16, {ink, Align::Left, false}, {216, 30});
}

Canvas TileBoard()
{
    Canvas c(640, 480, RGB(150, 30, 30));
    c.Grain(0, 0, 640, 480, 6, 501);
    // Odd rows start half a step to the right: row 0 has diamonds from x 0, 80 and 160, row 1 from
    // 40, 120 and 200.
    for (int y = 0; y < 480; y += 40)
        for (int x = (y / 40) % 2 * 40; x < 640; x += 80)
            c.FillPolygon({{x + 20.0, y + 8.0}, {x + 32.0, y + 20.0}, {x + 20.0, y + 32.0}, {x + 8.0, y + 20.0}}, RGB(170, 45, 40));
    // The table covers x 45 to 595 and stops at y 432, which keeps the foot of the screen free for
    // the title, the countdown and the hint.
    c.FillRoundRect(45, 0, 595, 432, 12, RGB(30, 100, 60));
    c.Grain(45, 0, 595, 432, 5, 502);
    Plaque(c, 12, 440, 160, 474, TEXT("mini-game board", "新春翻牌"), 22, RGB(200, 150, 40), RGB(120, 20, 20));
    TimeAndHint(c, TEXT("mini-game board", "翻出兩張相同的牌"), RGB(255, 230, 150));
    return c;
}

Canvas BankUpper()
{
    Canvas c(640, 130, RGB(0, 0, 0));
    c.VerticalGradient(0, 0, 640, 70, RGB(120, 190, 240), RGB(210, 235, 250));
    // The grass starts ten rows above the sky's end and covers it, so no bare row is left between
    // them.
    c.VerticalGradient(0, 60, 640, 130, RGB(110, 170, 80), RGB(80, 140, 60));
    for (int i = 0; i < 7; ++i) DrawTree(c, 60 + i * 95, 80, 70, 1, 600 + i);
    for (int i = 0; i < 14; ++i) {
        // The spectators repeat four looks, 11 to 14, and stand 34 pixels apart from x 150 to 592.
        Person p = Other(11 + i % 4);
        p.height = 40;
        DrawPerson(c, 150 + i * 34, 122, p);
    }
    // The finish flag is at the left and the start sign at the right, because the boats race
    // leftwards; Boat puts the dragon's head on that side.
    c.FillRect(10, 20, 14, 125, RGB(90, 60, 40));
    c.FillPolygon({{14, 20}, {60, 32}, {14, 44}}, RGB(220, 40, 40));
    Letter(c, 18, 46, TEXT("mini-game board", "終點"), 16, {kWhite, Align::Left}, {120, 30});
    Letter(c, 620, 90, TEXT("mini-game board", "起點"), 16, {kWhite, Align::Right}, {120, 30});
    return c;
}

Canvas BankLower()
{
    Canvas c(640, 160, RGB(0, 0, 0));
    c.VerticalGradient(0, 0, 640, 160, RGB(120, 170, 80), RGB(70, 120, 50));
    c.FillRect(0, 0, 640, 8, RGB(150, 130, 90));
    for (int i = 0; i < 16; ++i) {
        // Stepping by three through five looks gives 11, 14, 12, 15, 13 before it repeats, so
        // neighbours differ.
        Person p = Other(11 + (i * 3) % 5);
        p.height = 60;
        // Every second spectator has both arms up and stands ten pixels lower, which breaks up the
        // row.
        p.armL = p.armR = (i % 2) ? 2.4 : 0.6;  // cheering
        DrawPerson(c, 20 + i * 40, 90 + (i % 2) * 10, p);
    }
    c.FillEllipse(560, 130, 30, 22, RGB(170, 40, 40));
    c.FillEllipse(560, 124, 30, 12, RGB(240, 220, 180));
    Letter(c, 320, 126, TEXT("mini-game board", "端午龍舟賽：依指示按左鍵或右鍵划槳"), 18, {RGB(255, 250, 210)}, {620, 34});
    return c;
}

Canvas ZitherBoard()
{
    Canvas c(640, 480, RGB(0, 0, 0));
    c.VerticalGradient(0, 0, 640, 480, RGB(20, 25, 60), RGB(70, 60, 100));
    c.FillEllipse(560, 60, 40, 40, RGB(255, 245, 190));
    DrawCloud(c, 500, 90, 60, RGB(120, 120, 160));
    // The zither body lies slanted so each string sits 52 pixels right of the one above.
    c.FillPolygon({{20, 108}, {390, 108}, {615, 350}, {220, 350}}, RGB(120, 70, 40));
    c.FillPolygon({{30, 115}, {380, 115}, {598, 343}, {232, 343}}, RGB(160, 100, 55));
    c.Grain(20, 108, 615, 350, 6, 701);
    for (int r = 0; r < 5; ++r) {
        // Strings lie 46 pixels apart downwards and keep their length of 330: the top one runs
        // from x 40 to 370 at y 136, the last from 248 to 578 at y 320.
        double y = 136 + 46 * r, x0 = 40 + 52 * r, x1 = 370 + 52 * r;
        c.Line(x0, y, x1, y, 2, RGB(250, 240, 200));
        for (int s = 0; s < 2; ++s) {
            // Each string has two bridges 266 pixels apart, moved right with it: at x 71 and 337
            // on the top string, 279 and 545 on the bottom one.
            double bx = 55 + 52 * r + 266 * s + 16;
            c.FillPolygon({{bx - 8, y + 6}, {bx, y - 1}, {bx + 8, y + 6}}, RGB(240, 230, 210));
        }
    }
    Plaque(c, 12, 440, 160, 474, TEXT("mini-game board", "中秋撫琴"), 22, RGB(60, 60, 120), RGB(255, 240, 180));
    TimeAndHint(c, TEXT("mini-game board", "點按出現的音符"), RGB(255, 240, 180));
    return c;
}

void PalaceHall(Canvas& c, uint32_t seed)
{
    // Expects a 640 by 480 canvas, since the coordinates are fixed. Wall and floor meet at y 300;
    // the board painters add their own furniture afterwards, and the grain lies under it.
    c.VerticalGradient(0, 0, 640, 300, RGB(120, 30, 30), RGB(170, 60, 40));
    c.VerticalGradient(0, 300, 640, 480, RGB(150, 110, 70), RGB(110, 75, 45));
    for (int x = 0; x < 640; x += 160) c.FillRect(x + 10, 0, x + 30, 300, RGB(190, 40, 40));
    c.Grain(0, 0, 640, 480, 5, seed);
}

Canvas BellBoard()
{
    Canvas c(640, 480, RGB(0, 0, 0));
    PalaceHall(c, 801);
    c.FillRect(115, 10, 130, 420, RGB(90, 50, 30));
    c.FillRect(510, 10, 525, 420, RGB(90, 50, 30));
    for (int r = 0; r < 3; ++r) {
        // Beams hang at y 30, 150 and 270 and are 9 pixels thick. That leaves 111 rows between one
        // and the next, enough for the 100-row picture Bell paints.
        double y = 30 + 120 * r;
        c.FillRect(105, y, 535, y + 9, RGB(110, 60, 35));
        c.FillPolygon({{105, y}, {90, y - 10}, {110, y + 9}}, kGold);
        c.FillPolygon({{535, y}, {550, y - 10}, {530, y + 9}}, kGold);
    }
    Plaque(c, 12, 440, 200, 474, TEXT("mini-game board", "晉升考驗：敲鐘"), 20, RGB(200, 150, 40), RGB(120, 20, 20));
    TimeAndHint(c, TEXT("mini-game board", "敲響有音符的鐘"), RGB(255, 230, 150));
    return c;
}

Canvas DanceBoard()
{
    Canvas c(640, 480, RGB(0, 0, 0));
    PalaceHall(c, 901);
    // The carpet narrows from 240 pixels at the screen's foot to 140 at y 300, where PalaceHall's
    // floor meets the wall, so it seems to run back into the hall.
    c.FillPolygon({{200, 480}, {440, 480}, {390, 300}, {250, 300}}, RGB(200, 40, 50));
    for (int i = 0; i < 5; ++i) c.FillEllipse(80 + i * 120, 40, 16, 22, RGB(255, 120, 60));
    Plaque(c, 12, 440, 200, 474, TEXT("mini-game board", "晉升考驗：舞蹈"), 20, RGB(200, 150, 40), RGB(120, 20, 20));
    TimeAndHint(c, TEXT("mini-game board", "依指示按左鍵或右鍵"), RGB(255, 230, 150));
    return c;
}

Canvas NoteSign()
{
    Canvas c(32, 32);
    c.FillEllipse(16, 16, 15, 15, RGB(250, 200, 60));
    c.FillEllipse(16, 16, 12, 12, RGB(255, 245, 170));
    c.FillEllipse(12, 21, 5, 4, kInk);
    c.Line(16.5, 21, 16.5, 7, 2, kInk);
    c.Line(16.5, 7, 22, 11, 2.5, kInk);
    return c;
}

Canvas Result(bool failed, double t)
{
    Canvas c(300, 180);
    // The plate grows from 60% to full size and gets there at t = 0.625, then holds: 156 by 66 at
    // the start, 260 by 110 from then on. The letters and their room follow the same scale.
    double s = 0.6 + 0.4 * std::min(1.0, t * 1.6);
    double w = 260 * s, h = 110 * s, cx = 150, cy = 95;
    Rgb bg = failed ? RGB(90, 100, 120) : RGB(200, 40, 40);
    if (failed) DrawCloud(c, cx, 30 + t * 6, 70, RGB(140, 150, 170));
    c.FillRoundRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 14, Shade(bg, 0.6));
    c.FillRoundRect(cx - w / 2 + 4, cy - h / 2 + 4, cx + w / 2 - 4, cy + h / 2 - 4, 12, bg);
    Letter(c, cx, cy - 28 * s, failed ? TEXT("mini-game result", "失敗") : TEXT("mini-game result", "成功"), int(56 * s),
           {failed ? RGB(220, 230, 240) : RGB(255, 230, 120)}, {w - 16, h - 10});
    // Seeded afresh for each frame, so a sparkle keeps its size through the animation instead of
    // flickering.
    Rng rng(failed ? 77 : 78);
    for (int i = 0; i < 10; ++i) {
        // Ten points stand evenly round an ellipse. Over the run they turn by 1.5 radians while
        // the radius grows from 70 to 110, so they drift outwards round the plate.
        double a = i * 2 * M_PI / 10 + t * 1.5, r = 70 + 40 * t;
        double x = cx + std::cos(a) * r * 1.4, y = cy + std::sin(a) * r * 0.7;
        if (failed) c.Line(x, y, x - 3, y + 10, 2, RGB(120, 160, 220));
        else DrawSparkle(c, x, y, 6 + 4 * rng.Uniform(), RGB(255, 230, 100));
    }
    return c;
}

// --- opening and endings -------------------------------------------------------------------

void Heaven(Canvas& c, uint32_t seed)
{
    // Sizes and places come from the canvas, so this serves pictures of different shapes. Clouds
    // are centred in the lower half only, and what is painted next stands in front of them.
    c.VerticalGradient(0, 0, c.Width(), c.Height(), RGB(200, 170, 230), RGB(255, 225, 210));
    Rng rng(seed);
    for (int i = 0; i < 8; ++i)
        DrawCloud(c, rng.Range(0, c.Width()), rng.Range(c.Height() * 0.5, c.Height()), rng.Range(40, 90), RGB(255, 250, 255));
}

void Peach(Canvas& c, double cx, double cy, double r)
{
    // The body, blush, crease and leaf are all measured in r, so the peach can be drawn at 10
    // pixels in a tree or at 90 in the close-up.
    c.FillEllipse(cx, cy, r, r * 0.95, RGB(250, 170, 150));
    c.FillEllipse(cx + r * 0.2, cy + r * 0.1, r * 0.7, r * 0.7, RGB(250, 120, 120), 0.6);
    c.Curve({cx, cy - r * 0.9}, {cx - r * 0.2, cy}, {cx + r * 0.1, cy + r * 0.8}, r * 0.06, RGB(220, 110, 110));
    c.FillEllipse(cx - r * 0.4, cy - r * 1.0, r * 0.45, r * 0.18, RGB(80, 160, 70));
}

void Sleepers(Canvas& c, double phase, bool eating, double bite)
{
    // No background is painted, so the sleepers can lie over another picture. Coordinates suit a
    // canvas of 256 by 320, the size OpeningAnim uses for them.
    DrawTree(c, 128, 300, 300, 0, 1001);
    if (eating) {
        // The radius falls from 40 to 20 as bite goes from 0 to 1.
        Peach(c, 128, 230, 40 * (1 - 0.5 * bite));
        DrawGuardian(c, 0, 60, 220, 0.8, phase);
        DrawGuardian(c, 2, 200, 240, 0.7, phase);
        DrawGuardian(c, 1, 128, 285, 0.7, phase);
        return;
    }
    DrawGuardian(c, 0, 60, 240, 0.7);
    DrawGuardian(c, 2, 190, 255, 0.65);
    DrawGuardian(c, 1, 128, 290, 0.7);
    for (int i = 0; i < 3; ++i) {
        // The three letters climb 22 pixels apart, from y 180 to 136, and rise 20 more as phase
        // goes from 0 to 1.
        double y = 180 - i * 22 - phase * 20;
        c.Text(150 + i * 12, y, "Z", 14 + i * 4, RGB(90, 90, 160), Align::Left, true);
    }
}

Canvas Opening(int index, int w, int h)
{
    // The canvas starts clear. Cases that need a full background replace it with an opaque one of
    // the same size; the sleepers, the eaters and the arrows keep it clear to lie over other
    // pictures.
    Canvas c(w, h);
    switch (index) {
    // Index 0 to 11 and 15 have their own cases, and the default serves the arrows 12 to 14. It
    // uses index - 12 to pick one of three names, so no other value may reach it.
    case 0: {  // the peach garden of heaven
        c = Canvas(w, h, RGB(0, 0, 0));
        Heaven(c, 1101);
        c.FillRect(420, 160, 600, 260, RGB(230, 60, 50));
        c.FillPolygon({{400, 160}, {620, 160}, {580, 110}, {440, 110}}, RGB(240, 190, 60));
        for (int i = 0; i < 3; ++i) DrawTree(c, 80 + i * 130, 330, 220, 0, 1110 + i);
        for (int i = 0; i < 6; ++i) Peach(c, 60 + i * 60, 150 + (i % 2) * 30, 10);
        // An evening band under the garden, dark enough for the light narration to read on it.
        c.VerticalGradient(0, 320, w, h, RGB(70, 50, 100), RGB(30, 20, 55));
        break;
    }
    case 1:  // the peach close-up
        c = Canvas(w, h, RGB(255, 230, 235));
        c.FillEllipse(128, 160, 110, 110, RGB(255, 245, 245));
        Peach(c, 128, 170, 90);
        break;
    case 2: case 3: case 4: {  // a guardian close-up on clouds
        // Close-ups come in the order turtle, rabbit, crane: index 2 gives guardian 1, 3 gives 2
        // and 4 gives 0.
        int g = index == 2 ? 1 : (index == 3 ? 2 : 0);
        c = Canvas(w, h, RGB(0, 0, 0));
        Heaven(c, 1200 + index);
        DrawGuardian(c, g, w / 2.0, h / 2.0 + 10, 1.5, 0.3);
        static constexpr content::Text names[3] = {TEXT("guardian", "仙鶴"), TEXT("guardian", "靈龜"), TEXT("guardian", "玉兔")};
        const Ink ink{RGB(120, 40, 60), g == 1 ? Align::Right : Align::Left, true, true, kWhite};
        // The crane's close-up overlaps the turtle's top-left corner in the scene that shows all
        // three, so the turtle carries its name at the top right.
        Letter(c, g == 1 ? w - 8 : 8, 6, names[g], 22, ink, {w - 16.0, 44});
        break;
    }
    case 5: {  // the three guardians appear; arrows point at them from above
        c = Canvas(w, h, RGB(0, 0, 0));
        c.VerticalGradient(0, 0, w, h, RGB(40, 30, 80), RGB(120, 80, 140));
        c.FillEllipse(160, 170, 150, 90, RGB(255, 240, 200), 0.35);
        DrawCloud(c, 160, 215, 170, RGB(250, 245, 255));
        // From left to right crane, rabbit and turtle, 66 pixels apart. The line of names below
        // lists them in this order, so moving a figure means changing that line as well.
        DrawGuardian(c, 0, 87, 150, 0.6, 0.2);
        DrawGuardian(c, 2, 153, 160, 0.55);
        DrawGuardian(c, 1, 219, 170, 0.6);
        Letter(c, 160, 250, TEXT("opening", "點選箭頭，選擇守護者"), 20, {RGB(255, 240, 180), Align::Center, true, true, RGB(60, 30, 60)},
               {310, 28});
        // TRANSLATORS: the three names stand under the crane, the rabbit and the turtle, left to right.
        Letter(c, 160, 280, TEXT("opening", "仙鶴　　玉兔　　靈龜"), 16, {kWhite, Align::Center, true, true, RGB(60, 30, 60)},
               {310, 36});
        break;
    }
    case 6: case 7: case 8: {  // the chosen guardian comes down to the girl
        // Here the order is that of the guardians' numbers, 6 crane, 7 turtle, 8 rabbit, unlike
        // the close-ups above and the arrows below.
        int g = index - 6;
        c = Canvas(w, h, RGB(0, 0, 0));
        Landscape(c, 0, w, h, 1300 + g);
        House(c, 340, 230, 120, 70, RGB(240, 225, 200), RGB(90, 70, 80));
        DrawGuardian(c, g, 150, 140, 1.4, 0.25);
        Person girl = Daughter(0, 8);
        girl.height = 130;
        girl.armR = 2.2;
        DrawPerson(c, 280, 280, girl);
        static constexpr content::Text captions[3] = {TEXT("guardian caption", "仙鶴下凡"), TEXT("guardian caption", "靈龜下凡"),
                                                      TEXT("guardian caption", "玉兔下凡")};
        Letter(c, w / 2.0, 8, captions[g], 26, {RGB(255, 235, 160), Align::Center, true, true, RGB(90, 30, 40)}, {w - 20.0, 52});
        break;
    }
    case 15: {  // under the apparition while the guardian is chosen: its sky darkening to a starry
        // night, under the guardians' descriptions (light ink, drawn in front of it)
        constexpr double kNightTop = 24;
        constexpr Rgb kNight = RGB(26, 18, 46);
        c = Canvas(w, h, kNight);
        // The gradient covers only the top 24 rows and ends in the colour the canvas was filled
        // with, so no seam shows. The stars start four rows lower.
        c.VerticalGradient(0, 0, w, kNightTop, RGB(120, 80, 140), kNight);
        Rng stars(1215);
        for (int i = 0; i < 40; ++i)
            c.FillEllipse(stars.Range(4, w - 4), stars.Range(kNightTop + 4, h - 4), 0.8, 0.8, RGB(200, 190, 235), 0.7);
        break;
    }
    case 9: Sleepers(c, 0, false, 0); break;
    case 10: c = Canvas(w, h, RGB(0, 0, 0)); break;
    case 11: Sleepers(c, 0, true, 0); break;
    default: {  // arrows over the guardians, each with its name
        static constexpr content::Text names[3] = {TEXT("guardian", "靈龜"), TEXT("guardian", "玉兔"), TEXT("guardian", "仙鶴")};
        // The shaft holds its two-character name in the small face's 12-pixel cells with a pixel
        // of halo each side; a spaced language's longer names get a wider shaft and head, in one or
        // two rows inside it. The hit area is the whole picture, whatever its shape.
        const content::Text& name = names[index - 12];
        const bool spaced = PaintingLanguage::Words().Differs(name);
        const double shaft = spaced ? 19 : 13, head = spaced ? 29 : 27;  // half-widths of the inner shape
        // The dark arrow is painted first and the yellow one inside it, which leaves a rim about
        // three pixels wide. The name's room is the inner shaft less a pixel each side: 24 for the
        // narrow shaft, 36 for the wide one.
        c.FillPolygon({{30 - shaft - 3, 4}, {30 + shaft + 3, 4}, {30 + shaft + 3, 30}, {30 + head, 30}, {30, 57},
                       {30 - head, 30}, {30 - shaft - 3, 30}},
                      RGB(150, 90, 20));
        c.FillPolygon({{30 - shaft, 7}, {30 + shaft, 7}, {30 + shaft, 33}, {30 + head - 6, 33}, {30, 54},
                       {30 - head + 6, 33}, {30 - shaft, 33}},
                      RGB(255, 210, 70));
        Letter(c, 30, 12, name, 12, {RGB(120, 30, 30), Align::Center, true, true, RGB(255, 240, 200)},
               {2 * shaft - 2, 24});
        break;
    }
    }
    return c;
}

// The story pictures of the farewell and of each ending, 500 x 260.
struct EndingLook {
    Rgb top, bottom;
    // The daughter's dress and hair for this ending.
    int style, hair;
    content::Text title;
};
// Indexed by ending, in the order that the switch and the tests on ending in the painter below
// use. The title appears on page 1 only.
constexpr EndingLook kEndingLooks[8] = {
    {RGB(200, 60, 40), RGB(250, 200, 90), 7, 6, TEXT("ending title", "女帝登基")},
    {RGB(180, 50, 60), RGB(250, 210, 150), 7, 2, TEXT("ending title", "正宮皇后")},
    {RGB(230, 130, 170), RGB(250, 220, 230), 6, 2, TEXT("ending title", "後宮寵妃")},
    {RGB(170, 200, 250), RGB(255, 250, 255), 2, 2, TEXT("ending title", "天界仙女")},
    {RGB(40, 10, 50), RGB(140, 30, 60), 5, 2, TEXT("ending title", "魔界妖女")},
    {RGB(150, 140, 120), RGB(220, 210, 190), 8, 7, TEXT("ending title", "出家為尼")},
    {RGB(40, 50, 80), RGB(110, 120, 150), 3, 1, TEXT("ending title", "打入冷宮")},
    {RGB(120, 20, 40), RGB(230, 120, 90), 6, 1, TEXT("ending title", "青樓艷妓")}};

Canvas Ending(int ending, int page)
{
    const EndingLook& look = kEndingLooks[ending];
    Canvas c(500, 260, RGB(0, 0, 0));
    // The upper colour brightens by 5% a page, from 1.05 times on page 1 to 1.25 times on page 5.
    c.VerticalGradient(0, 0, 500, 260, Shade(look.top, 1.0 + 0.05 * page), look.bottom);
    // Each ending and page has its own seed, so clouds, flames and snow differ from page to page.
    Rng rng(1500 + ending * 10 + page);
    switch (ending) {
    case 0: case 1: case 2:  // the palace: columns, throne or garden
        for (int x = 20; x < 500; x += 110) c.FillRect(x, 0, x + 16, 200, RGB(190, 40, 40));
        c.FillRect(0, 200, 500, 260, RGB(150, 100, 60));
        // The first ending shows the throne on each page, the next two only on odd pages.
        if (ending == 0 || page % 2) {
            c.FillRect(200, 110, 300, 200, RGB(230, 180, 60));
            c.FillRect(190, 100, 310, 112, RGB(200, 150, 40));
        }
        if (ending == 2) for (int i = 0; i < 4; ++i) DrawTree(c, 40 + i * 140, 200, 100, 0, 1600 + i);
        break;
    case 3:  // among the clouds of heaven
        for (int i = 0; i < 7; ++i) DrawCloud(c, rng.Range(0, 500), rng.Range(120, 260), rng.Range(50, 90), kWhite);
        DrawGuardian(c, page % 3, 420, 80, 0.7, 0.3);
        break;
    case 4:  // the demon realm: flames
        for (int i = 0; i < 14; ++i) {
            double x = rng.Range(0, 500);
            c.FillPolygon({{x - 18, 260}, {x, rng.Range(130, 200)}, {x + 18, 260}}, RGB(230, 90 + rng.Int(80), 30), 0.8);
        }
        break;
    case 5:  // temple
        c.FillRect(0, 200, 500, 260, RGB(160, 140, 110));
        c.FillEllipse(400, 90, 40, 55, RGB(220, 180, 70));
        c.FillEllipse(400, 45, 18, 18, RGB(230, 190, 80));
        break;
    case 6:  // a bare cold room, snow outside the window
        c.FillRect(0, 200, 500, 260, RGB(90, 90, 100));
        c.FillRect(320, 40, 440, 140, RGB(170, 190, 220));
        for (int i = 0; i < 20; ++i) c.FillEllipse(rng.Range(325, 435), rng.Range(45, 135), 2, 2, kWhite);
        c.FrameRect(320, 40, 440, 140, 5, RGB(70, 60, 60));
        break;
    default:  // red lanterns of the pleasure house
        for (int i = 0; i < 6; ++i) c.FillEllipse(40 + i * 85, 30, 16, 22, RGB(250, 80, 60));
        c.FillRect(0, 200, 500, 260, RGB(120, 50, 40));
        break;
    }
    // The grown daughter, placed and posed differently on each page.
    Person p = Daughter(2, look.style);
    p.hair = look.hair;
    // The commas keep all three changes under the one condition. They replace the robe, trim and
    // pattern of the dress chosen above.
    if (ending == 5) p.robe = RGB(140, 130, 120), p.trim = RGB(90, 80, 70), p.pattern = 0;
    // The first four endings get face 4, the last gets face 3, and endings 4 to 6 get face 1.
    p.mood = ending <= 3 ? 4 : (ending == 7 ? 3 : 1);
    p.height = 150 + page * 8;
    // Pages count from 1 to 5, so the first entry only fills the place of page 0. A further page
    // would need a value here.
    static constexpr double xs[6] = {0, 250, 140, 360, 250, 180};
    // The two arms use page numbers one step apart, so they don't move together: page 1 gives 0.65
    // and 1.3, page 2 gives 1.0 and 0.3, page 3 gives 0.3 and 0.8.
    p.armL = 0.3 + 0.35 * (page % 3);
    p.armR = 0.3 + 0.5 * ((page + 1) % 3);
    DrawPerson(c, xs[page], 250, p);
    if (ending == 0 && page >= 2)
        for (int i = 0; i < 3; ++i) {  // officials bowing
            Person o = Other(13);
            o.hair = 5;
            o.height = 90;
            o.lean = 0.4;
            // The officials keep to the side she leaves free. On page 3 she stands at x 360 and
            // they at 40, 90 and 140; on the other pages they are at 320, 370 and 420.
            DrawPerson(c, 40 + i * 50 + (page == 3 ? 0 : 280), 250, o);
        }
    if ((ending == 1 || ending == 2) && page >= 3) {
        Person emperor = Other(0);
        emperor.height = 170;
        // He stands 90 pixels from her, towards the side with more room: page 3 puts him at 270,
        // left of her 360, and page 5 at 270, right of her 180.
        DrawPerson(c, xs[page] + (xs[page] > 250 ? -90 : 90), 250, emperor);
    }
    if (page == 1) Letter(c, 250, 8, look.title, 30, {RGB(255, 240, 180), Align::Center, true, true, RGB(60, 20, 30)}, {480, 60});
    return c;
}

Canvas Farewell(int page)
{
    Canvas c(500, 260, RGB(0, 0, 0));
    Landscape(c, 2, 500, 260, 1700 + page);
    Person p = Daughter(2, 9);
    p.mood = page == 3 ? 1 : 3;
    p.height = 170;
    p.armR = page == 3 ? 2.6 : 0.4;
    DrawPerson(c, page == 1 ? 330 : 250, 250, p);
    // On page 1 the three stand beside her, at x 140, 175 and 210. On page 2 they float above at y
    // 60, smaller and 130 apart, and on page 3 at y 40 while she raises her arm, so they seem to
    // leave.
    for (int g = 0; g < 3; ++g)
        DrawGuardian(c, g, page == 1 ? 140 + g * 35 : 120 + g * 130, page == 1 ? 190 - g * 10 : 60 - (page - 2) * 20, page == 1 ? 0.7 : 0.5, 0.3 * g);
    return c;
}

// --- animations ----------------------------------------------------------------------------

// A prop held by the daughter in each activity scene.
void Prop(Canvas& c, int scene, double hx, double hy, double t, bool fail)
{
    // One full swing while t goes from 0 to 1, so the last frame leads back into the first. Each
    // prop is placed from the hand at (hx, hy). A failing scene loses its steam (1 and 14) or its
    // arrow (5), and scenes without a case hold nothing.
    double wob = std::sin(t * 2 * M_PI);
    switch (scene) {
    case 0: c.Line(hx, hy, hx + 22, hy - 30 + wob * 8, 3, RGB(120, 80, 40)); c.FillRect(hx + 16, hy - 36 + wob * 8, hx + 30, hy - 28 + wob * 8, RGB(150, 150, 160)); break;
    case 1: case 14: c.FillEllipse(hx + 8, hy, 14, 6, RGB(80, 80, 90)); if (!fail) c.Curve({hx + 6, hy - 6}, {hx + 12, hy - 16}, {hx + 6, hy - 26 - wob * 4}, 2, RGB(220, 220, 220)); break;
    case 2: c.Line(hx, hy - 20, hx + 8 + wob * 6, hy + 30, 3, RGB(150, 110, 60)); c.FillPolygon({{hx + 2 + wob * 6, hy + 30}, {hx + 16 + wob * 6, hy + 30}, {hx + 12 + wob * 6, hy + 42}, {hx + 4 + wob * 6, hy + 42}}, RGB(200, 170, 90)); break;
    case 3: c.Line(hx, hy, hx + 14, hy - 14 - wob * 5, 1.5, RGB(200, 200, 210)); c.FillEllipse(hx - 4, hy + 6, 10, 7, RGB(230, 80, 110)); break;
    case 4: c.FillPolygon({{hx, hy}, {hx + 20, hy - 20 - wob * 6}, {hx + 26, hy - 4}}, RGB(230, 90, 120)); break;
    case 5: c.Curve({hx + 4, hy - 26}, {hx + 20, hy}, {hx + 4, hy + 26}, 2.5, RGB(120, 70, 30)); if (!fail) c.Line(hx + 4, hy, hx + 30 + t * 10, hy, 1.5, RGB(90, 60, 30)); break;
    case 6: case 8: c.FillRect(hx - 4, hy - 12, hx + 14, hy + 6, RGB(240, 235, 215)); c.Line(hx + 5, hy - 12, hx + 5, hy + 6, 1, RGB(120, 90, 60)); break;
    case 7: c.FillRect(hx - 2, hy - 8, hx + 20, hy + 6, RGB(250, 245, 230)); c.FillRect(hx + 14, hy - 2 + wob * 3, hx + 20, hy + 4 + wob * 3, RGB(200, 40, 40)); break;
    case 9: c.FillEllipse(hx + 6, hy - 4, 8, 8, RGB(210, 170, 80)); c.FillEllipse(hx + 6, hy - 4, 6, 6, RGB(235, 235, 225)); break;
    case 10: c.FillPolygon({{hx - 40, hy + 6}, {hx + 20, hy - 4}, {hx + 22, hy + 4}, {hx - 38, hy + 14}}, RGB(90, 60, 30)); break;
    case 11: c.Line(hx, hy, hx + 10, hy - 18 + wob * 4, 2, RGB(60, 40, 30)); c.FillEllipse(hx + 10, hy - 18 + wob * 4, 2, 2, kInk); break;
    case 12: c.Curve({hx, hy}, {hx + 20, hy - 30 - wob * 10}, {hx + 40, hy - 10}, 3, RGB(250, 120, 160)); break;
    case 13: c.Line(hx, hy, hx + 4, hy - 22, 1.5, RGB(170, 80, 40)); c.Curve({hx + 4, hy - 22}, {hx + 10 + wob * 3, hy - 32}, {hx + 4, hy - 42}, 1.2, RGB(210, 210, 210)); break;
    default: break;
    }
}

Canvas ActivityActor(const InventoryItem& it, int frame)
{
    // The item's c packs two numbers, outcome times 100 plus param: 102 is outcome 1 with param 2.
    // For the daughter, outcome 0 is the best, with sparkles and face 4, 1 is failure, and others
    // get face 3. What param means depends on the role.
    int scene = it.a, role = it.b, outcome = it.c / 100, param = it.c % 100;
    // t stops short of 1 (8 frames end at 0.875), so a looping animation doesn't show its starting
    // pose twice.
    double t = frame / double(it.frames);
    double swing = std::sin(t * 2 * M_PI);
    Canvas c(it.width, it.height);
    // The daughter stands at a fixed place near the left, which leaves room for what she holds;
    // others stand in the middle.
    double cx = role == 0 ? 58 : it.width / 2.0, foot = it.height - 4;
    switch (role) {
    case 0: {  // the daughter
        Person p = Daughter(1, scene == 5 && param == 0 ? 0 : 9);
        p.height = 135;
        bool fail = outcome == 1;
        p.mood = fail ? 1 : (outcome == 0 ? 4 : 3);
        p.armL = 0.3 + 0.15 * swing;
        p.armR = 0.8 + 0.35 * swing;
        // These lines adjust the general pose set above, so they have to follow it. The commas
        // keep both changes under each condition.
        if (scene == 12 || scene == 4) p.armL = 1.6 + 0.6 * swing, p.lean = 0.08 * swing;
        if (scene == 13) p.lean = 0.15 + 0.1 * swing, p.armR = 1.4;
        if (scene == 15) p.lean = outcome == 0 ? 0.2 * std::max(0.0, swing) : 0, p.armL = p.armR = 0.25;
        // Comes after the scenes' own leans and replaces them: a failing daughter tips back
        // further with each frame. The product is already a double when it is divided, so the
        // fraction isn't lost.
        if (fail) p.lean = -0.08 * frame / it.frames;
        // The absolute value gives two small hops in each swing, at most two pixels high.
        double bob = std::abs(swing) * 2;
        if (scene == 15 && !fail) {
            // Received by a sage she kneels before him, her head under the dialog box the visit keeps up.
            p.height = 100;
            DrawKneeling(c, cx - 8, foot - bob, p);
            if (outcome == 0 && frame % 2 == 0) DrawSparkle(c, 18 + frame * 8, 70 + (frame % 3) * 6, 7, RGB(255, 220, 60));
            break;
        }
        DrawPerson(c, cx - 8, foot - bob, p);
        // The hand's place, worked out from the pose: the shoulder is 0.72 of her height above the
        // feet and the arm 0.32 long, its angle counted from straight down. With height 135, an
        // arm at 0.8 and no hop, the hand is about 47 pixels right of her centre and 67 above her
        // feet.
        double hx = cx - 8 + std::sin(p.armR) * p.height * 0.32 + p.height * 0.12, hy = foot - bob - p.height * 0.72 + std::cos(p.armR) * p.height * 0.32;
        // A failure shows in the prop only from the middle frame on, so the work starts well and
        // then goes wrong.
        if (scene != 15) Prop(c, scene, hx, hy, t, fail && frame >= it.frames / 2);
        if (outcome == 0 && frame % 2 == 0) DrawSparkle(c, 18 + frame * 8, 18 + (frame % 3) * 6, 7, RGB(255, 220, 60));
        if (fail) DrawSweat(c, cx + 20, 24 + frame * 2, 5);
        break;
    }
    case 1: case 2: case 3: case 6: {  // people in the scene: nodding and gesturing
        // Roles 1, 2, 3 and 6 take figures 11, 12, 13 and 14. They share one nodding movement, and
        // a param of 1 bends them a little further forward.
        Person p = Other(role == 1 ? 11 : (role == 2 ? 12 : (role == 3 ? 13 : 14)));
        p.height = role == 1 ? 120 : 130;
        p.armR = 0.6 + 0.5 * swing;
        p.lean = 0.05 * swing + (param == 1 ? 0.08 : 0);
        DrawPerson(c, cx, foot, p);
        break;
    }
    case 4: {  // the fox: runs off when missed, lies caught when hit
        bool caught = outcome == 0;
        // A missed fox runs from x 20 towards 90. A caught one stands still in the middle for two
        // frames and then lies down with the arrow in it.
        double x = caught ? cx : 20 + t * 70;
        double leg = caught ? 0 : swing * 6;
        Rgb fur = RGB(220, 120, 40);
        if (caught && frame >= 2) {
            c.FillEllipse(cx, foot - 10, 30, 10, fur);
            c.FillEllipse(cx + 28, foot - 12, 10, 8, fur);
            c.Line(cx - 8, foot - 34, cx + 6, foot - 10, 2, RGB(90, 60, 30));
            Letter(c, cx, foot - 60, TEXT("scene call", "中！"), 16, {RGB(200, 30, 30)}, {96, 34});
        } else {
            c.Line(x - 12, foot - 20, x - 16 + leg, foot, 3, fur);
            c.Line(x + 12, foot - 20, x + 16 - leg, foot, 3, fur);
            c.FillEllipse(x, foot - 24, 22, 11, fur);
            c.FillEllipse(x + 22, foot - 32, 9, 8, fur);
            c.FillPolygon({{x + 18, foot - 38}, {x + 20, foot - 48}, {x + 25, foot - 38}}, fur);
            c.Curve({x - 20, foot - 26}, {x - 36, foot - 40}, {x - 30, foot - 50}, 8, fur);
            c.FillEllipse(x - 30, foot - 50, 4, 4, kWhite);
        }
        break;
    }
    case 5: {  // the target: the arrow flies in and hits or misses
        c.FillRect(cx - 3, foot - 60, cx + 3, foot, RGB(120, 80, 40));
        c.FillEllipse(cx, foot - 85, 32, 32, kWhite);
        c.FillEllipse(cx, foot - 85, 24, 24, RGB(200, 40, 40));
        c.FillEllipse(cx, foot - 85, 15, 15, kWhite);
        c.FillEllipse(cx, foot - 85, 7, 7, RGB(200, 40, 40));
        bool hit = outcome == 0;
        // Dividing by the last frame's own t makes the flight end exactly at 1: with 8 frames,
        // frame 7 has 0.875 / 0.875. This needs at least two frames, since a single one would make
        // the divisor 0.
        double flight = std::min(1.0, t / (1.0 - 1.0 / it.frames));
        double ax = 30 + (cx - 30) * flight, ay = foot - 85 + (hit ? 0 : 65 * flight);
        // The last frame fixes the end. A hit stops in the centre of the target; a miss lies 18
        // pixels past it and 65 lower, the height its flight has been sinking to.
        if (frame == it.frames - 1) ax = cx + (hit ? 0 : 18), ay = hit ? foot - 85 : foot - 20;
        c.Line(ax - 30, ay, ax, ay, 2, RGB(90, 60, 30));
        c.FillPolygon({{ax - 30, ay - 4}, {ax - 24, ay}, {ax - 30, ay + 4}}, kWhite);
        if (frame == it.frames - 1)
            Letter(c, cx, 4, hit ? TEXT("target", "中") : TEXT("target", "不中"), 18, {hit ? RGB(200, 30, 30) : RGB(80, 80, 120)}, {96, 36});
        break;
    }
    case 7: {  // a sage receiving the visitor
        Person p = Other(param);
        p.height = 135;
        p.armR = 0.8 + 0.4 * swing;
        p.lean = 0.06 * swing;
        DrawPerson(c, cx, foot, p);
        break;
    }
    case 8: {  // nobody home: a shut door with a note
        c.FillRect(10, 30, 90, foot, RGB(120, 75, 45));
        c.FrameRect(10, 30, 90, foot, 4, RGB(80, 50, 30));
        c.Line(50, 30, 50, foot, 2, RGB(80, 50, 30));
        // The note on the door sways: its upper edge moves one way while the lower one moves half
        // as far the other way.
        double a = 0.15 * swing;
        c.FillPolygon({{30 + 20 * a, 60}, {70 + 20 * a, 60}, {70 - 10 * a, 100}, {30 - 10 * a, 100}}, kPaper);
        Letter(c, 50, 66, TEXT("sage away", "外出"), 14, {kInk}, {60, 28});
        c.FillEllipse(20 + t * 60, 10 + t * 40, 4, 2, RGB(220, 120, 40));
        break;
    }
    default: {  // divination blocks tumbling onto the table
        // The blocks rest for the last two frames, so that the result and its name can be read.
        bool landed = frame >= it.frames - 2;
        static constexpr content::Text names[3] = {TEXT("divination", "聖杯"), TEXT("divination", "笑杯"), TEXT("divination", "蓋杯")};
        for (int k = 0; k < 2; ++k) {
            double x = 40 + k * 60, y = landed ? 80 : 10 + frame * 18;
            // Landed blocks show the result: param 0 turns one flat side up, 1 both and 2 neither,
            // matching the names above. In the air the two blocks always show opposite sides and
            // swap with each frame.
            bool flatUp = landed ? (param == 1 || (param == 0 && k == 0)) : (frame + k) % 2;
            double a = landed ? 0 : frame * 0.9 + k;
            double r = 20;
            if (flatUp) c.FillEllipse(x, y, r, r * 0.45, RGB(200, 40, 40));
            else c.FillEllipse(x, y, r, r * 0.6, RGB(150, 25, 25));
            // The edge line shortens with the cosine of the turning angle, which makes the block
            // seem to spin; at rest it has its full 40 pixels.
            c.Line(x - r * std::cos(a), y - 3, x + r * std::cos(a), y - 3, 2, flatUp ? RGB(240, 200, 180) : RGB(120, 20, 20));
        }
        if (landed) Letter(c, 70, 100, names[param], 16, {RGB(255, 240, 150), Align::Center, true, true, RGB(120, 20, 20)}, {136, 16});
        break;
    }
    }
    return c;
}

Canvas TileFlip(int face, bool down, int frame, int frames)
{
    Canvas c(80, 100);
    // Up: back, narrowing back, edge, widening face, face. Down plays it the other way, holding
    // the full face over the frames it has beyond five.
    int step = down ? frames - 1 - frame : frame;
    static constexpr double widths[5] = {1.0, 0.55, 0.12, 0.55, 1.0};
    double wf = widths[std::min(step, 4)];
    // The side to show is painted at full size first and then squeezed, so the tile painters don't
    // need to know about the turn. Steps 0 and 1 show the back, 2 the plain edge, and later ones
    // the face.
    Canvas full(80, 100);
    if (step <= 1) DrawTileBack(full, 0, 0, 80, 100);
    else if (step == 2) full.FillRect(0, 0, 80, 100, RGB(40, 140, 90));
    else DrawTileFace(full, face, 0, 0, 80, 100);
    double w = 80 * wf;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < int(std::ceil(w)); ++x) {
            // Each narrow column reads the full tile at x divided by the width factor: at 0.55 the
            // tile is 44 pixels wide and column 20 reads column 36. The limit of 79 keeps the
            // rounded-up last column inside the tile.
            int sx = std::min(79, int(x / wf));
            const uint8_t* p = full.Pixel(sx, y);
            // Clear pixels are skipped and partly clear ones keep their strength, so the tile's
            // outline survives the squeeze.
            if (p[3]) c.Blend(int(40 - w / 2 + x), y, RGB(p[0], p[1], p[2]), p[3] / 255.0);
        }
    return c;
}

Canvas River(int frame)
{
    Canvas c(640, 200, RGB(0, 0, 0));
    c.VerticalGradient(0, 0, 640, 200, RGB(70, 140, 200), RGB(40, 100, 170));
    for (int row = 0; row < 8; ++row)
        for (int x = -40; x < 680; x += 60) {
            // Waves are 60 pixels apart and move 15 a frame, so after four frames the pattern
            // repeats and the river can loop. Odd rows are shifted by half a wave.
            double ox = x + frame * 15 + (row % 2) * 30;
            double y = 15 + row * 24;
            c.Curve({ox, y}, {ox + 12, y - 6}, {ox + 24, y}, 2, RGB(170, 210, 240));
        }
    return c;
}

Canvas Boat(int rival, int frame)
{
    Canvas c(150, 64);
    Rgb hull = rival ? RGB(50, 90, 180) : RGB(200, 40, 40);
    // Gives 0, 1, 0, -1 over four frames, one full paddle stroke.
    double stroke = std::sin(frame * M_PI / 2);
    // The boats start at x = 490: the boat is drawn in the left 128 pixels of its picture, so at
    // the start it ends, tail and all, short of the screen's right edge and of the start post.
    constexpr double k = 0.84;
    // Maps the design's x values onto the narrower boat: 10 becomes 10.4, and the tail's tip at
    // 150 becomes 128. Only x is scaled; heights stay as written.
    auto X = [](double x) { return 2 + x * k; };
    c.FillPolygon({{X(10), 40}, {X(140), 40}, {X(130), 56}, {X(24), 56}}, hull);
    c.FillRect(X(10), 38, X(140), 42, kGold);
    // Dragon head at the front (left, the direction of the race) and tail at the back.
    c.FillEllipse(X(12), 30, 12 * k, 9, hull);
    c.FillPolygon({{X(4), 28}, {X(-2), 22}, {X(12), 24}}, kGold);
    c.FillEllipse(X(9), 27, 2, 2, kWhite);
    c.FillPolygon({{X(138), 40}, {X(150), 22}, {X(142), 42}}, hull);
    for (int i = 0; i < 5; ++i) {
        double x = X(35 + i * 20);
        // The daughter sits in the middle place of her own boat; the rival's crew is all alike.
        Person p = rival ? Other(13) : (i == 2 ? Daughter(1, 0) : Other(13));
        p.height = 30;
        DrawPerson(c, x, 40, p);
        // The blade's end moves between 16 pixels behind the paddler's x and directly below it as
        // the stroke goes from 1 to -1.
        c.Line(x, 36, x - 8 - stroke * 8, 60, 2, RGB(140, 100, 50));
    }
    // TRANSLATORS: the first character of the daughter's name, marking her boat.
    if (!rival) Letter(c, X(75), 0, TEXT("boat mark", "芮"), 12, {kWhite, Align::Center, true, true, RGB(150, 20, 20)}, {44, 12});
    return c;
}

Canvas Sign(int guardian, int side, int frame)
{
    Canvas c(100, 100);
    double pulse = std::sin(frame * M_PI / 2) * 4;
    c.FillEllipse(50, 50, 48, 48, RGB(255, 245, 220));
    c.Ring(50, 50, 46, 46, 3, RGB(200, 150, 50));
    DrawGuardian(c, guardian, 50, 62, 0.45, frame / 4.0);
    double dir = side == 0 ? -1 : 1;
    // One arrow serves both sides, mirrored by dir: on the left it runs from x 40 to a tip at 8,
    // on the right from 60 to 92. The tip moves 4 pixels out and in with the pulse.
    double tip = 50 + dir * (42 + pulse), base = 50 + dir * 10;
    c.FillPolygon({{base, 22}, {tip - dir * 18, 22}, {tip - dir * 18, 12}, {tip, 28}, {tip - dir * 18, 44}, {tip - dir * 18, 34}, {base, 34}},
                  RGB(220, 40, 40));
    Letter(c, 50, 74, side == 0 ? TEXT("direction sign", "左") : TEXT("direction sign", "右"), 20,
           {RGB(200, 30, 30), Align::Center, true, true, kWhite}, {64, 26});
    return c;
}

Canvas Bell(int number, int frame)
{
    Canvas c(90, 100);
    // A swing that dies away in radians; frame 4 and later ones hang at rest.
    static constexpr double angles[5] = {0, 0.2, -0.16, 0.09, 0};
    double a = angles[std::min(frame, 4)];
    Pt top{45, 8};
    auto at = [&](double x, double y) {  // rotate around the hanging point
        // The bell's corners, studs and number all go through this rotation, so they swing as one
        // body. At 0.2 radians a point at (45, 78) moves to about (31, 77), so a positive angle
        // swings the bell to the left.
        double dx = x - top.x, dy = y - top.y;
        return Pt{top.x + dx * std::cos(a) - dy * std::sin(a), top.y + dx * std::sin(a) + dy * std::cos(a)};
    };
    c.Line(45, 0, at(45, 14).x, at(45, 14).y, 4, RGB(90, 60, 40));
    c.FillPolygon({at(30, 14), at(60, 14), at(74, 78), at(16, 78)}, RGB(170, 120, 50));
    c.FillPolygon({at(32, 16), at(44, 16), at(40, 76), at(22, 76)}, RGB(210, 165, 80));
    c.FillPolygon({at(12, 78), at(78, 78), at(78, 86), at(12, 86)}, RGB(140, 95, 40));
    for (int k = 0; k < 3; ++k) c.FillEllipse(at(30 + k * 15, 40).x, at(30 + k * 15, 40).y, 3, 3, RGB(120, 80, 30));
    Pt label = at(45, 54);
    // Only the number's position turns; the digits stay upright and readable.
    c.Text(label.x, label.y - 8, std::to_string(number), 14, RGB(90, 50, 20), Align::Center, true);
    // The sound lines show just in the frames where the bell is off its resting angle.
    if (frame >= 1 && frame <= 3)
        for (int k = 0; k < 3; ++k) c.Curve({70.0 + k * 5, 40.0 + k * 10}, {80.0 + k * 5, 50.0 + k * 10}, {70.0 + k * 5, 60.0 + k * 10}, 2, RGB(255, 230, 120));
    return c;
}

Canvas Dancer(int who, bool stumble, int frame, int frames)
{
    Canvas c(100, 170);
    double t = frame / double(frames), swing = std::sin(t * 2 * M_PI);
    Person p = who == 0 ? Daughter(1, 6) : Other(15);
    // Dancers 1 to 6 pass from pink to blue in even steps, so each can be told from her neighbour;
    // the daughter keeps her own dress.
    if (who > 0) p.robe = Mix(RGB(240, 140, 170), RGB(140, 160, 240), (who - 1) / 5.0);
    p.height = 150;
    if (stumble) {
        p.mood = 0;
        // A stumble doesn't loop: she leans further back, from -0.1 towards -0.35, while one arm
        // drops from 1.8 towards 0.8.
        p.lean = -0.1 - 0.25 * t;
        p.armL = 2.2;
        p.armR = 1.8 - t;
        DrawPerson(c, 50, 165, p);
        DrawSweat(c, 78, 20, 5);
        Letter(c, 20, 0, TEXT("dancer", "哎呀"), 14, {RGB(60, 60, 140), Align::Left}, {78, 28});
    } else {
        p.mood = 4;
        p.lean = 0.12 * swing;
        // The arms mirror each other, one at 2.4 when the other is at 0.4, and the ribbon's ends
        // move in and out with them.
        p.armL = 1.4 + 1.0 * swing;
        p.armR = 1.4 - 1.0 * swing;
        DrawPerson(c, 50, 165 - std::abs(swing) * 4, p);
        c.Curve({20 + swing * 10, 40}, {50, 10}, {80 - swing * 10, 40}, 2.5, Shade(p.trim, 0.9));
    }
    return c;
}

Canvas Magic(int frame, int frames)
{
    Canvas c(200, 200);
    // Counting from frame + 1 makes the first frame show something and the last reach exactly 1,
    // where the rings have radii 100, 82 and 64 and the outer one touches the canvas edge.
    double t = (frame + 1) / double(frames);
    for (int ring = 0; ring < 3; ++ring) {
        double r = 20 + t * 80 - ring * 18;
        // Inner rings start later, because their radius is still too small: at t = 0.1 the radii
        // are 28, 10 and -8, so the third isn't drawn yet.
        if (r <= 4) continue;
        c.Ring(100, 100, r, r, 3, Mix(RGB(255, 230, 120), RGB(180, 120, 255), ring / 2.0));
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4 + t * 2 + ring;
            DrawSparkle(c, 100 + std::cos(a) * r, 100 + std::sin(a) * r, 6 - ring, RGB(255, 250, 200));
        }
    }
    // The glow in the middle shrinks from nearly 22 pixels to 4 as the rings move out.
    c.FillEllipse(100, 100, 18 * (1 - t) + 4, 18 * (1 - t) + 4, RGB(255, 255, 230), 0.9);
    return c;
}

Canvas OpeningAnim(int which, int frame, int frames)
{
    double t = frame / double(frames);
    switch (which) {
    case 0: { Canvas c(256, 320); Sleepers(c, t, false, 0); return c; }
    case 1: {  // the peach falls from the branch
        Canvas c(256, 320);
        // The same tree seed as in Sleepers, with the foot 20 pixels lower, so the branches keep
        // their shape when the scenes change.
        DrawTree(c, 128, 320, 300, 0, 1001);
        // The square makes the fall speed up: a quarter of the way down at half time. The word for
        // the thud appears only in the last frame.
        Peach(c, 150, 90 + 210 * t * t, 20);
        if (frame == frames - 1) Letter(c, 200, 270, TEXT("opening", "咚！"), 16, {RGB(150, 40, 40)}, {108, 36});
        return c;
    }
    case 2: { Canvas c(256, 320); Sleepers(c, t, true, t); return c; }
    default: {  // the chosen guardian comes down to the girl
        // Values 3, 4 and 5 stand for guardians 0, 1 and 2; the values below have their own cases.
        int g = which - 3;
        Canvas c(500, 300);
        Person girl = Daughter(0, 8);
        girl.height = 130;
        girl.mood = frame >= frames - 2 ? 4 : 3;
        girl.armR = 0.4 + 1.8 * t;
        DrawPerson(c, 320, 290, girl);
        // The guardian moves from (120, 40) towards (270, 220) and ends just short of the girl at
        // x 320, who raises her arm and gets face 4 in the last two frames.
        DrawGuardian(c, g, 120 + 150 * t, 40 + 180 * t, 1.0, t * 3);
        for (int k = 0; k < 5; ++k) DrawSparkle(c, 100 + k * 40 + 150 * t, 30 + k * 12 + 150 * t, 5, RGB(255, 240, 150));
        return c;
    }
    }
}

}  // namespace

std::vector<Canvas> Paint(const InventoryItem& it)
{
    std::vector<Canvas> frames;
    // The anim flag decides which of the two switches is read. A new kind of art needs its case in
    // the matching one, or it comes out as a clear canvas.
    if (it.anim) {
        for (int f = 0; f < it.frames; ++f) {
            switch (it.art) {
            case Art::ActivityActor: frames.push_back(ActivityActor(it, f)); break;
            case Art::TileFlip: frames.push_back(TileFlip(it.a, it.b == 1, f, it.frames)); break;
            case Art::River: frames.push_back(River(f)); break;
            case Art::Boat: frames.push_back(Boat(it.a, f)); break;
            // Divides by the last frame's index, so that the animation ends at t = 1, the state
            // that the still result picture shows. It needs at least two frames.
            case Art::ResultAnim: frames.push_back(Result(it.a == 1, f / double(it.frames - 1))); break;
            case Art::Sign: frames.push_back(Sign(it.a, it.b, f)); break;
            case Art::Bell: frames.push_back(Bell(it.a, f)); break;
            case Art::Dancer: frames.push_back(Dancer(it.a, it.b == 1, f, it.frames)); break;
            case Art::Magic: frames.push_back(Magic(f, it.frames)); break;
            case Art::OpeningAnim: frames.push_back(OpeningAnim(it.a, f, it.frames)); break;
            // A kind without a painter still gives a clear canvas of the listed size for each
            // frame, so the frame count stays as the inventory says.
            default: frames.emplace_back(it.width, it.height); break;
            }
        }
        return frames;
    }
    switch (it.art) {
    case Art::SeasonScreen: frames.push_back(SeasonScreen(it.a)); break;
    case Art::WindowFrame: frames.push_back(WindowFrame(it.a, it.b)); break;
    case Art::StartScreen: frames.push_back(StartScreen()); break;
    case Art::StartItem: frames.push_back(StartItem(it.label)); break;
    case Art::GameIcon: frames.push_back(GameIcon()); break;
    case Art::Highlight: frames.push_back(Highlight(it.a)); break;
    case Art::LoadPanel: frames.push_back(LoadPanel()); break;
    case Art::Panel: frames.push_back(Panel(it.label)); break;
    case Art::Button: frames.push_back(Button(it.width, it.height, it.a, it.b == 1, it.label)); break;
    case Art::Label: frames.push_back(Label(it.a, it.label)); break;
    case Art::PlanHeader: frames.push_back(PlanHeader(it.label, it.a)); break;
    case Art::PlanIcon: frames.push_back(PlanIcon(it.a, it.label)); break;
    case Art::DialogBox: frames.push_back(DialogBox(it.width, it.height)); break;
    case Art::Portrait: frames.push_back(Portrait(it.a, it.b, it.c)); break;
    case Art::Costume: frames.push_back(Costume(it.a, it.b)); break;
    case Art::Character: frames.push_back(Character(it.a, it.label)); break;
    case Art::ShopBackdrop: frames.push_back(ShopBackdrop(it.a)); break;
    case Art::SceneBack: frames.push_back(SceneBack(it.a, it.label)); break;
    // The item's index is in c and its pressed state in b, so the two are handed over in the
    // reverse of their usual order.
    case Art::ItemIcon: frames.push_back(ItemIcon(it.a, it.c, it.b == 1, it.label)); break;
    case Art::TileBoard: frames.push_back(TileBoard()); break;
    case Art::BankUpper: frames.push_back(BankUpper()); break;
    case Art::BankLower: frames.push_back(BankLower()); break;
    case Art::ZitherBoard: frames.push_back(ZitherBoard()); break;
    case Art::BellBoard: frames.push_back(BellBoard()); break;
    case Art::DanceBoard: frames.push_back(DanceBoard()); break;
    case Art::SharedDialog: frames.push_back(DialogBox(it.width, it.height)); break;
    case Art::NoteSign: frames.push_back(NoteSign()); break;
    case Art::ResultPic: {
        Canvas c(it.width, it.height);
        // The finished state is painted at its own 300 by 180 and scaled by width: an item 150
        // wide gets it at half size, 90 rows high.
        c.Draw(Result(it.a == 1, 1.0), 0, 0, false, it.width / 300.0);
        frames.push_back(std::move(c));
        break;
    }
    case Art::Opening: frames.push_back(Opening(it.a, it.width, it.height)); break;
    case Art::Farewell: frames.push_back(Farewell(it.a)); break;
    case Art::Ending: frames.push_back(Ending(it.a, it.b)); break;
    default: frames.emplace_back(it.width, it.height); break;
    }
    return frames;
}

}  // namespace gamedata
