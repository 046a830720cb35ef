// gamedata DIR: writes the game directory's default data (picture packages, animation sets, music,
// clips and the compiled message catalogues), skipping the work when DIR already holds this version of it. Save files are never
// touched.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/Language.h"
#include "game/shell/DataCheck.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/image/QelDataGroup.h"
#include "qel/anim/QelAnimSetWriter.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/PngFile.h"
#include "game/shell/UserDirectories.h"
#include "tools/gamedata/Icon.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/AtomicFile.h"
#include "tools/gamedata/Canvas.h"
#include "tools/gamedata/Catalogues.h"
#include "tools/gamedata/Inventory.h"
#include "tools/gamedata/ModdingMap.h"
#include "tools/gamedata/Media.h"
#include "tools/gamedata/Paint.h"
#include "tools/gamedata/Wording.h"

namespace fs = std::filesystem;
using namespace gamedata;

namespace {

// Raise when the content changes, so existing game directories are rebuilt.
constexpr const char* kContentVersion = "gamedata content 5";
constexpr const char* kStampName = "gamedata.stamp";
// The transparent colour of every picture: magenta, which no painted figure keeps.
constexpr uint16_t kMask555 = 0x7C1F;

// A file that cannot be opened gives an empty string. UpToDate relies on this: a missing stamp
// fails its prefix comparison instead of needing a test of its own.
std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The languages the pictures are drawn in besides the reference: every catalogue of DIR/Locale,
// by code, or with `offeredOnly` those offered to players (a test language then keeps its catalogue
// and shows the reference pictures). A damaged one is left out with a message; the game shows the
// reference set for it.
bool Offered(const std::string& code)
{
    for (const lang::LanguageInfo& language : lang::Languages())
        if (code == language.code) return language.offered;
    return true;  // a language the game does not know yet is a translator's: draw it
}

std::vector<Wording> LoadLanguages(const fs::path& dir, bool offeredOnly)
{
    // Directory order is not defined, so the codes are sorted before loading. The order reaches
    // the stamp's catalogue lines, and an order that changed between runs would make unchanged
    // data look out of date.
    std::vector<std::string> codes;
    std::error_code ec;
    // With the error code given, a missing Locale folder yields no entries rather than an
    // exception, and only the reference is drawn. The reference's own catalogue is passed over
    // because main makes that Wording itself.
    for (const auto& entry : fs::directory_iterator(dir / "Locale", ec))
        if (entry.path().extension() == ".mo" && entry.path().stem() != kReferenceLanguage &&
            (!offeredOnly || Offered(entry.path().stem())))
            codes.push_back(entry.path().stem());
    std::sort(codes.begin(), codes.end());
    std::vector<Wording> languages;
    for (const std::string& code : codes) {
        Wording words;
        std::string error;
        if (Wording::Load(code, (dir / "Locale" / (code + ".mo")).string(), words, error))
            languages.push_back(std::move(words));
        else
            std::fprintf(stderr, "gamedata: %s: its pictures are not drawn, the game shows the reference ones: %s\n", code.c_str(),
                         error.c_str());
    }
    return languages;
}

// What decides the data: the content version, the tool's build and every language's catalogue,
// so a changed catalogue redraws.
std::string ToolStamp(const fs::path& dir, const std::vector<Wording>& languages)
{
    // The modification time of the running program stands for its build, so a rebuilt tool redraws
    // the data. If the time cannot be read, 0 takes its place and only the version and the
    // catalogues decide.
    std::error_code ec;
    auto when = fs::last_write_time("/proc/self/exe", ec);
    std::ostringstream out;
    out << kContentVersion << "\ntool " << (ec ? 0 : when.time_since_epoch().count()) << "\n";
    // Only the loaded languages are listed, so adding or removing a language, or offering fewer of
    // them, changes the stamp just as an edited catalogue does.
    for (const Wording& words : languages)
        out << "catalogue " << words.Code() << " " << HashText(ReadWhole(dir / "Locale" / (words.Code() + ".mo"))) << "\n";
    return out.str();
}

std::vector<std::string> OutputFiles()
{
    // These are the reference's files, expected in any complete directory. A language's files vary
    // with its words, so they are named in the stamp instead.
    std::vector<std::string> files;
    for (const char* f : kPackageFiles) files.push_back(std::string("Data/") + f);
    for (const char* f : kAnimSetFiles) files.push_back(std::string("Data/") + f);
    files.push_back(std::string("Data/") + kSoundPackageFile);
    // The number is padded to two digits, so track 5 is Music/track05.ogg. The music jobs in main
    // build the same name; if the two formats parted, UpToDate would never find the tracks.
    for (int t = kFirstTrack; t <= kLastTrack; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "Music/track%02d.ogg", t);
        files.push_back(name);
    }
    files.push_back("LOGO.AVI");
    files.push_back("STAFF.AVI");
    return files;
}

// Shared by main, which writes these lines, and UpToDate, which reads them. After a change to it,
// stamps that list language files no longer match and their directories are rebuilt.
constexpr const char* kStampFileLine = "file ";

// The stamp names the language files written after what decided them; each must still be there.
bool UpToDate(const fs::path& dir, const std::string& stamp)
{
    // The stored stamp must begin with the freshly computed one; what follows may only be file
    // lines. Both parts are needed, since the computed stamp cannot tell which language files the
    // earlier run produced.
    const std::string text = ReadWhole(dir / "Data" / kStampName);
    if (text.compare(0, stamp.size(), stamp) != 0) return false;
    std::istringstream rest(text.substr(stamp.size()));
    for (std::string line; std::getline(rest, line);) {
        // Catches a language that has gone. If the stored stamp lists catalogues a and b and only
        // a remains, the new stamp is still a prefix of the old; the leftover "catalogue b" line
        // is not a file line, so the data counts as out of date.
        if (line.compare(0, std::strlen(kStampFileLine), kStampFileLine) != 0) return false;
        if (!fs::is_regular_file(dir / line.substr(std::strlen(kStampFileLine)))) return false;
    }
    for (const std::string& f : OutputFiles())
        if (!fs::is_regular_file(dir / f)) return false;
    return true;
}

