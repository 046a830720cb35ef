/*
 * Paints people, guardians, items, tiles, trees and clouds as flat shapes on a Canvas. Daughter
 * and Other turn an index into a Person, which DrawPerson, DrawKneeling and DrawBust then draw,
 * each reaching DrawHead for the face and DrawHair for what lies behind and before it. Later
 * shapes cover earlier ones, so the order of calls inside each function is part of the picture.
 * Most measures are fractions of one size (a head radius, a height, a cell side), with y growing
 * downward. Nothing is kept between calls.
 */
#include "tools/gamedata/Figures.h"

#include <cmath>

namespace gamedata {
namespace {

constexpr Rgb kInk = RGB(40, 28, 30);
constexpr Rgb kWhite = RGB(255, 255, 255);

// The angle is measured from straight down: 0 puts the point len below o, and a positive angle
// swings it towards +x, reaching the horizontal at pi / 2.
Pt Rot(Pt o, double len, double ang) { return {o.x + len * std::sin(ang), o.y + len * std::cos(ang)}; }

// Called twice by DrawHead: with back set before the face is painted, for the mass of hair behind
// it, then without it for the style, hat and fringe on top. r is the head radius that everything
// scales from.
void DrawHair(Canvas& c, double cx, double cy, double r, const Person& p, bool back)
{
    Rgb h = p.hairColor;
    if (back) {
        // Styles 0, 1, 2 and 9 have long hair by themselves; a band of 0 or more gives it to the
        // other styles too. Style 7 gets no hair in either pass. Style 0 skips the fall to the
        // shoulders, leaving only the round mass for the buns to sit on.
        if (p.hair <= 2 || p.hair == 9 || (p.band >= 0 && p.hair != 7)) {  // long hair behind the face
            c.FillEllipse(cx, cy + r * 0.15, r * 1.12, r * 1.12, h);
            if (p.hair != 0) c.FillRoundRect(cx - r * 1.05, cy, cx + r * 1.05, cy + r * 1.6, r * 0.5, h);
        } else if (p.hair != 7) {
            // Short hair shows as a thin rim: 1.05r against the usual face half-width of 0.92r
            // leaves 0.13r at each side, and the plump face at 1.15r covers it there.
            c.FillEllipse(cx, cy - r * 0.05, r * 1.05, r * 1.05, h);
        }
        return;
    }
    // Daughter sets hair to the band, so her bands 0 to 2 pick the first three styles. A style
    // without a case, such as 7, adds nothing here.
    switch (p.hair) {
    case 0:  // twin buns of a young girl
        c.FillEllipse(cx - r * 0.85, cy - r * 0.85, r * 0.42, r * 0.42, h);
        c.FillEllipse(cx + r * 0.85, cy - r * 0.85, r * 0.42, r * 0.42, h);
        c.FillEllipse(cx - r * 0.85, cy - r * 0.85, r * 0.45, r * 0.12, RGB(230, 70, 90));
        c.FillEllipse(cx + r * 0.85, cy - r * 0.85, r * 0.45, r * 0.12, RGB(230, 70, 90));
        break;
    case 1:  // single bun with a hairpin
        c.FillEllipse(cx, cy - r * 1.05, r * 0.5, r * 0.38, h);
        c.Line(cx - r * 0.8, cy - r * 1.25, cx + r * 0.7, cy - r * 0.9, r * 0.1, RGB(230, 190, 60));
        c.FillEllipse(cx + r * 0.72, cy - r * 0.9, r * 0.13, r * 0.13, RGB(220, 60, 80));
        break;
    case 2:  // high court updo with ornaments
        c.FillEllipse(cx - r * 0.45, cy - r * 1.25, r * 0.45, r * 0.55, h);
        c.FillEllipse(cx + r * 0.45, cy - r * 1.25, r * 0.45, r * 0.55, h);
        c.FillEllipse(cx, cy - r * 1.45, r * 0.4, r * 0.4, h);
        c.Line(cx - r, cy - r * 1.0, cx + r, cy - r * 1.3, r * 0.1, RGB(240, 200, 70));
        c.FillEllipse(cx - r * 0.95, cy - r * 1.0, r * 0.16, r * 0.16, RGB(240, 200, 70));
        c.FillEllipse(cx + r * 0.2, cy - r * 1.55, r * 0.14, r * 0.14, RGB(230, 60, 80));
        break;
    case 3: case 4:  // topknot
        c.FillEllipse(cx, cy - r * 1.05, r * 0.32, r * 0.3, h);
        c.FillRect(cx - r * 0.1, cy - r * 1.3, cx + r * 0.1, cy - r * 0.8, RGB(90, 60, 40));
        break;
    case 5:  // official's black hat with side wings
        c.FillRoundRect(cx - r * 0.85, cy - r * 1.35, cx + r * 0.85, cy - r * 0.6, r * 0.3, RGB(30, 30, 40));
        c.FillRect(cx - r * 1.7, cy - r * 0.95, cx + r * 1.7, cy - r * 0.82, RGB(30, 30, 40));
        break;
    case 6:  // imperial crown with bead strings
        c.FillRect(cx - r * 0.95, cy - r * 1.3, cx + r * 0.95, cy - r * 1.12, RGB(30, 30, 40));
        c.FillRoundRect(cx - r * 0.45, cy - r * 1.25, cx + r * 0.45, cy - r * 0.7, r * 0.2, RGB(230, 190, 60));
        // Nine strings 0.22r apart run from -0.88r to 0.88r, just inside the plate's 0.95r.
        for (int i = -4; i <= 4; ++i)
            c.Line(cx + i * r * 0.22, cy - r * 1.15, cx + i * r * 0.22, cy - r * 0.8, r * 0.06, RGB(250, 230, 150));
        break;
    case 8:  // scholar's cap
        c.FillRoundRect(cx - r * 0.7, cy - r * 1.3, cx + r * 0.7, cy - r * 0.7, r * 0.2, RGB(60, 60, 90));
        break;
    case 9:  // fox ears
        // The outer ears go down first in the hair colour, and the smaller pink triangles then
        // leave a border of it round them.
        c.FillPolygon({{cx - r * 0.9, cy - r * 0.5}, {cx - r * 0.75, cy - r * 1.55}, {cx - r * 0.2, cy - r * 0.85}}, h);
        c.FillPolygon({{cx + r * 0.9, cy - r * 0.5}, {cx + r * 0.75, cy - r * 1.55}, {cx + r * 0.2, cy - r * 0.85}}, h);
        c.FillPolygon({{cx - r * 0.78, cy - r * 0.7}, {cx - r * 0.72, cy - r * 1.3}, {cx - r * 0.4, cy - r * 0.85}}, RGB(255, 200, 200));
        c.FillPolygon({{cx + r * 0.78, cy - r * 0.7}, {cx + r * 0.72, cy - r * 1.3}, {cx + r * 0.4, cy - r * 0.85}}, RGB(255, 200, 200));
        break;
    default: break;
    }
    // Style 7 and the three kinds of headgear (5, 6, 8) go without a fringe. Between its side
    // corners the lower edge zigzags from 0.5r to 0.35r above the centre, which keeps it clear of
    // the brows at about 0.25r.
    if (p.hair != 7 && p.hair != 5 && p.hair != 6 && p.hair != 8) {  // fringe
        c.FillPolygon({{cx - r * 1.0, cy - r * 0.1}, {cx - r * 0.95, cy - r * 0.75}, {cx - r * 0.4, cy - r * 1.05},
                       {cx + r * 0.4, cy - r * 1.05}, {cx + r * 0.95, cy - r * 0.75}, {cx + r * 1.0, cy - r * 0.1},
                       {cx + r * 0.6, cy - r * 0.45}, {cx + r * 0.1, cy - r * 0.35}, {cx - r * 0.3, cy - r * 0.5},
                       {cx - r * 0.7, cy - r * 0.35}},
                      h);
    }
}

}  // namespace

// An eight-cornered star: the four tips lie r from the centre, and the corners between them only
// 0.25r along each axis, which makes the points narrow.
void DrawSparkle(Canvas& c, double cx, double cy, double r, Rgb col)
{
    c.FillPolygon({{cx, cy - r}, {cx + r * 0.25, cy - r * 0.25}, {cx + r, cy}, {cx + r * 0.25, cy + r * 0.25},
                   {cx, cy + r}, {cx - r * 0.25, cy + r * 0.25}, {cx - r, cy}, {cx - r * 0.25, cy - r * 0.25}},
                  col);
}

// r is the radius of the round part, while the tip stands 1.8r above the centre. The circle
// overlaps the base of the triangle, so the two join without a seam.
void DrawSweat(Canvas& c, double cx, double cy, double r)
{
    c.FillPolygon({{cx, cy - r * 1.8}, {cx + r * 0.9, cy - r * 0.1}, {cx - r * 0.9, cy - r * 0.1}}, RGB(120, 180, 240));
    c.FillEllipse(cx, cy, r, r, RGB(120, 180, 240));
    c.FillEllipse(cx - r * 0.3, cy - r * 0.2, r * 0.3, r * 0.3, RGB(230, 245, 255));
}

// (cx, cy) is the middle of the face and r its usual half-height. body reshapes and tints the
// face, mood sets brows, eyes, mouth and blush, and strain adds signs of fatigue. The second hair
// pass has to follow the features and beard, and the head cloth has to follow that pass, or the
// fringe would cover it.
void DrawHead(Canvas& c, double cx, double cy, double r, const Person& p)
{
    Rgb skin = p.skin;
    double rx = r * 0.92, ry = r;
    if (p.body == 1) skin = Mix(skin, RGB(190, 130, 80), 0.45);
    if (p.body == 2) rx = r * 1.15, ry = r * 1.04;
    // The comma keeps both assignments under the one if; split into two statements, the pale tint
    // would reach every body type.
    if (p.body == 3) rx = r * 0.78, skin = Mix(skin, RGB(230, 230, 220), 0.45);
    DrawHair(c, cx, cy, r, p, true);
    c.FillEllipse(cx, cy, rx, ry, skin);
    if (p.body == 3) {
        c.FillEllipse(cx - rx * 0.55, cy + r * 0.25, rx * 0.18, r * 0.25, Shade(skin, 0.88), 0.7);
        c.FillEllipse(cx + rx * 0.55, cy + r * 0.25, rx * 0.18, r * 0.25, Shade(skin, 0.88), 0.7);
    }
    // Blush grows with happiness; a plump face always has round red cheeks.
    double blush = p.mood >= 3 ? 0.35 + 0.2 * (p.mood - 3) : 0.0;
    // This replaces the value from the mood: moods 3 and 4 give 0.35 and 0.55, but a plump face
    // gets 0.6 even at mood 0.
    if (p.body == 2) blush = 0.6;
    if (blush > 0) {
        c.FillEllipse(cx - rx * 0.55, cy + r * 0.3, r * 0.2, r * 0.12, RGB(250, 120, 130), blush);
        c.FillEllipse(cx + rx * 0.55, cy + r * 0.3, r * 0.2, r * 0.12, RGB(250, 120, 130), blush);
    }
    // Eye spacing follows the face width rx and eye size follows r, so a thin face has its eyes
    // closer together (0.31r from the middle) than a plump one (0.46r) without shrinking them.
    double ey = cy + r * 0.05, ex = rx * 0.4, es = r * 0.13;
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * ex;
        // Mood 4 is tested before strain, so a laughing face keeps its curved eyes even when
        // strain is 1.
        if (p.mood == 4) {  // laughing eyes
            c.Curve({x - es, ey + es * 0.3}, {x, ey - es * 1.4}, {x + es, ey + es * 0.3}, r * 0.07, kInk);
        } else if (p.strain == 1) {  // exhausted: half-closed
            c.Line(x - es, ey, x + es, ey, r * 0.08, kInk);
            c.Curve({x - es, ey + es * 0.9}, {x, ey + es * 1.8}, {x + es, ey + es * 0.9}, r * 0.06, RGB(120, 90, 140));
        } else {
            c.FillEllipse(x, ey, es * 0.8, es * 1.05, kInk);
            c.FillEllipse(x - es * 0.25, ey - es * 0.35, es * 0.28, es * 0.28, kWhite);
        }
        // Brows: raised when glad, slanted down and inward when cross, drooping when sad.
        double by = ey - r * 0.3, in = side * es * 0.3;
        // Multiplying by side mirrors the brow, and the first end given is the one nearer the
        // nose. At mood 0 that end sits 0.5es above by and the outer one 0.3es below, a droop; at
        // mood 1 the slope is reversed.
        if (p.mood == 0)
            c.Line(x - side * es * 1.1 + in, by - es * 0.5, x + side * es * 0.2 + in, by + es * 0.3, r * 0.06, kInk);
        else if (p.mood == 1)
            c.Line(x - side * es * 1.0, by + es * 0.3, x + side * es * 0.8, by - es * 0.3, r * 0.06, kInk);
        else
            c.Curve({x - es, by}, {x, by - es * (p.mood >= 3 ? 0.8 : 0.3)}, {x + es, by}, r * 0.05, kInk);
    }
    double my = cy + r * 0.5, mw = r * 0.26;
    // Any mood outside 1 to 4 takes the default, the downturned mouth with a tear, although the
    // brows for a mood above 4 would be the glad ones.
    switch (p.mood) {
    case 4:
        c.FillPolygon({{cx - mw, my - r * 0.05}, {cx + mw, my - r * 0.05}, {cx, my + r * 0.25}}, RGB(200, 60, 70));
        break;
    // A quadratic curve passes halfway to its control point: the ends at -0.04r and the control at
    // 0.2r put the middle at 0.08r, below the corners, so the mouth smiles.
    case 3: c.Curve({cx - mw, my - r * 0.04}, {cx, my + r * 0.2}, {cx + mw, my - r * 0.04}, r * 0.06, RGB(190, 60, 70)); break;
    case 2: c.Line(cx - mw * 0.6, my + r * 0.03, cx + mw * 0.6, my + r * 0.03, r * 0.055, RGB(170, 70, 70)); break;
    case 1: c.Curve({cx - mw * 0.7, my + r * 0.08}, {cx, my - r * 0.06}, {cx + mw * 0.7, my + r * 0.08}, r * 0.055, RGB(170, 70, 70)); break;
    default:
        c.Curve({cx - mw, my + r * 0.12}, {cx, my - r * 0.1}, {cx + mw, my + r * 0.12}, r * 0.07, RGB(170, 60, 60));
        c.FillEllipse(cx + rx * 0.45, ey + r * 0.35, r * 0.07, r * 0.12, RGB(120, 180, 240));  // a tear
        break;
    }
    if (p.strain == 2) DrawSweat(c, cx + rx * 0.85, cy - r * 0.35, r * 0.16);
    if (p.beard) {
        // The beard starts at 0.55r, just under the mouth line at 0.5r, and being painted later it
        // covers the lower part of an open laughing mouth. The curve after it is the moustache,
        // above the mouth.
        c.FillPolygon({{cx - rx * 0.6, cy + r * 0.55}, {cx + rx * 0.6, cy + r * 0.55}, {cx, cy + r * 1.6}}, p.beardColor);
        c.Curve({cx - rx * 0.5, cy + r * 0.42}, {cx, cy + r * 0.3}, {cx + rx * 0.5, cy + r * 0.42}, r * 0.1, p.beardColor);
    }
    DrawHair(c, cx, cy, r, p, false);
    if (p.strain == 3) {  // a cloth bound round an aching head, over the fringe
        c.FillRect(cx - rx * 1.05, cy - r * 0.55, cx + rx * 1.05, cy - r * 0.33, RGB(245, 245, 240));
        c.FillPolygon({{cx + rx * 0.9, cy - r * 0.45}, {cx + rx * 1.35, cy - r * 0.8}, {cx + rx * 1.3, cy - r * 0.2}}, RGB(245, 245, 240));
    }
}

