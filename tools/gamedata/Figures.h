#pragma once
// Characters and objects painted by code: the daughter at her three ages, the people she meets,
// the three guardians, items, mah-jong tiles.
#include "tools/gamedata/Canvas.h"

namespace gamedata {

// The daughter or another person, standing with feet at (cx, footY).
struct Person {
    double height = 140;
    int band = 1;            // daughter's age band 0..2 (size, hair); -1 for other people
    int hair = 0;            // 0 twin buns, 1 bun and pin, 2 high updo, 3 man's topknot, 4 grey
                             // topknot, 5 official hat, 6 crown, 7 shaven, 8 scholar cap, 9 fox ears
    Rgb robe = RGB(200, 90, 110), trim = RGB(250, 220, 160), sash = RGB(120, 60, 140);
    Rgb hairColor = RGB(35, 25, 30), skin = RGB(250, 216, 190);
    int pattern = 0;         // 0 plain, 1 flowers, 2 red bird, 3 phoenix, 4 fur trim, 5 gauze,
                             // 6 riding trousers
    double width = 1.0;      // body width factor (1.35 plump, 0.8 thin, 1.15 sturdy)
    int mood = 3;            // 0 sulky .. 4 delighted
    int strain = 0;          // 0 none, 1..3 strain ailment kind
    int body = 0;            // 0 none, 1 sturdy, 2 plump, 3 thin
    bool beard = false;
    Rgb beardColor = RGB(40, 30, 30);
    double armL = 0.3, armR = 0.3;  // arm angle from hanging, radians (positive = outward/up)
    double lean = 0;         // body tilt, radians
    bool noHead = false;     // a garment alone, as on a hanger
};

void DrawPerson(Canvas& c, double cx, double footY, const Person& p);
// The same person kneeling, sitting back on the heels: some three quarters of the standing height.
void DrawKneeling(Canvas& c, double cx, double groundY, const Person& p);
// Head and shoulders filling a portrait frame.
void DrawBust(Canvas& c, double cx, double cy, double scale, const Person& p);
void DrawHead(Canvas& c, double cx, double cy, double r, const Person& p);

// The daughter dressed in the clothes of the given style (0..9 worn, 10..12 body ailments).
Person Daughter(int band, int style);
// Other people: 0 emperor, 1 prince, 2 draper, 3 jeweller, 4 cook, 5..10 the six sages,
// 11 old man, 12 woman, 13 man, 14 second woman, 15 dancer.
Person Other(int kind);

// Guardians 0 crane, 1 turtle, 2 rabbit, centred at (cx, cy), about 100 * scale pixels tall.
// phase 0..1 animates wings, legs or ears.
void DrawGuardian(Canvas& c, int guardian, double cx, double cy, double scale, double phase = 0);

// Items: category 0 soup, 1 keepsake, 2 gift, 3 jewel, 4 clothes; drawn in a box of size s.
void DrawItem(Canvas& c, int category, int index, double x, double y, double s);
// A mah-jong tile face (kinds as the tile game numbers them) or its back.
void DrawTileFace(Canvas& c, int kind, double x, double y, double w, double h);
void DrawTileBack(Canvas& c, double x, double y, double w, double h);

void DrawSparkle(Canvas& c, double cx, double cy, double r, Rgb col);
void DrawSweat(Canvas& c, double cx, double cy, double r);
void DrawTree(Canvas& c, double x, double groundY, double size, int season, uint32_t seed);
void DrawCloud(Canvas& c, double cx, double cy, double size, Rgb col);

}  // namespace gamedata
