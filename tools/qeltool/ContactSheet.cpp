// qeltool sheet: every picture of a package or animation set on one labelled PNG, scaled down to
// fit a cell, transparent pixels over a checkerboard.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "qel/anim/QelAnimSet.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/Font.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/TextCodec.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/PictureImage.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

namespace {

constexpr int Columns = 5;
constexpr int BoxWidth = 200;
constexpr int BoxHeight = 150;
constexpr int Margin = 8;
constexpr int FontHeight = 16;
constexpr int LabelLines = 2;
// Each cell carries its margin on the right and the sheet adds one more at the left edge, so five
// columns are 5 * 208 + 8 = 1048 pixels wide.
constexpr int CellWidth = BoxWidth + Margin;
// The 4 spare pixels cover the 2-pixel gap above the labels: a cell is 150 + 32 + 8 + 4 = 194
// high, and its second label line ends at 184.
constexpr int CellHeight = BoxHeight + LabelLines * FontHeight + Margin + 4;
constexpr int Checker = 8;
constexpr uint8_t Paper = 240, CheckLight = 255, CheckDark = 204, Ink = 0;

// The pictures of a package or set, read one at a time as the sheet draws them: entries may all
// name one large payload, so no more than one picture is held.
struct SheetSource {
    // The size of this list is the picture count: SheetCommand lays out the grid by it and calls
    // read with each index below it.
    std::vector<std::string> labels;  // Big5, one a picture
    std::function<PictureRead(unsigned long i, QelPicBlock& picture)> read;
    const char* what = "picture";  // what an error calls one
};

// Writes one opaque grey RGBA pixel. Nothing is checked against the sheet's size, so callers must
// pass a point inside it.
void PutGrey(qel::platform::RgbaImage& sheet, int x, int y, uint8_t v)
{
    uint8_t* p = &sheet.pixels[(size_t(y) * size_t(sheet.width) + size_t(x)) * 4];
    p[0] = p[1] = p[2] = v;
    p[3] = 255;
}

// Draws the picture scaled (never enlarged) into the box at (left, top), centred across.
void DrawThumbnail(qel::platform::RgbaImage& sheet, const QelPicBlock& picture, int left, int top)
{
    const long w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    // The tighter side decides, and 1.0 caps the scale so small pictures keep their size: 400x150
    // gives min(1, 0.5, 1) = 0.5, drawn as 200x75.
    const double scale = std::min({1.0, double(BoxWidth) / double(w), double(BoxHeight) / double(h)});
    // Truncation can take a thin side to 0, as for 1000x2 at 0.2, where int(0.4) is 0. The floor
    // of 1 keeps it visible and keeps the divisions by tw and th valid.
    const int tw = std::max(1, int(double(w) * scale));
    const int th = std::max(1, int(double(h) * scale));
    const qel::platform::RgbaImage image = PictureToRgba(picture);
    const int x0 = left + (BoxWidth - tw) / 2;
    for (int y = 0; y < th; ++y) {
        // Picks one source row by integer division, without averaging. As y < th, sy stays below
        // h: with 150 rows drawn as 75, row 74 reads row 148.
        const long sy = long(int64_t(y) * h / th);
        for (int x = 0; x < tw; ++x) {
            const long sx = long(int64_t(x) * w / tw);
            const uint8_t* in = &image.pixels[(size_t(sy) * size_t(w) + size_t(sx)) * 4];
            uint8_t* out = &sheet.pixels[(size_t(top + y) * size_t(sheet.width) + size_t(x0 + x)) * 4];
            // Only alpha 0 shows the checkerboard; any other alpha is drawn as solid colour. The
            // squares are counted from the thumbnail's corner in sheet pixels, so they stay 8 wide
            // whatever the scale.
            if (in[3] == 0) {
                out[0] = out[1] = out[2] = ((x / Checker + y / Checker) & 1) ? CheckDark : CheckLight;
            } else {
                out[0] = in[0], out[1] = in[1], out[2] = in[2];
            }
            out[3] = 255;
        }
    }
}

void DrawLabel(qel::platform::RgbaImage& sheet, const qel::platform::Font* font,
               const std::string& big5, int left, int top)
{
    if (!font || big5.empty())
        return;
    qel::platform::MonoBitmap bits;
    bits.width = BoxWidth;
    bits.height = FontHeight;
    // The line is drawn into a bitmap one box wide and then copied, so a long name is cut at the
    // box's edge instead of running into the next cell. Unlit pixels leave the paper as it was.
    bits.bits.assign(size_t(BoxWidth) * FontHeight, 0);
    font->DrawLine(big5.data(), big5.size(), 0, 0, bits);
    for (int y = 0; y < FontHeight; ++y)
        for (int x = 0; x < BoxWidth; ++x)
            if (bits.Lit(x, y))
                PutGrey(sheet, left + x, top + y, Ink);
}

// Makes the second label line, such as "64x48 8-bit" for type 1. The cast to unsigned would turn a
// negative type into a large one, so one comparison sends both ends out of range to "?".
std::string SizeLine(const QelPicBlock& picture)
{
    static constexpr std::array<const char*, 5> types = {"?", "8-bit", "16-bit", "24-bit", "32-bit"};
    const unsigned t = unsigned(picture.GetType());
    return std::to_string(picture.GetWidth()) + "x" + std::to_string(picture.GetHeight()) + " " +
           (t < types.size() ? types[t] : "?");
}

bool ReadTag(const std::string& path, std::array<unsigned char, 4>& tag)
{
    std::ifstream in(path, std::ios::binary);
    return bool(in.read(reinterpret_cast<char*>(tag.data()), 4));
}

int OpenPackage(const std::string& path, QelPicGroup& package, SheetSource& out)
{
    if (!package.Open(path.c_str()))
        return Refuse(path + ": the package directory is damaged");
    for (unsigned long i = 0; i < package.GetDataBlockNum(); ++i)
        out.labels.push_back(std::to_string(i) + " " + package.GetDataName(i));
    out.read = [&package](unsigned long i, QelPicBlock& picture) {
        return ReadPackagePicture(package, i, picture);
    };
    out.what = "block";
    return 0;
}

// Labels come from the units, so each unit is loaded once before any picture is read, and one
// damaged unit refuses the whole set.
int OpenSet(const std::string& path, QelAnimSet& set, SheetSource& out)
{
    if (!set.Open(path.c_str(), QelAnimSet::OpenByFile))
        return Refuse(path + ": the animation set's directory is damaged");
    // Each picture is labelled with the first unit that shows it.
    std::vector<std::string> firstUser(set.GetPicNum());
    for (unsigned long u = 0; u < set.GetUnitNum(); ++u) {
        if (!set.LoadUnit(u))
            return Refuse(path + ": unit " + std::to_string(u) + " is damaged");
        const QelAnimSet::QelAnimUnit& unit = *set.GetUnit(u);
        for (unsigned long k = 0; k < unit.GetFrameNum(); ++k) {
            const long p = unit.GetFramePic(k);
            // Frame numbers below 0 or past the last picture are skipped. The empty() test lets
            // the earliest named unit win: if units 0 and 2 both show picture 5, it keeps unit 0's
            // name.
            if (p >= 0 && size_t(p) < firstUser.size() && firstUser[size_t(p)].empty())
                firstUser[size_t(p)] = unit.GetName();
        }
        // Units may all name one record: their frame tables are not kept past the labels.
        if (set.GetOpenFlag() != QelAnimSet::OpenAll)
            set.UnloadUnit(u);
    }
    for (unsigned long i = 0; i < set.GetPicNum(); ++i)
        out.labels.push_back(std::to_string(i) + " " + firstUser[i]);
    out.read = [&set](unsigned long i, QelPicBlock& picture) {
        return ReadSetPicture(set, i, picture);
    };
    return 0;
}

}  // namespace