// footY is the ground line and the crown of the bare head lies p.height above it; buns and hats
// rise higher still. Arms go down before the robe so that it hides their shoulder ends, and trim,
// sash and pattern lie on the robe. The head comes last.
void DrawPerson(Canvas& c, double cx, double footY, const Person& p)
{
    double H = p.height;
    // The child's larger share gives her childlike proportions: 150 * 0.13 = 19.5 is almost the
    // same head as 178 * 0.11 = 19.6 on a much taller body.
    double r = H * (p.band == 0 ? 0.13 : 0.11);
    double lean = p.lean;
    double headY = footY - H + r;
    double shoulderY = headY + r * 1.15;
    double hemY = footY - H * 0.04;
    // Half-widths of the shoulders and of the hem. Only these and the sleeves follow p.width; the
    // head does not, so a change of build also needs p.body.
    double sw = H * 0.13 * p.width, hw = H * 0.21 * p.width;
    // Leaning shears the figure: head and shoulders move to top while feet and hem stay at cx.
    // With a lean of 0.2 and H 178 the shift is 0.199 * 89, about 18 pixels.
    double shift = std::sin(lean) * H * 0.5;  // the top moves with the lean
    double top = cx + shift;
    Rgb robe = p.robe;
    // Legs or feet under the hem.
    if (p.pattern == 6) {
        // The legs start at exactly the height where skirtTop ends the shortened robe of pattern
        // 6, so both uses of H * 0.25 must change together.
        c.FillRect(cx - hw * 0.55, hemY - H * 0.25, cx - hw * 0.1, footY - 2, RGB(70, 60, 90));
        c.FillRect(cx + hw * 0.1, hemY - H * 0.25, cx + hw * 0.55, footY - 2, RGB(70, 60, 90));
    }
    c.FillEllipse(cx - hw * 0.35, footY - 3, hw * 0.3, 4, RGB(60, 40, 40));
    c.FillEllipse(cx + hw * 0.35, footY - 3, hw * 0.3, 4, RGB(60, 40, 40));
    // Arms behind the robe's sleeves: a sleeve is a thick line with the hand at its end.
    auto arm = [&](int side, double ang) {
        Pt s{top + side * sw * 0.9, shoulderY + r * 0.2};
        Pt e = Rot(s, H * 0.32, side * ang);
        c.Line(s.x, s.y, e.x, e.y, H * 0.085 * std::max(0.8, p.width), Shade(robe, 0.85));
        c.FillEllipse(e.x, e.y, H * 0.03, H * 0.03, p.skin);
        c.Line(e.x - side * H * 0.03, e.y - H * 0.02, e.x + side * H * 0.01, e.y - H * 0.04, H * 0.04, p.trim);
    };
    arm(-1, p.armL);
    arm(1, p.armR);
    double skirtTop = p.pattern == 6 ? hemY - H * 0.25 : hemY;
    std::vector<Pt> body = {{top - sw, shoulderY}, {top + sw, shoulderY}, {cx + hw, skirtTop}, {cx - hw, skirtTop}};
    // Pattern 5 is slightly see-through, so the sleeves painted earlier and the background show
    // faintly through the robe.
    double alpha = p.pattern == 5 ? 0.85 : 1.0;
    c.FillPolygon(body, robe, alpha);
    // Collar, sash and hem.
    c.FillPolygon({{top - sw * 0.5, shoulderY}, {top, shoulderY + H * 0.12}, {top + sw * 0.5, shoulderY},
                   {top + sw * 0.2, shoulderY}, {top, shoulderY + H * 0.07}, {top - sw * 0.2, shoulderY}},
                  p.trim);
    double waist = shoulderY + (hemY - shoulderY) * 0.3;
    // The sash lies 30% of the way down, so it keeps 70% of the lean and widens by 30% of the
    // difference between shoulders and hem. With a shift of 20, sw 23 and hw 37 it is centred 14
    // from cx with a half-width of 27.2.
    double wx = (top - cx) * 0.7 + cx, ww = sw + (hw - sw) * 0.3;
    c.FillRect(wx - ww, waist, wx + ww, waist + H * 0.045, p.sash);
    c.Line(cx - hw, skirtTop - 2, cx + hw, skirtTop - 2, H * 0.025, p.trim);
    switch (p.pattern) {
    case 1:  // little flowers
        // Two rows of three: i % 3 - 1 gives the columns -1, 0, 1 and i / 3 the row, so i = 4 is
        // the middle flower of the lower row.
        for (int i = 0; i < 6; ++i) {
            double fx = cx + (i % 3 - 1) * hw * 0.5, fy = waist + H * 0.1 + (i / 3) * H * 0.14;
            c.FillEllipse(fx, fy, H * 0.018, H * 0.018, RGB(255, 240, 120));
            c.Ring(fx, fy, H * 0.028, H * 0.028, H * 0.012, p.trim);
        }
        break;
    case 2: case 3: {  // a bird with spread wings across the skirt
        Rgb bird = p.pattern == 2 ? RGB(250, 210, 90) : RGB(255, 230, 120);
        double by = waist + H * 0.22;
        c.FillPolygon({{cx - hw * 0.8, by - H * 0.08}, {cx, by + H * 0.02}, {cx + hw * 0.8, by - H * 0.08},
                       {cx + hw * 0.3, by + H * 0.06}, {cx, by + H * 0.15}, {cx - hw * 0.3, by + H * 0.06}},
                      bird);
        // Patterns 2 and 3 share the bird in slightly different golds; only 3 adds the two long
        // tail feathers down to the hem.
        if (p.pattern == 3) {
            c.Line(cx, by + H * 0.15, cx - hw * 0.4, hemY - 4, H * 0.02, bird);
            c.Line(cx, by + H * 0.15, cx + hw * 0.4, hemY - 4, H * 0.02, bird);
        }
        break;
    }
    case 4:  // fur trim of winter clothes
        // Eleven tufts go along each edge from side to side. The hem row is centred on cx and the
        // shoulder row on top, so the upper one follows a lean.
        for (int i = 0; i <= 10; ++i) {
            double t = i / 10.0;
            c.FillEllipse(cx - hw + 2 * hw * t, skirtTop - 3, H * 0.025, H * 0.025, RGB(250, 250, 245));
            c.FillEllipse(top - sw + 2 * sw * t, shoulderY + 1, H * 0.022, H * 0.022, RGB(250, 250, 245));
        }
        break;
    case 5:  // gauze stripes of light summer wear
        // The stripes start at -0.6, -0.2, 0.2 and 0.6 of the hem's half-width and end at the same
        // fractions of the shoulders' half-width, so they narrow upward with the robe.
        for (int i = 1; i < 5; ++i)
            c.Line(cx - hw * (1 - i * 0.4) , skirtTop, top - sw + i * sw * 0.4, shoulderY + H * 0.1, 1.2, Shade(robe, 1.25));
        break;
    default: break;
    }
    // noHead lets DrawItem reuse this function for a garment with nobody in it.
    if (!p.noHead) DrawHead(c, top, headY, r, p);
}