// 5-5-5 with a 4 x 4 ordered dither; figure pixels never keep the mask colour.
uint16_t To555(const uint8_t* p, int x, int y)
{
    // Thresholds 0 to 15 become offsets -4 to 3, about one 5-bit step of 8 in all. A channel value
    // of 103 gives 99 >> 3 = 12 at the lowest offset and 106 >> 3 = 13 at the highest, so
    // neighbouring pixels mix the two levels.
    static constexpr int bayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    int d = bayer[(y & 3) * 4 + (x & 3)] / 2 - 4;
    // The clamp is needed at both ends: 255 with offset 3 gives 258 >> 3 = 32, one above the 5-bit
    // range, which would spill into the next channel; 0 with offset -4 falls below zero.
    auto q = [&](int v) { return std::clamp((v + d) >> 3, 0, 31); };
    uint16_t v = uint16_t(q(p[0]) << 10 | q(p[1]) << 5 | q(p[2]));
    // A figure pixel that lands on the mask colour 0x7C1F would turn transparent. Setting the
    // lowest green bit makes it 0x7C3F, the nearest visible colour.
    return v == kMask555 ? uint16_t(v | (1 << 5)) : v;
}

// Converts a painted RGBA canvas to a 16-bit picture with a mask colour. Transparency becomes all
// or nothing here, so soft edges are cut at half opacity.
std::unique_ptr<QelPicBlock> ToPicture(const Canvas& c)
{
    auto pic = std::make_unique<QelPicBlock>(QelPicBlock::Color16, c.Width(), c.Height());
    unsigned char* out = pic->GetDataPtr();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const uint8_t* p = c.Pixel(x, y);
            // Alpha 127 and below becomes the mask, 128 and above an opaque pixel whose remaining
            // transparency is dropped.
            uint16_t v = p[3] < 128 ? kMask555 : To555(p, x, y);
            // Two bytes a pixel, rows one after another without padding, low byte first.
            // SheetWriter::Add reads the pixels back in the same byte order.
            size_t at = (size_t(y) * c.Width() + x) * 2;
            out[at] = uint8_t(v & 0xFF);
            out[at + 1] = uint8_t(v >> 8);
        }
    // The mask is given in the pixels' byte order, 0x1F then 0x7C; swapped, it would match a
    // different colour and the background would show.
    const unsigned char mask[2] = {kMask555 & 0xFF, kMask555 >> 8};
    pic->SetMask(mask);
    return pic;
}