// Picks the opener by the file's first four bytes, then lays out and fills the grid. The PNG is
// written last, so a picture that can't be read ends the command before the output file is
// touched.
int SheetCommand(const Args& args)
{
    if (args.size() != 2)
        return Usage();
    const std::string& path = args[0];
    std::error_code ec;
    std::array<unsigned char, 4> tag{};
    if (!std::filesystem::is_regular_file(path, ec) || !ReadTag(path, tag))
        return Refuse(path + ": no such file, or too short");

    // Declared before `pictures`, whose read function refers to one of them, so they are destroyed
    // after it.
    QelPicGroup package;
    QelAnimSet set;
    SheetSource pictures;
    int status;
    if (tag == QelPicGroup::KindTag)
        status = OpenPackage(path, package, pictures);
    else if (std::equal(tag.begin(), tag.end(), QelAnimSet::FileTag))
        status = OpenSet(path, set, pictures);
    else
        return Refuse(path + ": neither a picture package nor an animation set");
    if (status)
        return status;

    qel::platform::Font font;
    const bool haveFont = font.Create("標楷體", FontHeight, 0, 400);
    if (!haveFont)
        std::fprintf(stderr, "qeltool: warning: no Kai face found; the sheet has no labels\n");

    // An empty package or set still gets a sheet: one cell saying so.
    const size_t count = pictures.labels.size();
    const int columns = std::clamp<int>(int(count), 1, Columns);
    // Rounds up so a part-filled last row gets its space: 12 pictures in 5 columns give (12 + 4) /
    // 5 = 3 rows.
    const int rows = std::max(1, int((count + size_t(columns) - 1) / size_t(columns)));
    qel::platform::RgbaImage sheet;
    sheet.width = columns * CellWidth + Margin;
    sheet.height = rows * CellHeight + Margin;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height) * 4, Paper);
    for (size_t i = 0; i < count; ++i) {
        const int left = Margin + int(i % size_t(columns)) * CellWidth;
        const int top = Margin + int(i / size_t(columns)) * CellHeight;
        QelPicBlock picture;
        if (PictureRead result = pictures.read((unsigned long)i, picture);
            result != PictureRead::Read)
            return Refuse(path + ": " + pictures.what + " " + std::to_string(i) + " " +
                          PictureReadProblem(result));
        DrawThumbnail(sheet, picture, left, top);
        const int labelTop = top + BoxHeight + 2;
        DrawLabel(sheet, haveFont ? &font : nullptr, pictures.labels[i], left, labelTop);
        DrawLabel(sheet, haveFont ? &font : nullptr, SizeLine(picture), left, labelTop + FontHeight);
    }
    if (count == 0)
        DrawLabel(sheet, haveFont ? &font : nullptr, "(no pictures)", Margin, Margin);
    std::string error;
    if (!qel::platform::WritePng(args[1], sheet, &error))
        return Refuse(error);
    return 0;
}

}  // namespace qeltool