void DrawKneeling(Canvas& c, double cx, double groundY, const Person& p)
{
    // The standing figure down to just under the hands, set on the folded robe of the knees.
    const double H = p.height, kept = H * 0.6, lap = H * 0.21;
    // As wide as c, so cx means the same in both, but only 0.6H tall. Drawing with the feet at H
    // puts the crown at row 0, and the part below the hands falls off the bottom edge.
    Canvas upper(c.Width(), int(std::ceil(kept)));
    DrawPerson(upper, cx, H, p);
    const double hw = H * 0.21 * p.width;
    c.FillEllipse(cx - hw * 0.9, groundY - 4, hw * 0.45, 5, Shade(p.robe, 0.6));  // the heels behind
    // The cut edge ends 4 pixels below the top of the lap, where the knees painted next hide it.
    // For H = 190 the upper part spans 149.9 to 35.9 above the ground and the lap begins at 39.9.
    c.Draw(upper, 0, groundY - lap - kept + 4);
    // The knees reach 1.35hw to the right but only 1.2hw to the left, where the heels are, so the
    // figure kneels facing right.
    c.FillPolygon({{cx - hw * 0.95, groundY - lap}, {cx + hw * 1.05, groundY - lap}, {cx + hw * 1.35, groundY},
                   {cx - hw * 1.2, groundY}},
                  p.robe);
    c.FillRect(cx - hw * 1.2, groundY - 4, cx + hw * 1.35, groundY, p.trim);
}