// Contact sheets: every picture or animation of a file, labelled, on pages of 48 cells.
class SheetWriter {
public:
    SheetWriter(std::string base) : base(std::move(base)) {}
    // Draws one entry into the next free cell, its frames side by side, and writes the page once
    // the last cell is filled. At least one frame is needed, as the width is divided among them
    // and the label takes its size from the first.
    void Add(const std::string& key, const std::vector<const QelPicBlock*>& frames)
    {
        // The page is made anew when its first cell is used, so Flush only has to reset the cell
        // count and no blank page is prepared after the last entry.
        if (cells == 0) page = Canvas(kCols * kCellW, kRows * kCellH, RGB(60, 60, 70));
        int cx = (cells % kCols) * kCellW, cy = (cells / kCols) * kCellH;
        int n = int(frames.size());
        // The frames share the cell's 210 pixels less a margin of 8: one frame has 202 pixels,
        // four have 50.5 each.
        double slotW = double(kCellW - 8) / n;
        for (int i = 0; i < n; ++i) {
            const QelPicBlock& pic = *frames[i];
            // Shrinks to fit the slot and the 154 pixels above the label, but never enlarges. A
            // single 640 x 480 picture takes the smaller of 202/640 and 154/480, about 0.316, and
            // is drawn roughly 202 x 151.
            double scale = std::min({1.0, slotW / pic.GetWidth(), (kCellH - 26.0) / pic.GetHeight()});
            for (int y = 0; y < int(pic.GetHeight() * scale); ++y)
                for (int x = 0; x < int(pic.GetWidth() * scale); ++x) {
                    // Walks the shrunk picture and divides back to find the source pixel, so each
                    // target pixel is filled once by its nearest source and small pictures keep
                    // their exact pixels.
                    const unsigned char* px = pic.GetPixel(long(x / scale), long(y / scale));
                    uint16_t v = uint16_t(px[0] | px[1] << 8);
                    // Mask pixels appear as a grey checkerboard with squares of 6 pixels, which
                    // tells transparent areas from painted ones. Other channels are stretched from
                    // 0..31 to 0..255, so 31 becomes 255 and 16 becomes 131.
                    Rgb col = v == kMask555 ? (((x / 6 + y / 6) % 2) ? RGB(150, 150, 150) : RGB(110, 110, 110))
                                            : RGB((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
                    page.Blend(int(cx + 4 + i * slotW + x), cy + 4 + y, col, 1.0);
                }
        }
        std::string label = key + " " + std::to_string(frames[0]->GetWidth()) + "x" + std::to_string(frames[0]->GetHeight());
        if (n > 1) label += " ×" + std::to_string(n);
        page.Text(cx + 4, cy + kCellH - 20, label, 12, RGB(255, 255, 200));
        if (++cells == kCols * kRows) Flush();
    }
    // Writes the current page and starts counting again. Add calls it for a full page; the owner
    // must call it once more at the end for a partly filled one. With no cells used it does
    // nothing, so a file of exactly 48 entries gets no empty second page.
    void Flush()
    {
        if (!cells) return;
        qel::platform::RgbaImage img;
        img.width = page.Width();
        img.height = page.Height();
        img.pixels.resize(size_t(img.width) * img.height * 4);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) std::memcpy(&img.pixels[(size_t(y) * img.width + x) * 4], page.Pixel(x, y), 4);
        // Pages are numbered from 1 over the life of the writer, giving BASE_1.png, BASE_2.png and
        // so on.
        qel::platform::WritePng(base + "_" + std::to_string(pageNo++) + ".png", img);
        cells = 0;
    }

private:
    static constexpr int kCols = 6, kRows = 8, kCellW = 210, kCellH = 180;
    std::string base;
    Canvas page;
    int cells = 0, pageNo = 1;
};

// Screens put together from the inventory's positions, to look at the art as a player sees it.
void WritePreviews(const std::string& sheets, const std::string& prefix)
{
    // Looks an entry up by key, file index and kind together, since a key alone does not say which
    // file is meant. An unknown one is reported and left out of the screen, so a renamed key
    // spoils a preview but does not stop the run.
    auto find = [](const std::string& key, int index, bool anim) -> const InventoryItem* {
        for (const InventoryItem& it : Inventory())
            if (it.key == key && it.index == index && it.anim == anim) return &it;
        std::fprintf(stderr, "preview: no %s\n", key.c_str());
        return nullptr;
    };
    // A negative x or y means the inventory's own position for that axis; other values place the
    // picture by hand, for pictures the preview puts in a spot of its own.
    struct Place { std::string key; int index; bool anim; int x, y; int frame; };
    auto compose = [&](const std::string& name, const std::vector<Place>& places) {
        Canvas screen(640, 480, RGB(0, 0, 0));
        for (const Place& p : places) {
            const InventoryItem* it = find(p.key, p.index, p.anim);
            if (!it) continue;
            // Paint draws in the calling thread's painting language, so the same list of places
            // gives another language's screen when the caller holds a PaintingLanguage.
            std::vector<Canvas> frames = Paint(*it);
            // Places are drawn in list order, so backgrounds must come before what lies on them. A
            // frame past the end shows the last one: frame 4 of a three-frame animation shows
            // frame 2.
            screen.Draw(frames[std::min<size_t>(p.frame, frames.size() - 1)], p.x < 0 ? it->x : p.x, p.y < 0 ? it->y : p.y);
        }
        qel::platform::RgbaImage img;
        img.width = 640;
        img.height = 480;
        img.pixels.resize(640 * 480 * 4);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) std::memcpy(&img.pixels[(size_t(y) * 640 + x) * 4], screen.Pixel(x, y), 4);
        qel::platform::WritePng(sheets + "/preview_" + prefix + name + ".png", img);
    };
    std::vector<Place> main = {{"主畫面_春", 11, false, -1, -1, 0}, {"視窗背景_春_14～20&20～26歲", 11, false, -1, -1, 0},
                               {"肖像3000000", 3, false, -1, -1, 0}, {"14～20禮服1", 11, false, -1, -1, 0},
                               {"系統選項", 11, false, -1, -1, 0}, {"大吉", 11, false, -1, -1, 0}, {"開朗", 11, false, -1, -1, 0},
                               {"行程表上半月", 11, false, -1, -1, 0}, {"確定2_UP", 11, false, -1, -1, 0},
                               {"取消2_UP", 11, false, -1, -1, 0}};
    for (const char* b : {"談話_UP", "魔法_UP", "學習_UP", "勞動_DOWN", "特殊_UP", "系統_UP"}) main.push_back({b, 11, false, -1, -1, 0});
    const char* plan[] = {"農耕", "文學", "文學", "騎射", "上香", "進補", "拜訪", "休假"};
    // Five plan pictures to a row, 40 pixels apart across and 34 down. The seventh, i = 6, falls
    // in column 1 of row 1, at 72, 390.
    for (int i = 0; i < 8; ++i) main.push_back({plan[i], 11, false, 32 + 40 * (i % 5), 356 + 34 * (i / 5), 0});
    compose("main", main);
    compose("scene", {{"主畫面_冬", 11, false, -1, -1, 0}, {"視窗背景_冬_10～14歲", 11, false, -1, -1, 0},
                      {"騎射_底圖", 1, false, -1, -1, 0}, {"騎射_芮綺雲_成功", 0, true, -1, -1, 2},
                      {"騎射_靶_中", 0, true, -1, -1, 3}, {"對話框", 11, false, -1, -1, 0}, {"蕭景曜", 11, false, -1, -1, 0},
                      {"答應_UP", 11, false, -1, -1, 0}, {"拒絕_DOWN", 11, false, -1, -1, 0}, {"查看選項", 11, false, -1, -1, 0},
                      {"胖胖藥_UP", 9, false, 475, 205, 0}, {"銀鵲髮冠_UP", 9, false, 535, 205, 0},
                      {"綠綺古琴_UP", 9, false, 475, 265, 0}, {"小白狐_DOWN", 9, false, 535, 265, 0},
                      {"血玉花鈿_UP", 9, false, 475, 325, 0}, {"易容手札_UP", 9, false, 535, 325, 0}});
    std::vector<Place> tiles = {{"小遊戲_翻牌_底圖", 5, false, -1, -1, 0}};
    // Fills a grid of six by four with the twelve faces twice. The first twelve cells show frame
    // 4, the rest run through frames 0 to 4. Cell 13 has face 1 and frame 3, at 145, 224.
    for (int cell = 0; cell < 24; ++cell) {
        static const char* faces[12] = {"白板", "紅中", "青發", "一萬", "二萬", "三萬", "一筒", "二筒", "三筒", "一鳥", "二索", "三索"};
        tiles.push_back({std::string("小遊戲_翻牌_") + faces[cell % 12] + "_正翻", 1, true, 55 + 90 * (cell % 6), 8 + 108 * (cell / 6), cell < 12 ? 4 : cell % 5});
    }
    tiles.push_back({"共用_對話框", 8, false, -1, -1, 0});
    compose("tiles", tiles);
    compose("boat", {{"小遊戲_龍舟_河流", 1, true, -1, -1, 0}, {"小遊戲_龍舟_上岸", 5, false, -1, -1, 0},
                     {"小遊戲_龍舟_下岸", 5, false, -1, -1, 0}, {"小遊戲_龍舟_芮船", 1, true, 300, 160, 1},
                     {"小遊戲_龍舟_他船", 1, true, 350, 240, 2}, {"共用_龍舟_指示圖_玉兔_左", 3, true, -1, -1, 0}});
    std::vector<Place> bells = {{"晉升_敲鐘_底圖", 6, false, -1, -1, 0}};
    // The fifth bell alone shows frame 1, so the screen has one bell that differs from its
    // neighbours at frame 0.
    for (int n = 1; n <= 9; ++n) bells.push_back({"晉升_敲鐘_A" + std::to_string(n), 2, true, -1, -1, n == 5 ? 1 : 0});
    bells.push_back({"共用_音樂_指示符號", 8, false, 170 + 125, 75 + 120, 0});
    compose("bells", bells);
    std::vector<Place> dance = {{"晉升_舞蹈_底圖", 6, false, -1, -1, 0}, {"晉升_舞蹈_芮跳_對", 2, true, -1, -1, 1},
                                {"共用_舞蹈_指示圖_仙鶴_右", 3, true, -1, -1, 0}};
    for (int d = 1; d <= 6; ++d) dance.push_back({"晉升_舞蹈_他跳_" + std::to_string(d), 2, true, -1, -1, d});
    compose("dance", dance);
    compose("zither", {{"小遊戲_古箏_底圖", 5, false, -1, -1, 0}, {"共用_音樂_指示符號", 8, false, 55 + 52 * 2 + 266, 120 + 46 * 2, 0},
                       {"小遊戲_成功", 3, true, -1, -1, 5}});
    compose("opening", {{"開頭_底圖", 10, false, -1, -1, 0}, {"開頭_顯靈", 10, false, -1, -1, 0}, {"開頭_箭頭_靈龜", 10, false, -1, -1, 0},
                        {"開頭_箭頭_玉兔", 10, false, -1, -1, 0}, {"開頭_箭頭_仙鶴", 10, false, -1, -1, 0}});
    compose("cooking", {{"主畫面_夏", 11, false, -1, -1, 0}, {"視窗背景_夏_10～14歲", 11, false, -1, -1, 0},
                        {"廚藝料理_底圖", 1, false, -1, -1, 0}, {"廚藝料理_女人", 0, true, -1, -1, 1},
                        {"廚藝料理_芮綺雲_失敗", 0, true, -1, -1, 4}, {"廚藝料理_男人", 0, true, -1, -1, 2},
                        {"魔法效果", 1, true, -1, -1, 3}, {"銀鵲髮冠_UP", 9, false, -1, -1, 0}});
    std::vector<Place> frames;
    // One column per frame number, so that a movement reads from left to right. The middle row
    // changes animation after four columns: columns 4 and 5 show frames 0 and 1 of the second one.
    for (int f = 0; f < 6; ++f) {
        frames.push_back({"農耕_芮綺雲_成功", 0, true, 5 + 105 * f, 0, f});
        frames.push_back({f < 4 ? "狩獵_狐狸_失敗" : "騎射_靶_不中", 0, true, 5 + 105 * f, 160, f % 4});
        frames.push_back({"筊杯_聖杯", 0, true, 5 + 105 * f, 320, f});
    }
    compose("frames", frames);
    compose("ending", {{"後宮寵妃_4", 0, false, -1, -1, 0}});
    compose("start", {{"主畫面", 11, false, -1, -1, 0}, {"字框", 11, false, 21, 292, 0}, {"Load_底圖", 11, false, -1, -1, 0},
                      {"字框2", 11, false, 318, 173, 0}});
}