// Here cy is the middle of the face, not the ground line as in DrawPerson. The neck overlaps the
// collar, and the head painted last covers the upper end of the neck. The robe stops flat at cy +
// 3r, so the caller's frame should end above that.
void DrawBust(Canvas& c, double cx, double cy, double scale, const Person& p)
{
    double r = 38 * scale * (p.band == 0 ? 1.08 : 1.0);
    double shoulder = cy + r * 1.05;
    // The shoulders follow the body type, not p.width. At scale 1 a plump grown figure has r = 38
    // and sw = 38 * 1.45 * 1.3 = 71.6.
    double sw = r * (p.band == 0 ? 1.2 : 1.45) * (p.body == 2 ? 1.3 : (p.body == 3 ? 0.85 : (p.body == 1 ? 1.2 : 1)));
    c.FillPolygon({{cx - sw * 0.45, shoulder}, {cx + sw * 0.45, shoulder}, {cx + sw * 1.1, cy + r * 3},
                   {cx - sw * 1.1, cy + r * 3}},
                  p.robe);
    c.FillPolygon({{cx - sw * 0.35, shoulder}, {cx, shoulder + r * 0.8}, {cx + sw * 0.35, shoulder},
                   {cx + sw * 0.12, shoulder}, {cx, shoulder + r * 0.5}, {cx - sw * 0.12, shoulder}},
                  p.trim);
    c.FillRect(cx - r * 0.25, cy + r * 0.7, cx + r * 0.25, shoulder + r * 0.15, p.skin);
    DrawHead(c, cx, cy, r, p);
}

// The band fixes hair and height, and the style the clothes. A style without a case keeps the
// Person defaults for them, with mood 3 and the band's height still applied.
Person Daughter(int band, int style)
{
    Person p;
    p.band = band;
    p.hair = band;
    p.height = band == 0 ? 150 : (band == 1 ? 178 : 190);
    p.mood = 3;
    switch (style) {
    case 0: p.robe = RGB(70, 130, 110); p.trim = RGB(230, 200, 120); p.sash = RGB(120, 70, 40); p.pattern = 6; break;
    case 1: p.robe = RGB(120, 200, 215); p.trim = RGB(255, 255, 255); p.sash = RGB(60, 140, 170); p.pattern = 1; break;
    case 2: p.robe = RGB(190, 225, 250); p.trim = RGB(255, 250, 255); p.sash = RGB(150, 120, 210); p.pattern = 5; break;
    case 3: p.robe = RGB(150, 90, 60); p.trim = RGB(230, 220, 200); p.sash = RGB(90, 50, 40); p.pattern = 0; break;
    case 4: p.robe = RGB(110, 70, 160); p.trim = RGB(240, 210, 250); p.sash = RGB(230, 190, 70); p.pattern = 1; break;
    case 5: p.robe = RGB(180, 50, 60); p.trim = RGB(250, 250, 245); p.sash = RGB(110, 30, 40); p.pattern = 4; break;
    case 6: p.robe = RGB(215, 40, 40); p.trim = RGB(250, 210, 80); p.sash = RGB(140, 20, 30); p.pattern = 2; break;
    case 7: p.robe = RGB(235, 180, 40); p.trim = RGB(200, 40, 50); p.sash = RGB(190, 60, 30); p.pattern = 3; break;
    case 8: p.robe = RGB(170, 150, 120); p.trim = RGB(230, 220, 200); p.sash = RGB(110, 90, 70); break;
    case 9: p.robe = RGB(240, 150, 180); p.trim = RGB(255, 240, 200); p.sash = RGB(180, 60, 110); p.pattern = 1; break;
    // Styles 10 to 12 share the robe colour of 8 but change the figure. body alters the head and
    // width the torso, so they are set together, along with a less cheerful mood.
    case 10: p.robe = RGB(170, 150, 120); p.body = 1; p.width = 1.2; p.skin = RGB(225, 175, 130); p.mood = 2; break;
    case 11: p.robe = RGB(170, 150, 120); p.body = 2; p.width = 1.45; p.mood = 1; break;
    case 12: p.robe = RGB(170, 150, 120); p.body = 3; p.width = 0.78; p.mood = 1; break;
    default: break;
    }
    // Runs after the switch because it overrides the robe that style 8 has just set; her trim and
    // sash stay as they are.
    if (band == 0 && style == 8) p.robe = RGB(200, 170, 110);
    return p;
}

// Builds the other characters. Band -1 keeps them out of the child's proportions and of the long
// hair DrawHair gives to bands from 0 up, so their hair depends on style alone. Height 175 and
// mood 3 hold unless a case replaces them, and an unlisted kind returns that plain figure.
Person Other(int kind)
{
    Person p;
    p.band = -1;
    p.height = 175;
    p.mood = 3;
    switch (kind) {
    case 0: p.hair = 6; p.robe = RGB(230, 180, 40); p.trim = RGB(180, 40, 40); p.sash = RGB(150, 30, 30); p.beard = true; p.pattern = 3; p.height = 190; break;
    case 1: p.hair = 5; p.robe = RGB(60, 110, 190); p.trim = RGB(240, 220, 140); p.sash = RGB(220, 180, 60); p.height = 185; break;
    case 2: p.hair = 3; p.robe = RGB(80, 150, 120); p.trim = RGB(240, 230, 200); p.sash = RGB(60, 90, 70); p.beard = true; break;
    case 3: p.hair = 8; p.robe = RGB(150, 110, 40); p.trim = RGB(250, 220, 100); p.sash = RGB(90, 60, 20); break;
    case 4: p.hair = 3; p.robe = RGB(240, 240, 230); p.trim = RGB(200, 80, 60); p.sash = RGB(200, 80, 60); p.width = 1.3; break;
    case 5: p.hair = 3; p.robe = RGB(90, 120, 80); p.trim = RGB(230, 230, 210); p.sash = RGB(60, 70, 50); p.beard = true; break;
    case 6: p.hair = 8; p.robe = RGB(90, 110, 160); p.trim = RGB(240, 240, 230); p.sash = RGB(50, 60, 100); break;
    case 7: p.hair = 4; p.hairColor = RGB(200, 200, 200); p.robe = RGB(120, 90, 60); p.trim = RGB(230, 220, 200); p.beard = true; p.beardColor = RGB(230, 230, 230); break;
    // Hair style 7 draws nothing in either hair pass, which leaves this head bald.
    case 8: p.hair = 7; p.robe = RGB(210, 140, 50); p.trim = RGB(150, 50, 30); p.sash = RGB(150, 50, 30); p.mood = 2; break;
    case 9: p.hair = 9; p.hairColor = RGB(240, 240, 250); p.robe = RGB(250, 250, 255); p.trim = RGB(220, 90, 120); p.sash = RGB(220, 90, 120); p.pattern = 5; break;
    case 10: p.hair = 8; p.robe = RGB(40, 40, 90); p.trim = RGB(240, 220, 100); p.sash = RGB(200, 170, 60); p.beard = true; p.pattern = 1; break;
    case 11: p.hair = 4; p.hairColor = RGB(210, 210, 210); p.robe = RGB(140, 120, 90); p.trim = RGB(220, 210, 190); p.beard = true; p.beardColor = RGB(235, 235, 235); p.height = 160; break;
    case 12: p.hair = 1; p.robe = RGB(200, 120, 90); p.trim = RGB(250, 230, 200); p.sash = RGB(140, 70, 60); p.height = 165; break;
    case 13: p.hair = 3; p.robe = RGB(70, 90, 140); p.trim = RGB(220, 220, 230); p.sash = RGB(40, 50, 80); break;
    case 14: p.hair = 2; p.robe = RGB(150, 190, 110); p.trim = RGB(250, 240, 210); p.sash = RGB(90, 130, 60); p.height = 165; break;
    case 15: p.hair = 2; p.robe = RGB(240, 140, 170); p.trim = RGB(255, 240, 200); p.sash = RGB(180, 60, 110); p.pattern = 5; p.height = 160; break;
    default: break;
    }
    return p;
}

// (cx, cy) is about the middle of the body and s multiplies all measures. A g other than 0 or 1
// gives the rabbit.
void DrawGuardian(Canvas& c, int g, double cx, double cy, double s, double phase)
{
    // One beat per unit of phase: 0 and 0.5 are the middle position, 0.25 is +1 and 0.75 is -1.
    // Phases 0 and 1 match, so frames spread over that range loop smoothly.
    double flap = std::sin(phase * 2 * M_PI);
    if (g == 0) {  // crane: white body, black tail, red crown, long legs and neck
        c.Line(cx - 8 * s, cy + 15 * s, cx - 12 * s, cy + 50 * s, 3 * s, RGB(60, 60, 60));
        c.Line(cx + 6 * s, cy + 15 * s, cx + 10 * s, cy + 50 * s, 3 * s, RGB(60, 60, 60));
        // The wing tip travels from 40s above cy at flap 1 to 4s below it at -1. The black patch
        // drawn next repeats the same flap term in its outer corners, so the two must change
        // together. The body painted afterwards hides the wing's root.
        c.FillPolygon({{cx - 10 * s, cy}, {cx - 55 * s, cy - 18 * s - 22 * s * flap}, {cx - 40 * s, cy + 6 * s}}, RGB(245, 245, 245));
        c.FillPolygon({{cx - 50 * s, cy - 14 * s - 22 * s * flap}, {cx - 58 * s, cy - 20 * s - 22 * s * flap}, {cx - 42 * s, cy + 2 * s}}, RGB(30, 30, 30));
        c.FillEllipse(cx, cy + 5 * s, 26 * s, 15 * s, RGB(250, 250, 250));
        c.FillPolygon({{cx - 22 * s, cy + 2 * s}, {cx - 36 * s, cy + 12 * s}, {cx - 18 * s, cy + 14 * s}}, RGB(30, 30, 30));
        c.Curve({cx + 18 * s, cy}, {cx + 30 * s, cy - 25 * s}, {cx + 22 * s, cy - 42 * s}, 6 * s, RGB(40, 40, 40));
        c.FillEllipse(cx + 22 * s, cy - 44 * s, 7 * s, 6 * s, RGB(250, 250, 250));
        c.FillEllipse(cx + 21 * s, cy - 49 * s, 4 * s, 3 * s, RGB(220, 30, 40));
        c.FillPolygon({{cx + 27 * s, cy - 46 * s}, {cx + 44 * s, cy - 42 * s}, {cx + 27 * s, cy - 41 * s}}, RGB(90, 80, 60));
        c.FillEllipse(cx + 24 * s, cy - 45 * s, 1.5 * s, 1.5 * s, kInk);
    } else if (g == 1) {  // turtle: green shell with plates, head out, legs paddling
        Rgb skin = RGB(120, 170, 90);
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the side and i / 2 the row, so i = 3 is the lower right leg. A positive
            // flap pushes the legs outward on both sides, and the shell painted later covers their
            // inner parts.
            double lx = (i % 2 ? 1 : -1) * 24 * s, ly = (i / 2 ? 14 : -2) * s;
            c.FillEllipse(cx + lx + flap * 3 * s * (i % 2 ? 1 : -1), cy + ly + 8 * s, 9 * s, 7 * s, skin);
        }
        c.FillEllipse(cx + 36 * s + flap * 2 * s, cy - 2 * s, 12 * s, 9 * s, skin);
        c.FillEllipse(cx + 41 * s + flap * 2 * s, cy - 5 * s, 2 * s, 2 * s, kInk);
        c.Curve({cx + 38 * s, cy + 2 * s}, {cx + 42 * s, cy + 4 * s}, {cx + 46 * s, cy + 1 * s}, 1.2 * s, kInk);
        c.FillEllipse(cx, cy, 32 * s, 20 * s, RGB(60, 120, 70));
        c.FillEllipse(cx, cy - 2 * s, 27 * s, 16 * s, RGB(90, 150, 80));
        for (int i = -1; i <= 1; ++i) c.FillEllipse(cx + i * 15 * s, cy - 3 * s, 6 * s, 6 * s, RGB(140, 190, 100));
        c.Ring(cx, cy - 2 * s, 27 * s, 16 * s, 1.5 * s, RGB(40, 90, 50));
    } else {  // rabbit: white, long ears with pink, red eye
        double ear = flap * 0.15;
        for (int side = -1; side <= 1; side += 2) {
            double bx = cx + side * 7 * s, by = cy - 22 * s;
            // The 6s term carries side and spreads the ears apart; the sway does not, so both tips
            // move the same way, by at most sin(0.15) * 10s, about 1.5s.
            Pt tip{bx + side * 6 * s + std::sin(ear) * 10 * s, by - 36 * s};
            c.FillPolygon({{bx - 6 * s, by}, {tip.x - 4 * s, tip.y + 3 * s}, {tip.x + 4 * s, tip.y + 3 * s}, {bx + 6 * s, by}}, RGB(250, 250, 250));
            c.FillPolygon({{bx - 2.5 * s, by - 3 * s}, {tip.x - 1.5 * s, tip.y + 8 * s}, {tip.x + 1.5 * s, tip.y + 8 * s}, {bx + 2.5 * s, by - 3 * s}}, RGB(250, 180, 190));
        }
        c.FillEllipse(cx, cy + 14 * s, 24 * s, 20 * s, RGB(252, 252, 252));
        c.FillEllipse(cx - 20 * s, cy + 20 * s, 7 * s, 7 * s, RGB(245, 245, 245));
        c.FillEllipse(cx, cy - 12 * s, 17 * s, 15 * s, RGB(255, 255, 255));
        c.FillEllipse(cx - 6 * s, cy - 14 * s, 2.6 * s, 3 * s, RGB(220, 40, 60));
        c.FillEllipse(cx + 6 * s, cy - 14 * s, 2.6 * s, 3 * s, RGB(220, 40, 60));
        c.FillEllipse(cx, cy - 8 * s, 2.2 * s, 1.6 * s, RGB(240, 130, 150));
        // The feet use flap with opposite signs, so one drops while the other lifts.
        c.FillEllipse(cx - 8 * s, cy + 32 * s + flap * 2 * s, 6 * s, 3 * s, RGB(240, 240, 240));
        c.FillEllipse(cx + 8 * s, cy + 32 * s - flap * 2 * s, 6 * s, 3 * s, RGB(240, 240, 240));
        c.Ring(cx, cy + 14 * s, 24 * s, 20 * s, 1 * s, RGB(210, 210, 220));
    }
}