// One package or set, in one language. The reference holds every entry of the file and notes the
// texts each one draws in `notes`; another language holds only the entries whose words it shows
// otherwise (by the reference's notes), and `misfits` takes each word that did not fit. A language
// with no such entry writes nothing; `entries` and `frames` say how much was written.
struct SetJob {
    // Position of the file in kPackageFiles, or in kAnimSetFiles when `anim` is set. The same
    // number can occur in both lists, so the two fields are always compared together.
    int index = 0;
    bool anim = false;
    // Borrowed: it points at a Wording owned by main, which has to stay in place until the jobs
    // have run.
    const Wording* words = nullptr;
    fs::path target;
    std::string sheetBase;  // "" for no contact sheet
    // Filled by the reference's jobs and read by the other languages' jobs. The vector must
    // already have one element for each inventory entry, because the jobs index it and never
    // resize it.
    std::vector<PaintNotes>* referenceNotes = nullptr;  // by inventory position
};

// What one job did, kept local to the job so that painting needs no lock; the closure made by
// setJob merges it into main's totals afterwards.
struct SetResult {
    int entries = 0, frames = 0;
    std::vector<std::string> misfits;
};

// Decides whether an entry belongs in the job's file. For a language other than the reference it
// depends on the texts noted when the reference was painted: before that has happened the list is
// empty and the entry would be skipped without a message.
bool Included(const SetJob& job, size_t position, const InventoryItem& it)
{
    if (it.anim != job.anim || it.index != job.index) return false;
    if (job.words->IsReference()) return true;
    const std::vector<content::Text>& drawn = (*job.referenceNotes)[position].texts;
    // One differing text is enough, since the picture is replaced whole. An entry that draws no
    // text is never included for a language, nor is one whose translations all equal the source.
    return std::any_of(drawn.begin(), drawn.end(), [&](const content::Text& t) { return job.words->Differs(t); });
}

// Paints an entry's frames in the job's language, noting what the painting noted.
std::vector<std::unique_ptr<QelPicBlock>> PaintEntry(const SetJob& job, size_t position, const InventoryItem& it, SetResult& result)
{
    // Fresh notes for this entry, so its texts and misfits cannot mix with those of the entry
    // painted before.
    PaintNotes notes;
    std::vector<Canvas> canvases;
    {
        // The inner block limits how long the thread points at these notes and at the job's
        // language. Both are restored as soon as the painting is done, before the notes are moved
        // from below.
        PaintingLanguage language(*job.words, &notes);
        canvases = Paint(it);
    }
    // No lock is needed: an entry has one kind and one index, so a single reference job writes
    // this element. Another language's notes are not stored, as they would change what the
    // remaining jobs select.
    if (job.words->IsReference()) (*job.referenceNotes)[position].texts = std::move(notes.texts);
    // The folder and file name lead the message, so a misfit in DIR/Data/fr/FILE reads "fr/FILE
    // key: word" and can be found among several languages.
    for (const std::string& m : notes.misfits)
        result.misfits.push_back(job.target.parent_path().filename().string() + "/" + job.target.filename().string() + " " + it.key +
                                 ": " + m);
    std::vector<std::unique_ptr<QelPicBlock>> pictures;
    for (const Canvas& c : canvases) pictures.push_back(ToPicture(c));
    ++result.entries;
    result.frames += int(pictures.size());
    return pictures;
}

// Paints the job's entries in inventory order, collects them in one of the two writers and writes
// the file in a single step at the end. On failure it returns false with the reason in `error`,
// and a refused entry stops the job before the target is touched.
bool WriteSet(const SetJob& job, SetResult& result, std::string& error)
{
    // Holds the pictures until the file is written, because animation frames are handed over as
    // plain pointers. It is declared before the writers and so is destroyed after them.
    std::vector<std::unique_ptr<QelPicBlock>> kept;
    QelPackageWriter pictures = QelPackageWriter::ForPictures();
    QelAnimSetWriter animations;
    std::unique_ptr<SheetWriter> sheet;
    if (!job.sheetBase.empty()) sheet = std::make_unique<SheetWriter>(job.sheetBase);
    const std::vector<InventoryItem>& inventory = Inventory();
    for (size_t position = 0; position < inventory.size(); ++position) {
        const InventoryItem& it = inventory[position];
        if (!Included(job, position, it)) continue;
        std::vector<std::unique_ptr<QelPicBlock>> painted = PaintEntry(job, position, it, result);
        std::vector<const QelPicBlock*> shown;
        std::vector<QelAnimSetWriter::PictureFrame> frames;
        for (const auto& pic : painted) {
            shown.push_back(pic.get());
            // The frames sit at offset 0, 0 within the unit; the place on the screen is the unit's
            // own x and y.
            frames.push_back({pic.get(), 0, 0});
        }
        // The inventory keeps its keys in UTF-8, the files hold them in Big5. CheckDirectory
        // converts in the same way before it looks keys up; messages and sheet labels keep the
        // UTF-8 form.
        const std::string key = qel::platform::Utf8ToBig5(it.key);
        // An animation takes all painted frames together with its play mode, place and depth. A
        // picture package takes the first frame only, so Paint has to return at least one.
        const bool added = job.anim ? animations.AddUnit(key.c_str(), it.loop ? QelAnimSet::PlayLoop : QelAnimSet::PlayOnce, it.x, it.y,
                                                         it.z, frames)
                                    : pictures.Add(key.c_str(), *painted.front());
        if (!added) {
            error = it.key + ": " + (job.anim ? animations.GetError() : pictures.GetError());
            return false;
        }
        if (sheet) sheet->Add(it.key, shown);
        // Only ownership moves here. The pictures stay where they are in memory, so the pointers
        // already given to the writer and the sheet remain valid.
        for (auto& pic : painted) kept.push_back(std::move(pic));
    }
    // The last page is seldom full and would otherwise not be written.
    if (sheet) sheet->Flush();
    // A language with nothing to say in this file leaves no file behind. The reference goes on
    // even without entries, because UpToDate expects each of its files to exist.
    if (result.entries == 0 && !job.words->IsReference()) return true;
    std::error_code ec;
    fs::create_directories(job.target.parent_path(), ec);
    // The finished writer is the source of the file's contents, and a failed write comes back as
    // false with its reason in `error`.
    if (job.anim) return qel::util::WriteFileAtomicallyFrom(job.target.string(), animations, &error);
    return qel::util::WriteFileAtomicallyFrom(job.target.string(), pictures, &error);
}

// Fits a media writer, which takes a path and an error reference, to the atomic file helper, which
// passes a temporary path and an error pointer. The writer must write to the path it is given and
// not to the target.
bool WriteMedia(const std::function<bool(const std::string&, std::string&)>& write, const fs::path& target,
                std::string& error)
{
    return qel::util::WriteFileAtomicallyThrough(
        target.string(), [&](const std::string& temporary, std::string* why) { return write(temporary, *why); }, &error);
}

// The package, set and clip names a language's folders may hold.
std::vector<std::string> LanguageFileNames()
{
    std::vector<std::string> names(std::begin(kPackageFiles), std::end(kPackageFiles));
    names.insert(names.end(), std::begin(kAnimSetFiles), std::end(kAnimSetFiles));
    return names;
}

// Removes what an earlier run wrote for a language and this one did not (a language whose
// catalogue is gone, a package that no longer has words in it), and the folders left empty.
// Only the data's own file names are touched.
void RemoveStaleLanguageFiles(const fs::path& dir, const std::vector<std::string>& written)
{
    // `written` holds paths relative to DIR, the form built for the candidates below, so that the
    // two can be compared as strings. It has to be complete, as a file missing from it is deleted;
    // main therefore calls this only after all jobs have succeeded.
    const std::set<std::string> keep(written.begin(), written.end());
    std::set<std::string> codes;
    std::error_code ec;
    // A language is known by its folder under Data or by its catalogue under Locale. The first
    // finds languages whose catalogue is gone, the second those that may have only clips.
    for (const auto& entry : fs::directory_iterator(dir / "Data", ec))
        if (entry.is_directory()) codes.insert(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(dir / "Locale", ec))
        if (entry.path().extension() == ".mo") codes.insert(entry.path().stem().string());
    for (const std::string& code : codes) {
        std::vector<fs::path> candidates;
        // Pictures and animations lie under Data/CODE, clips under CODE: for fr, Data/fr/FILE and
        // fr/LOGO.AVI. Listing names instead of scanning the folders keeps a user's other files
        // out of reach.
        for (const std::string& name : LanguageFileNames()) candidates.push_back(fs::path("Data") / code / name);
        for (const char* clip : {"LOGO.AVI", "STAFF.AVI"}) candidates.push_back(fs::path(code) / clip);
        for (const fs::path& f : candidates)
            if (!keep.count(f.string()) && fs::is_regular_file(dir / f, ec)) fs::remove(dir / f, ec);
        // Runs after the files are removed, so a folder that held only stale data is empty by now.
        // One with other files in it stays.
        for (const fs::path& folder : {dir / "Data" / code, dir / code})
            if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
    }
}

// Overload for keys read from a data file: Big5 into UTF-8 for the messages, with a null name
// shown as an empty one.
std::string Shown(const char* big5) { return qel::platform::Big5ToUtf8(big5 ? big5 : ""); }

// A language's package against the reference's: every entry a reference key, at its size.
void CheckLanguagePackage(const fs::path& dir, const std::string& code, const char* file, std::vector<std::string>& problems)
{
    // The path as the messages show it, relative to DIR. An unreadable package ends the check with
    // one problem, whereas a bad entry is listed and the next one is still examined.
    const std::string shown = "Data/" + code + "/" + file;
    QelPicGroup language, reference;
    if (!language.Open((dir / "Data" / code / file).c_str())) {
        problems.push_back(shown + ": not a picture package");
        return;
    }
    reference.Open((dir / "Data" / file).c_str());
    for (unsigned long i = 0; i < language.GetDataBlockNum(); ++i) {
        const char* key = language.GetDataName(i);
        QelPicBlock mine, theirs;
        if (!language.LoadPicture(&mine, long(i))) {
            problems.push_back(shown + ": " + Shown(key) + ": picture cannot be read");
            continue;
        }
        // Found by key and not by position, because a language's package leaves out pictures
        // without differing words and its numbering falls behind the reference's.
        if (reference.FindData(key) < 0 || !reference.LoadPicture(&theirs, key)) {
            problems.push_back(shown + ": " + Shown(key) + ": no such picture in Data/" + file);
            continue;
        }
        // The game's places belong to the reference's pictures, so a translated one has to cover
        // exactly the same area. Both sizes go into the message, for example "80x24, the
        // reference's is 72x24".
        if (mine.GetWidth() != theirs.GetWidth() || mine.GetHeight() != theirs.GetHeight())
            problems.push_back(shown + ": " + Shown(key) + ": " + std::to_string(mine.GetWidth()) + "x" + std::to_string(mine.GetHeight()) +
                               ", the reference's is " + std::to_string(theirs.GetWidth()) + "x" + std::to_string(theirs.GetHeight()));
    }
}