// (x, y) is the top left corner of a square cell of side s. cat picks the group and idx the item
// in it. idx goes straight into the colour tables, so cat 0 needs 0 to 5 and cat 3 needs 0 to 11;
// for cats 1 and 2 an unlisted idx takes the last picture.
void DrawItem(Canvas& c, int cat, int idx, double x, double y, double s)
{
    double cx = x + s / 2, cy = y + s / 2;
    static constexpr Rgb soup[6] = {RGB(200, 120, 40), RGB(190, 40, 50), RGB(90, 170, 110),
                                    RGB(80, 120, 200), RGB(140, 70, 30), RGB(250, 230, 240)};
    static constexpr Rgb metal[12] = {RGB(200, 205, 215), RGB(240, 195, 60), RGB(250, 235, 240),
                                      RGB(200, 205, 215), RGB(240, 195, 60), RGB(70, 180, 120),
                                      RGB(240, 195, 60), RGB(70, 180, 120), RGB(250, 245, 235),
                                      RGB(240, 195, 60), RGB(70, 180, 120), RGB(190, 20, 40)};
    switch (cat) {
    case 0:  // a bowl of soup with steam
        c.FillEllipse(cx, cy + s * 0.05, s * 0.38, s * 0.1, Shade(soup[idx], 0.9));
        c.FillPolygon({{cx - s * 0.38, cy + s * 0.05}, {cx + s * 0.38, cy + s * 0.05}, {cx + s * 0.22, cy + s * 0.3}, {cx - s * 0.22, cy + s * 0.3}}, RGB(240, 240, 250));
        // The surface comes after the bowl's wall so that its front half lies over the wall's
        // straight upper edge. It is narrower than the dark ellipse drawn first, which stays
        // visible as a rim.
        c.FillEllipse(cx, cy + s * 0.05, s * 0.34, s * 0.08, soup[idx]);
        c.Line(cx - s * 0.3, cy + s * 0.16, cx + s * 0.3, cy + s * 0.16, s * 0.03, RGB(60, 90, 180));
        for (int i = -1; i <= 1; ++i) c.Curve({cx + i * s * 0.14, cy - s * 0.05}, {cx + i * s * 0.14 + s * 0.08, cy - s * 0.18}, {cx + i * s * 0.14, cy - s * 0.32}, s * 0.03, RGB(200, 200, 210));
        break;
    case 1: {  // keepsakes
        switch (idx) {
        case 0: case 1:  // scroll: music or a painting
            c.FillRect(cx - s * 0.3, cy - s * 0.35, cx + s * 0.3, cy + s * 0.3, RGB(245, 235, 210));
            c.FillRect(cx - s * 0.35, cy - s * 0.38, cx + s * 0.35, cy - s * 0.32, RGB(120, 70, 40));
            c.FillRect(cx - s * 0.35, cy + s * 0.28, cx + s * 0.35, cy + s * 0.34, RGB(120, 70, 40));
            if (idx == 0)
                for (int i = 0; i < 4; ++i) c.Line(cx - s * 0.2 + i * s * 0.13, cy - s * 0.25, cx - s * 0.2 + i * s * 0.13, cy + s * 0.2, s * 0.025, kInk);
            else { c.FillEllipse(cx, cy - s * 0.08, s * 0.1, s * 0.1, RGB(250, 216, 190)); c.FillPolygon({{cx - s * 0.15, cy + s * 0.2}, {cx, cy - s * 0.0}, {cx + s * 0.15, cy + s * 0.2}}, RGB(200, 60, 90)); }
            break;
        case 2: case 5:  // a stitched notebook
            c.FillRect(cx - s * 0.28, cy - s * 0.35, cx + s * 0.28, cy + s * 0.32, idx == 2 ? RGB(90, 130, 170) : RGB(150, 80, 130));
            c.FillRect(cx - s * 0.1, cy - s * 0.28, cx + s * 0.15, cy + s * 0.0, RGB(245, 240, 220));
            for (int i = 0; i < 4; ++i) c.FillEllipse(cx - s * 0.22, cy - s * 0.28 + i * s * 0.18, s * 0.025, s * 0.025, RGB(240, 240, 240));
            break;
        case 3:  // sutra book
            c.FillRect(cx - s * 0.34, cy - s * 0.2, cx + s * 0.34, cy + s * 0.25, RGB(220, 170, 60));
            c.FillRect(cx - s * 0.34, cy - s * 0.05, cx + s * 0.34, cy + s * 0.05, RGB(150, 40, 40));
            break;
        default:  // a little white fox
            c.FillEllipse(cx - s * 0.05, cy + s * 0.1, s * 0.25, s * 0.15, RGB(250, 250, 250));
            c.FillEllipse(cx + s * 0.2, cy - s * 0.08, s * 0.14, s * 0.12, RGB(250, 250, 250));
            c.FillPolygon({{cx + s * 0.12, cy - s * 0.15}, {cx + s * 0.15, cy - s * 0.35}, {cx + s * 0.22, cy - s * 0.17}}, RGB(250, 250, 250));
            c.FillPolygon({{cx + s * 0.24, cy - s * 0.15}, {cx + s * 0.3, cy - s * 0.33}, {cx + s * 0.33, cy - s * 0.12}}, RGB(250, 250, 250));
            c.Curve({cx - s * 0.25, cy + s * 0.1}, {cx - s * 0.45, cy - s * 0.1}, {cx - s * 0.32, cy - s * 0.3}, s * 0.12, RGB(250, 250, 250));
            c.FillEllipse(cx + s * 0.24, cy - s * 0.09, s * 0.02, s * 0.02, kInk);
            c.Ring(cx - s * 0.05, cy + s * 0.1, s * 0.25, s * 0.15, 1, RGB(190, 190, 200));
            break;
        }
        break;
    }
    case 2: {  // the sages' gifts
        switch (idx) {
        case 0:  // zither
            c.FillPolygon({{cx - s * 0.42, cy + s * 0.05}, {cx + s * 0.42, cy - s * 0.15}, {cx + s * 0.44, cy - s * 0.02}, {cx - s * 0.4, cy + s * 0.2}}, RGB(60, 110, 60));
            for (int i = 0; i < 5; ++i) c.Line(cx - s * 0.38, cy + s * 0.07 + i * s * 0.025, cx + s * 0.4, cy - s * 0.12 + i * s * 0.025, 0.8, RGB(240, 230, 200));
            break;
        case 1:  // book stack
            // The stack grows upward from i = 0: each book is 0.12s thick and set 0.15s higher,
            // leaving a gap of 0.03s, and 3 pixels further right.
            for (int i = 0; i < 3; ++i) c.FillRect(cx - s * 0.3 + i * 3, cy + s * 0.2 - i * s * 0.15, cx + s * 0.3 + i * 3, cy + s * 0.32 - i * s * 0.15, i == 1 ? RGB(60, 80, 140) : RGB(150, 60, 50));
            break;
        case 2:  // jade pendant
            c.Line(cx, cy - s * 0.4, cx, cy - s * 0.2, s * 0.03, RGB(200, 40, 40));
            c.FillEllipse(cx, cy + s * 0.02, s * 0.24, s * 0.24, RGB(80, 190, 130));
            c.FillEllipse(cx, cy + s * 0.02, s * 0.08, s * 0.08, RGB(255, 255, 255));
            c.Line(cx, cy + s * 0.25, cx, cy + s * 0.42, s * 0.05, RGB(200, 40, 40));
            break;
        case 3:  // prayer beads
            // Neighbouring beads are 2 * 0.28s * sin(pi / 14), about 0.125s, apart and 0.12s wide,
            // so fourteen just close the ring without overlapping.
            for (int i = 0; i < 14; ++i) {
                double t = i * 2 * M_PI / 14;
                c.FillEllipse(cx + s * 0.28 * std::cos(t), cy + s * 0.28 * std::sin(t), s * 0.06, s * 0.06, RGB(140, 80, 40));
            }
            break;
        case 4:  // rouge box
            c.FillEllipse(cx, cy + s * 0.05, s * 0.32, s * 0.22, RGB(200, 170, 60));
            c.FillEllipse(cx, cy, s * 0.26, s * 0.16, RGB(230, 40, 80));
            break;
        default:  // bronze mirror
            c.FillEllipse(cx, cy - s * 0.03, s * 0.32, s * 0.32, RGB(170, 120, 50));
            c.FillEllipse(cx, cy - s * 0.03, s * 0.25, s * 0.25, RGB(230, 220, 190));
            c.FillRect(cx - s * 0.05, cy + s * 0.28, cx + s * 0.05, cy + s * 0.42, RGB(170, 120, 50));
            break;
        }
        break;
    }
    case 3: {  // jewels: crowns, hairpins, earrings, forehead ornaments
        Rgb m = metal[idx];
        // Three items to a kind, in the order of the metal table: idx 7 is kind 2, a pair of
        // earrings, in the green of metal[7].
        int kind = idx / 3;
        if (kind == 0) {
            c.FillPolygon({{cx - s * 0.35, cy + s * 0.15}, {cx - s * 0.3, cy - s * 0.2}, {cx - s * 0.12, cy}, {cx, cy - s * 0.3},
                           {cx + s * 0.12, cy}, {cx + s * 0.3, cy - s * 0.2}, {cx + s * 0.35, cy + s * 0.15}},
                          m);
            c.FillEllipse(cx, cy + s * 0.02, s * 0.06, s * 0.06, idx == 2 ? RGB(230, 60, 90) : RGB(80, 160, 220));
        } else if (kind == 1) {
            c.Line(cx - s * 0.35, cy + s * 0.3, cx + s * 0.25, cy - s * 0.25, s * 0.06, m);
            c.FillEllipse(cx + s * 0.25, cy - s * 0.25, s * 0.12, s * 0.12, m);
            c.FillEllipse(cx + s * 0.25, cy - s * 0.25, s * 0.05, s * 0.05, RGB(230, 60, 90));
        } else if (kind == 2) {
            for (int side = -1; side <= 1; side += 2) {
                c.Ring(cx + side * s * 0.18, cy - s * 0.2, s * 0.06, s * 0.06, s * 0.025, m);
                c.FillEllipse(cx + side * s * 0.18, cy + s * 0.05, s * 0.09, s * 0.13, m);
            }
        } else {
            for (int k = 0; k < 5; ++k) {
                // Subtracting a quarter turn puts the first of the five petals straight up.
                double t = k * 2 * M_PI / 5 - M_PI / 2;
                c.FillEllipse(cx + s * 0.15 * std::cos(t), cy + s * 0.15 * std::sin(t), s * 0.12, s * 0.12, m);
            }
            c.FillEllipse(cx, cy, s * 0.07, s * 0.07, RGB(255, 240, 150));
        }
        break;
    }
    // Any cat outside 0 to 3 comes here, with idx as the style for Daughter. The garment is her
    // own DrawPerson figure at band 1, so the icon follows the clothes she wears.
    default: {  // clothes: the garment on a hanger
        Person p = Daughter(1, idx);
        double top = y + s * 0.12, bottom = y + s * 0.95;
        double h = bottom - top;
        c.Line(cx - s * 0.3, top, cx + s * 0.3, top, s * 0.03, RGB(120, 80, 50));
        c.Line(cx, top - s * 0.08, cx, top, s * 0.02, RGB(120, 80, 50));
        // The layout still reserves room for the missing head, so the figure is made taller than
        // the garment and pasted higher than the bar. For s = 100, h is 83, the height 103.75 and
        // the feet are at 87.15 in tmp.
        p.height = h / 0.8;
        Canvas tmp(int(s), int(s * 1.4));
        Person q = p;
        // DrawPerson paints the hands in the skin colour; giving it the trim's makes them merge
        // with the cuffs. The 0.9 radians below, about 52 degrees, spread the sleeves.
        q.skin = p.trim;
        q.noHead = true;
        q.armL = q.armR = 0.9;
        DrawPerson(tmp, s / 2, h * 1.05, q);
        c.Draw(tmp, x, top - h * 0.22);
        break;
    }
    }
}