// A language's animation set against the reference's: every unit a reference unit with the same
// play mode, place, depth, frame count and frame sizes.
void CheckLanguageAnimSet(const fs::path& dir, const std::string& code, const char* file, std::vector<std::string>& problems)
{
    const std::string shown = "Data/" + code + "/" + file;
    QelAnimSet language, reference;
    if (!language.Open((dir / "Data" / code / file).c_str())) {
        problems.push_back(shown + ": not an animation set");
        return;
    }
    reference.Open((dir / "Data" / file).c_str());
    for (unsigned long i = 0; i < language.GetUnitNum(); ++i) {
        // A unit has to be loaded before GetUnit is used on it, here and for the reference below.
        if (!language.LoadUnit(i)) {
            problems.push_back(shown + ": unit " + std::to_string(i) + " cannot be read");
            continue;
        }
        const QelAnimSet::QelAnimUnit& mine = *language.GetUnit(i);
        const std::string key = Shown(mine.GetName());
        // The position differs between the sets: if the reference has units A, B and C and only C
        // carries words, C is unit 0 in the language's set and unit 2 in the reference.
        const long at = reference.FindIndex(mine.GetName());
        if (at < 0 || !reference.LoadUnit(static_cast<unsigned long>(at))) {
            problems.push_back(shown + ": " + key + ": no such animation in Data/" + file);
            continue;
        }
        const QelAnimSet::QelAnimUnit& theirs = *reference.GetUnit(static_cast<unsigned long>(at));
        // The frame counts must agree before the frames are compared, since the loop below uses
        // one index for both units.
        if (mine.GetPlayMode() != theirs.GetPlayMode() || mine.GetBaseX() != theirs.GetBaseX() || mine.GetBaseY() != theirs.GetBaseY() ||
            mine.GetZ() != theirs.GetZ() || mine.GetFrameNum() != theirs.GetFrameNum()) {
            problems.push_back(shown + ": " + key + ": play mode, place, depth or frame count differ from the reference's");
            continue;
        }
        for (unsigned long k = 0; k < mine.GetFrameNum(); ++k) {
            QelPicBlock a, b;
            // A unit's frame names a picture by its number within its own set. The two numbers may
            // differ for the same frame, so each is resolved through the set it came from.
            if (!language.ReadPicture(static_cast<unsigned long>(mine.GetFramePic(k)), a) ||
                !reference.ReadPicture(static_cast<unsigned long>(theirs.GetFramePic(k)), b)) {
                problems.push_back(shown + ": " + key + ": frame " + std::to_string(k) + " cannot be read");
                // One message per unit: after the first bad frame the rest of the unit is passed
                // over and the next unit is checked.
                break;
            }
            if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || mine.GetFrameX(k) != theirs.GetFrameX(k) ||
                mine.GetFrameY(k) != theirs.GetFrameY(k)) {
                problems.push_back(shown + ": " + key + ": frame " + std::to_string(k) + " differs in size or place from the reference's");
                break;
            }
        }
    }
}

// Every language folder of DIR/Data, each file checked against the reference set.
std::vector<std::string> CheckLanguageSets(const fs::path& dir)
{
    // Each folder directly under Data is taken for a language. A file it lacks is no problem,
    // since a language has only the files in which its words differ; the sorting keeps the report
    // in the same order from run to run.
    std::vector<std::string> problems;
    std::vector<std::string> codes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "Data", ec))
        if (entry.is_directory()) codes.push_back(entry.path().filename().string());
    std::sort(codes.begin(), codes.end());
    for (const std::string& code : codes) {
        for (const char* file : kPackageFiles)
            if (fs::exists(dir / "Data" / code / file)) CheckLanguagePackage(dir, code, file, problems);
        for (const char* file : kAnimSetFiles)
            if (fs::exists(dir / "Data" / code / file)) CheckLanguageAnimSet(dir, code, file, problems);
    }
    return problems;
}

}  // namespace

// Verifies a game directory, any maker's: every package and animation set with every key the
// game asks for and every picture in them, the music tracks and the clips. Lists each fault.
int CheckDirectory(const std::string& dir)
{
    // The keys to look for come from the inventory that also drives the painting, turned into Big5
    // as in the files. The problems go to standard output and their count to standard error, and
    // the result serves as the program's exit status.
    std::vector<DataKey> keys;
    for (const gamedata::InventoryItem& it : gamedata::Inventory())
        keys.push_back({it.anim, it.index, qel::platform::Utf8ToBig5(it.key)});
    std::vector<std::string> problems;
    for (const DataProblem& p : CheckGameData(dir, keys, true)) problems.push_back(p.text);
    for (const std::string& p : CheckLanguageSets(dir)) problems.push_back(p);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("gamedata: %s: every package, key, picture, track and clip is in order, and every language set\n", dir.c_str());
        return 0;
    }
    std::fprintf(stderr, "gamedata: %s: %zu fault(s)\n", dir.c_str(), problems.size());
    return 1;
}