void DrawTileBack(Canvas& c, double x, double y, double w, double h)
{
    c.FillRoundRect(x, y, x + w, y + h, 8, RGB(240, 235, 215));
    // The lower margin is 6 against 2 on the other sides, so the pale base shows as the tile's
    // thickness. The emblem sits 2 above the middle of the tile, which is the centre of this green
    // face.
    c.FillRoundRect(x + 2, y + 2, x + w - 2, y + h - 6, 7, RGB(30, 120, 80));
    c.FillRoundRect(x + 8, y + 8, x + w - 8, y + h - 12, 5, RGB(40, 145, 95));
    c.Ring(x + w / 2, y + h / 2 - 2, w * 0.22, h * 0.18, 2, RGB(230, 200, 90));
    c.FillEllipse(x + w / 2, y + h / 2 - 2, w * 0.08, w * 0.08, RGB(230, 200, 90));
}

void DrawTileFace(Canvas& c, int kind, double x, double y, double w, double h)
{
    c.FillRoundRect(x, y, x + w, y + h, 8, RGB(40, 140, 90));
    c.FillRoundRect(x + 1, y + 1, x + w - 1, y + h - 6, 8, RGB(252, 250, 240));
    // Centred on the face without its 6-pixel lower edge. Apart from the frame of kind 0, the
    // symbols have fixed pixel sizes, so w and h move them but do not scale them.
    double cx = x + w / 2, cy = y + (h - 6) / 2;
    Rgb red = RGB(200, 30, 40), green = RGB(30, 130, 70), blue = RGB(40, 70, 160);
    // The number within a suit: kinds 3 to 5, 6 to 8 and 9 to 11 each give 1 to 3, so kind 7 is (7
    // - 3) % 3 + 1 = 2. Kinds 0 to 2 have none.
    int n = kind >= 3 ? (kind - 3) % 3 + 1 : 0;
    switch (kind) {
    case 0: c.FrameRect(x + 12, y + 14, x + w - 12, y + h - 20, 4, blue); break;
    case 1: c.Text(cx, cy - 24, "中", 46, red, Align::Center, true); break;
    case 2: c.Text(cx, cy - 24, "發", 46, green, Align::Center, true); break;
    case 3: case 4: case 5: {
        static const char* nums[3] = {"一", "二", "三"};
        c.Text(cx, cy - 38, nums[n - 1], 34, kInk, Align::Center, true);
        c.Text(cx, cy + 0, "萬", 36, red, Align::Center, true);
        break;
    }
    case 6: case 7: case 8:
        for (int i = 0; i < n; ++i) {
            // A single disc is handled apart, which also avoids dividing by n - 1 = 0. Two sit 22
            // above and below the centre; three run diagonally, from (-16, -22) to (16, 22).
            double py = n == 1 ? cy : cy - 22 + i * 44.0 / (n - 1);
            double px = n == 3 ? cx - 16 + i * 16 : cx;
            double r = n == 1 ? 22 : 12;
            c.FillEllipse(px, py, r, r, blue);
            c.FillEllipse(px, py, r * 0.7, r * 0.7, RGB(252, 250, 240));
            c.FillEllipse(px, py, r * 0.4, r * 0.4, i % 2 ? green : red);
        }
        break;
    case 9: {  // the one of bamboos: a bird
        c.FillEllipse(cx, cy + 4, 16, 12, green);
        c.FillEllipse(cx + 12, cy - 12, 8, 8, green);
        c.FillPolygon({{cx + 18, cy - 13}, {cx + 28, cy - 10}, {cx + 18, cy - 8}}, red);
        c.FillPolygon({{cx - 10, cy}, {cx - 28, cy - 18}, {cx - 12, cy + 10}}, red);
        c.FillPolygon({{cx - 6, cy + 14}, {cx - 20, cy + 32}, {cx + 4, cy + 16}}, blue);
        c.FillEllipse(cx + 13, cy - 13, 1.8, 1.8, kInk);
        break;
    }
    default:
        for (int i = 0; i < n + 0; ++i) {
            // The one of this suit has its own case, so n is 2 or 3 for kinds 10 and 11: the
            // sticks stand at -9 and 9, or at -18, 0 and 18 with the middle one red.
            double px = cx + (i - (n - 1) / 2.0) * 18;
            Rgb col = i == 1 && n == 3 ? red : green;
            c.FillRoundRect(px - 4, cy - 30, px + 4, cy + 30, 4, col);
            c.Line(px - 5, cy, px + 5, cy, 2, RGB(252, 250, 240));
        }
        break;
    }
}