// Handles the modes that write no game data first, then brings catalogues and map up to date, and
// returns early if the stamp matches. Otherwise it removes the stamp, runs the reference's jobs,
// then the languages', deletes stale files and stamps the directory last. The status is 0 for
// success, 1 for a failure or fault and 2 for wrong arguments.
int main(int argc, char** argv)
{
    std::string dirArg, sheets, icons, locale, map;
    bool force = false, check = false, offeredOnly = false;
    const char* usage = "usage: gamedata DIR [--force] [--sheets SHEETDIR] [--locale MODIR] [--offered-only]\n"
                        "       gamedata --check DIR\n"
                        "       gamedata --icons DIR\n"
                        "       gamedata --map FILE|-\n"
                        "Run gamedata --help for what each does.\n";
    const char* help =
        "gamedata: writes and checks the game's default data: pictures, animations, sounds, music, clips.\n\n"
        "  gamedata DIR\n"
        "      Writes the default data into DIR (Data/, Music/, the clips, Locale/, modding-map.md); does\n"
        "      nothing when DIR's stamp says it is up to date. Save files in DIR are left alone.\n"
        "  --force\n      Writes everything again, up to date or not.\n"
        "  --sheets SHEETDIR\n      Also writes labelled contact sheets and whole-screen previews as PNG files.\n"
        "  --locale MODIR\n      Takes the compiled catalogues (CODE.mo) from MODIR instead of the build's.\n"
        "  --offered-only\n      Draws picture sets only for the languages offered to players.\n"
        "  gamedata --check DIR\n"
        "      Checks every package, key, picture, sound, track and clip of DIR; status 1 on a fault.\n"
        "  gamedata --icons DIR\n      Writes the program's icon as DIR/hicolor/NxN/apps/*.png.\n"
        "  gamedata --map FILE|-\n"
        "      Writes the map of keys to screens, sounds and tracks to scenes (Markdown) into FILE or stdout.\n"
        "  gamedata --help\n      Prints this page.\n";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--force") force = true;
        else if (a == "--check") check = true;
        else if (a == "--offered-only") offeredOnly = true;
        else if (a == "--icons" && i + 1 < argc) icons = argv[++i];
        else if (a == "--map" && i + 1 < argc) map = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::fputs(help, stdout);
            return 0;
        }
        else if (a == "--sheets" && i + 1 < argc) sheets = argv[++i];
        else if (a == "--locale" && i + 1 < argc) locale = argv[++i];
        else if (!a.empty() && a[0] != '-' && dirArg.empty()) dirArg = a;
        else {
            // Reached by an unknown option, an empty argument, a second DIR, or an option whose
            // value is missing: in "gamedata D --sheets" nothing follows --sheets, so its branch
            // does not apply.
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (!map.empty() && dirArg.empty()) {
        std::string error;
        // The comparison gives the exit status directly: false, 0, when the text was written and
        // true, 1, when fputs reported an error.
        if (map == "-") return std::fputs(ModdingMap().c_str(), stdout) < 0;
        if (!qel::util::WriteFileAtomically(map, ModdingMap(), &error)) {
            std::fprintf(stderr, "gamedata: map: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (!icons.empty() && dirArg.empty()) {
        std::string error;
        if (!WriteIcons(icons, user_dirs::kProgramName, error)) {
            std::fprintf(stderr, "gamedata: icons: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (dirArg.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    fs::path dir(dirArg);
    // Returns before the catalogues are copied, so a check leaves the directory as it was.
    if (check) return CheckDirectory(dirArg);
    // The catalogues are copied even into up-to-date data; a changed one redraws the pictures.
    int catalogues = 0;
    std::string catalogueError;
    // Has to come before LoadLanguages, which reads the copies in DIR/Locale and not the source
    // folder. The error text may also be set when the call succeeds; it is then printed as a
    // warning and the run goes on.
    if (!CopyCatalogues(locale.empty() ? BuiltCatalogues() : fs::path(locale), dir, catalogues, catalogueError)) {
        std::fprintf(stderr, "gamedata: %s\n", catalogueError.c_str());
        return 1;
    }
    if (!catalogueError.empty()) std::fprintf(stderr, "gamedata: warning: %s\n", catalogueError.c_str());
    if (catalogues > 0) std::printf("gamedata: %d catalogue(s) copied into %s\n", catalogues, (dir / "Locale").c_str());
    // The modder's map follows the tables of this build, up to date or not.
    {
        // The map is compared with the file first and written only if they differ, so an unchanged
        // one keeps its time. A missing file reads as empty and therefore gets written.
        const std::string mapText = ModdingMap();
        std::ifstream in(dir / kModdingMapName, std::ios::binary);
        const std::string had((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        std::error_code made;
        // DIR may not exist yet on a first run, and the map goes straight into it.
        fs::create_directories(dir, made);
        if (had != mapText && !qel::util::WriteFileAtomically((dir / kModdingMapName).string(), mapText, &error)) {
            std::fprintf(stderr, "gamedata: %s\n", error.c_str());
            return 1;
        }
    }
    // The stamp is computed from the languages that really loaded. One with a damaged catalogue is
    // absent from it, so a repaired catalogue changes the stamp and gets its pictures drawn.
    const std::vector<Wording> languages = LoadLanguages(dir, offeredOnly);
    const std::string stamp = ToolStamp(dir, languages);
    // Asking for sheets forces the full run, because the contact sheets are filled while the
    // packages are painted.
    if (!force && sheets.empty() && UpToDate(dir, stamp)) {
        std::printf("gamedata: %s is up to date\n", dir.c_str());
        return 0;
    }
    std::error_code ec;
    fs::create_directories(dir / "Data", ec);
    fs::create_directories(dir / "Music", ec);
    if (!sheets.empty()) fs::create_directories(sheets, ec);
    // The old stamp goes before the first data file is replaced. If the run fails or is
    // interrupted, the directory has no stamp and the next run starts over, instead of trusting a
    // mixture of old and new files.
    fs::remove(dir / "Data" / kStampName, ec);

    const Wording reference;
    // Sized once for the whole inventory before any thread starts, so the reference's jobs can
    // fill separate elements at the same time without the vector moving.
    std::vector<PaintNotes> referenceNotes(Inventory().size());
    // Guards languageFiles, misfits and counts, which jobs on several threads add to.
    std::mutex resultLock;
    std::vector<std::string> languageFiles, misfits;
    struct Count { int pictures = 0, animations = 0, frames = 0, clips = 0; };
    // One element per language, at the same index as in `languages`; the job makers take that
    // index as their `language` argument.
    std::vector<Count> counts(languages.size());
    // Makes the job for one file in one language. The closure copies the SetJob, but the pointers
    // inside it still lead to main's Wording objects and notes, so these must outlive the runs.
    auto setJob = [&](int index, bool anim, const Wording& words, size_t language) {
        const char* file = anim ? kAnimSetFiles[index] : kPackageFiles[index];
        SetJob job{index, anim, &words, dir / "Data" / file, "", &referenceNotes};
        // The reference is written to Data/FILE, another language to a folder of its own below it,
        // such as Data/fr/FILE.
        if (!words.IsReference()) job.target = dir / "Data" / words.Code() / file;
        // The language code is put before the sheet's name so that several languages can share
        // SHEETDIR; the reference's sheets have no prefix.
        if (!sheets.empty()) job.sheetBase = sheets + "/" + (words.IsReference() ? "" : words.Code() + "_") + fs::path(file).stem().string();
        return [=, &resultLock, &languageFiles, &misfits, &counts](std::string& e) {
            SetResult result;
            if (!WriteSet(job, result, e)) return false;
            // The reference ends here, without using `language`. Its jobs are made with index 0
            // even when there are no languages, and `counts` is then empty.
            if (words.IsReference()) return true;
            // Locked only after the painting and writing, so the long part of the jobs runs in
            // parallel.
            std::lock_guard<std::mutex> g(resultLock);
            misfits.insert(misfits.end(), result.misfits.begin(), result.misfits.end());
            // No file was written in this case. Leaving it off the list lets
            // RemoveStaleLanguageFiles delete one from an earlier run, and keeps the stamp from
            // naming a file that does not exist.
            if (result.entries == 0) return true;
            // Stored relative to DIR, as the stamp and RemoveStaleLanguageFiles need it.
            languageFiles.push_back(fs::relative(job.target, dir).string());
            (anim ? counts[language].animations : counts[language].pictures) += result.entries;
            if (anim) counts[language].frames += result.frames;
            return true;
        };
    };
    // Makes the job for one clip in one language. The reference's clips lie directly in DIR,
    // another language's in DIR/CODE.
    auto clipJob = [&](bool staff, const Wording& words, size_t language) {
        const char* file = staff ? "STAFF.AVI" : "LOGO.AVI";
        const fs::path target = words.IsReference() ? dir / file : dir / words.Code() / file;
        return [=, &resultLock, &languageFiles, &counts](std::string& e) {
            // Set inside the closure because the painting language belongs to a thread: set while
            // the job was being made, it would hold for the main thread and not for the worker
            // that draws the clip. No notes are taken.
            PaintingLanguage painting(words, nullptr);
            std::error_code made;
            fs::create_directories(target.parent_path(), made);
            if (!WriteMedia([staff](const std::string& p, std::string& err) { return WriteClip(staff, p, err); }, target, e))
                return false;
            if (words.IsReference()) return true;
            std::lock_guard<std::mutex> g(resultLock);
            languageFiles.push_back(fs::relative(target, dir).string());
            ++counts[language].clips;
            return true;
        };
    };

    // The longest jobs first, so the cores finish together. The reference's pictures go before
    // the languages', which draw the entries the reference found words in.
    std::vector<std::pair<std::string, std::function<bool(std::string&)>>> jobs, languageJobs;
    for (int t = kFirstTrack; t <= kLastTrack; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "track%02d.ogg", t);
        // Captured by value, which copies the whole name buffer and the track number. Both belong
        // to one turn of the loop and are gone when the job runs.
        jobs.push_back({name, [=](std::string& e) {
                            return WriteMedia([t](const std::string& p, std::string& err) { return WriteTrack(t, p, err); },
                                              dir / "Music" / name, e);
                        }});
    }
    for (int staff = 0; staff < 2; ++staff) {
        jobs.push_back({staff ? "STAFF.AVI" : "LOGO.AVI", clipJob(staff, reference, 0)});
        for (size_t l = 0; l < languages.size(); ++l) {
            // The words of a clip are known beforehand, so a language gets a clip job only if one
            // of them differs. This does not need the reference's notes, which is why these jobs
            // can stand in the first list.
            const std::vector<content::Text> words = ClipWords(staff);
            if (std::any_of(words.begin(), words.end(), [&](const content::Text& t) { return languages[l].Differs(t); }))
                jobs.push_back({languages[l].Code() + (staff ? "/STAFF.AVI" : "/LOGO.AVI"), clipJob(staff, languages[l], l)});
        }
    }
    jobs.push_back({kSoundPackageFile, [=](std::string& e) {
                        return WriteSoundPackage((dir / "Data" / kSoundPackageFile).string(), e);
                    }});
    // Every language gets a job for every package and set, as the texts in them are not known
    // until the reference has been painted. A job that then finds nothing to draw ends without a
    // file.
    for (int anim = 0; anim < 2; ++anim)
        for (int i = 0; i < (anim ? kAnimationSets : kPicturePackages); ++i) {
            const char* file = anim ? kAnimSetFiles[i] : kPackageFiles[i];
            jobs.push_back({file, setJob(i, anim, reference, 0)});
            for (size_t l = 0; l < languages.size(); ++l)
                languageJobs.push_back({languages[l].Code() + "/" + file, setJob(i, anim, languages[l], l)});
        }

    if (!sheets.empty()) {
        // The main thread has no painting language at this point, so these screens come out in the
        // reference; the loop below sets one for each language in turn.
        WritePreviews(sheets, "");
        for (const Wording& words : languages) {
            PaintingLanguage painting(words, nullptr);
            WritePreviews(sheets, words.Code() + "_");
        }
    }
    auto start = std::chrono::steady_clock::now();
    std::atomic<bool> failed{false};
    std::mutex printLock;
    // Runs a list of jobs on a few threads and returns when all are done. A failed job does not
    // stop the others, so one run reports every failure; `failed` tells the caller afterwards.
    auto run = [&](const std::vector<std::pair<std::string, std::function<bool(std::string&)>>>& list) {
        std::atomic<size_t> next{0};
        auto worker = [&] {
            // The atomic increment hands each index to a single worker, in list order. A worker
            // ends when it draws an index past the end, so the counter may finish above the list's
            // size.
            for (size_t j; (j = next++) < list.size();) {
                std::string error;
                if (!list[j].second(error)) {
                    std::lock_guard<std::mutex> g(printLock);
                    std::fprintf(stderr, "gamedata: %s: %s\n", list[j].first.c_str(), error.c_str());
                    failed = true;
                }
            }
        };
        // Between one and four threads. hardware_concurrency may return 0 when the number is
        // unknown; the outer max then still gives one worker, while 16 cores give four.
        unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
        // The threads refer to the counter, the worker and the list of this call, so they must
        // finish before it returns.
        for (auto& t : threads) t.join();
    };
    // The two lists must not be merged. Joining the first makes the reference's notes complete
    // before a language's job reads them in Included, and those jobs are pointless if the
    // reference failed.
    run(jobs);
    if (!failed) run(languageJobs);
    if (failed) return 1;
    // Reached only when both lists succeeded, so the list of written files is complete.
    RemoveStaleLanguageFiles(dir, languageFiles);
    if (!misfits.empty()) {
        // The threads finish in no fixed order; sorting gives the same report for the same data.
        std::sort(misfits.begin(), misfits.end());
        for (const std::string& m : misfits) std::fprintf(stderr, "gamedata: does not fit: %s\n", m.c_str());
        std::fprintf(stderr, "gamedata: %zu word(s) do not fit their pictures; the data is written but not stamped\n", misfits.size());
        // Without a stamp the next run draws everything again and repeats these messages, until
        // the wording fits. The files already written stay in place.
        return 1;
    }

    // Sorted for the same reason, so that equal data gives an equal stamp file.
    std::sort(languageFiles.begin(), languageFiles.end());
    std::string written = stamp;
    // Appends lines such as "file Data/fr/FILE" after the computed stamp, the layout UpToDate
    // takes apart again.
    for (const std::string& f : languageFiles) written += kStampFileLine + f + "\n";
    std::string stampError;
    // The data itself is complete by now, so a stamp that cannot be written is reported but does
    // not change the exit status. The next run finds none and does the work again.
    if (!qel::util::WriteFileAtomically((dir / "Data" / kStampName).string(), written, &stampError))
        std::fprintf(stderr, "gamedata: %s\n", stampError.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (size_t l = 0; l < languages.size(); ++l)
        std::printf("gamedata: %s: %d worded pictures, %d worded animations (%d frames), %d clips\n", languages[l].Code().c_str(),
                    counts[l].pictures, counts[l].animations, counts[l].frames, counts[l].clips);
    // Counts the reference's fixed files and the languages' files. Catalogues, the map, sheets and
    // the stamp are not included, and the time leaves out the previews, which were drawn before
    // the clock started.
    std::printf("gamedata: wrote %zu files into %s in %.1f s\n", OutputFiles().size() + languageFiles.size(), dir.c_str(), seconds);
    return 0;
}