// x and groundY are the foot of the trunk. season must be 0 to 3, as it indexes leaves, and the
// same seed gives the same tree.
void DrawTree(Canvas& c, double x, double groundY, double size, int season, uint32_t seed)
{
    Rng rng(seed);
    c.Line(x, groundY, x + size * 0.05, groundY - size * 0.6, size * 0.09, RGB(100, 70, 50));
    static constexpr Rgb leaves[4] = {RGB(250, 190, 210), RGB(60, 150, 60), RGB(220, 110, 40), RGB(240, 245, 250)};
    if (season == 3) {  // bare branches under snow
        for (int i = 0; i < 5; ++i) {
            // Angles from straight up, -0.9 to 0.9 in five steps, all leaving one point near the
            // top of the trunk.
            double a = -0.9 + i * 0.45;
            c.Line(x + size * 0.05, groundY - size * 0.55, x + size * 0.05 + std::sin(a) * size * 0.4,
                   groundY - size * 0.55 - std::cos(a) * size * 0.35, size * 0.03, RGB(90, 70, 60));
        }
    }
    for (int i = 0; i < 9; ++i) {
        // The order and number of the random draws fix the shape. Leafy seasons use four per
        // clump, the last for the shade, so one seed puts their clumps in the same places; winter
        // uses three and matches them only in the first clump.
        double px = x + rng.Range(-0.35, 0.4) * size, py = groundY - size * 0.65 + rng.Range(-0.3, 0.15) * size;
        double r = size * rng.Range(0.14, 0.22);
        if (season == 3)
            c.FillEllipse(px, py, r * 0.9, r * 0.35, leaves[3]);
        else
            c.FillEllipse(px, py, r, r, Shade(leaves[season], rng.Range(0.85, 1.1)));
    }
}

// Three overlapping ellipses in one solid colour read as a single shape. It spans from 0.95s left
// of cx to 0.9s right of it, so s = 120 gives a cloud 222 pixels wide.
void DrawCloud(Canvas& c, double cx, double cy, double s, Rgb col)
{
    c.FillEllipse(cx - s * 0.5, cy, s * 0.45, s * 0.28, col);
    c.FillEllipse(cx + s * 0.4, cy + s * 0.02, s * 0.5, s * 0.3, col);
    c.FillEllipse(cx, cy - s * 0.15, s * 0.45, s * 0.35, col);
}

}  // namespace gamedata
