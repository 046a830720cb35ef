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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/DataCheck.h"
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
#include "tools/gamedata/Media.h"
#include "tools/gamedata/Paint.h"

namespace fs = std::filesystem;
using namespace gamedata;

namespace {

// Raise when the content changes, so existing game directories are rebuilt.
constexpr const char* kContentVersion = "gamedata content 5";
constexpr const char* kStampName = "gamedata.stamp";
// The transparent colour of every picture: magenta, which no painted figure keeps.
constexpr uint16_t kMask555 = 0x7C1F;

std::string ToolStamp()
{
    std::error_code ec;
    auto when = fs::last_write_time("/proc/self/exe", ec);
    std::ostringstream out;
    out << kContentVersion << "\ntool " << (ec ? 0 : when.time_since_epoch().count()) << "\n";
    return out.str();
}

std::vector<std::string> OutputFiles()
{
    std::vector<std::string> files;
    for (const char* f : kPackageFiles) files.push_back(std::string("Data/") + f);
    for (const char* f : kAnimSetFiles) files.push_back(std::string("Data/") + f);
    files.push_back(std::string("Data/") + kSoundPackageFile);
    for (int t = kFirstTrack; t <= kLastTrack; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "Music/track%02d.ogg", t);
        files.push_back(name);
    }
    files.push_back("LOGO.AVI");
    files.push_back("STAFF.AVI");
    return files;
}

bool UpToDate(const fs::path& dir)
{
    std::ifstream in(dir / "Data" / kStampName);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || text.str() != ToolStamp()) return false;
    for (const std::string& f : OutputFiles())
        if (!fs::is_regular_file(dir / f)) return false;
    return true;
}

// 5-5-5 with a 4 x 4 ordered dither; figure pixels never keep the mask colour.
uint16_t To555(const uint8_t* p, int x, int y)
{
    static constexpr int bayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    int d = bayer[(y & 3) * 4 + (x & 3)] / 2 - 4;
    auto q = [&](int v) { return std::clamp((v + d) >> 3, 0, 31); };
    uint16_t v = uint16_t(q(p[0]) << 10 | q(p[1]) << 5 | q(p[2]));
    return v == kMask555 ? uint16_t(v | (1 << 5)) : v;
}

std::unique_ptr<QelPicBlock> ToPicture(const Canvas& c)
{
    auto pic = std::make_unique<QelPicBlock>(QelPicBlock::Color16, c.Width(), c.Height());
    unsigned char* out = pic->GetDataPtr();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const uint8_t* p = c.Pixel(x, y);
            uint16_t v = p[3] < 128 ? kMask555 : To555(p, x, y);
            size_t at = (size_t(y) * c.Width() + x) * 2;
            out[at] = uint8_t(v & 0xFF);
            out[at + 1] = uint8_t(v >> 8);
        }
    const unsigned char mask[2] = {kMask555 & 0xFF, kMask555 >> 8};
    pic->SetMask(mask);
    return pic;
}

// Contact sheets: every picture or animation of a file, labelled, on pages of 48 cells.
class SheetWriter {
public:
    SheetWriter(std::string base) : base(std::move(base)) {}
    void Add(const std::string& key, const std::vector<const QelPicBlock*>& frames)
    {
        if (cells == 0) page = Canvas(kCols * kCellW, kRows * kCellH, RGB(60, 60, 70));
        int cx = (cells % kCols) * kCellW, cy = (cells / kCols) * kCellH;
        int n = int(frames.size());
        double slotW = double(kCellW - 8) / n;
        for (int i = 0; i < n; ++i) {
            const QelPicBlock& pic = *frames[i];
            double scale = std::min({1.0, slotW / pic.GetWidth(), (kCellH - 26.0) / pic.GetHeight()});
            for (int y = 0; y < int(pic.GetHeight() * scale); ++y)
                for (int x = 0; x < int(pic.GetWidth() * scale); ++x) {
                    const unsigned char* px = pic.GetPixel(long(x / scale), long(y / scale));
                    uint16_t v = uint16_t(px[0] | px[1] << 8);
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
    void Flush()
    {
        if (!cells) return;
        qel::platform::RgbaImage img;
        img.width = page.Width();
        img.height = page.Height();
        img.pixels.resize(size_t(img.width) * img.height * 4);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) std::memcpy(&img.pixels[(size_t(y) * img.width + x) * 4], page.Pixel(x, y), 4);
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
void WritePreviews(const std::string& sheets)
{
    auto find = [](const std::string& key, int index, bool anim) -> const InventoryItem* {
        for (const InventoryItem& it : Inventory())
            if (it.key == key && it.index == index && it.anim == anim) return &it;
        std::fprintf(stderr, "preview: no %s\n", key.c_str());
        return nullptr;
    };
    struct Place { std::string key; int index; bool anim; int x, y; int frame; };
    auto compose = [&](const std::string& name, const std::vector<Place>& places) {
        Canvas screen(640, 480, RGB(0, 0, 0));
        for (const Place& p : places) {
            const InventoryItem* it = find(p.key, p.index, p.anim);
            if (!it) continue;
            std::vector<Canvas> frames = Paint(*it);
            screen.Draw(frames[std::min<size_t>(p.frame, frames.size() - 1)], p.x < 0 ? it->x : p.x, p.y < 0 ? it->y : p.y);
        }
        qel::platform::RgbaImage img;
        img.width = 640;
        img.height = 480;
        img.pixels.resize(640 * 480 * 4);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) std::memcpy(&img.pixels[(size_t(y) * 640 + x) * 4], screen.Pixel(x, y), 4);
        qel::platform::WritePng(sheets + "/preview_" + name + ".png", img);
    };
    std::vector<Place> main = {{"主畫面_春", 11, false, -1, -1, 0}, {"視窗背景_春_14～20&20～26歲", 11, false, -1, -1, 0},
                               {"肖像3000000", 3, false, -1, -1, 0}, {"14～20禮服1", 11, false, -1, -1, 0},
                               {"系統選項", 11, false, -1, -1, 0}, {"大吉", 11, false, -1, -1, 0}, {"開朗", 11, false, -1, -1, 0},
                               {"行程表上半月", 11, false, -1, -1, 0}, {"確定2_UP", 11, false, -1, -1, 0},
                               {"取消2_UP", 11, false, -1, -1, 0}};
    for (const char* b : {"談話_UP", "魔法_UP", "學習_UP", "勞動_DOWN", "特殊_UP", "系統_UP"}) main.push_back({b, 11, false, -1, -1, 0});
    const char* plan[] = {"農耕", "文學", "文學", "騎射", "上香", "進補", "拜訪", "休假"};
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

bool WritePackage(int index, const fs::path& dir, const std::string& sheets, std::string& error)
{
    std::vector<std::unique_ptr<QelPicBlock>> pictures;
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    std::unique_ptr<SheetWriter> sheet;
    if (!sheets.empty()) sheet = std::make_unique<SheetWriter>(sheets + "/" + fs::path(kPackageFiles[index]).stem().string());
    for (const InventoryItem& it : Inventory()) {
        if (it.anim || it.index != index) continue;
        pictures.push_back(ToPicture(Paint(it).front()));
        if (!writer.Add(qel::platform::Utf8ToBig5(it.key).c_str(), *pictures.back())) {
            error = it.key + ": " + writer.GetError();
            return false;
        }
        if (sheet) sheet->Add(it.key, {pictures.back().get()});
    }
    if (sheet) sheet->Flush();
    return qel::util::WriteFileAtomicallyFrom((dir / "Data" / kPackageFiles[index]).string(), writer, &error);
}

bool WriteAnimSet(int index, const fs::path& dir, const std::string& sheets, std::string& error)
{
    QelAnimSetWriter writer;
    std::unique_ptr<SheetWriter> sheet;
    if (!sheets.empty()) sheet = std::make_unique<SheetWriter>(sheets + "/" + fs::path(kAnimSetFiles[index]).stem().string());
    for (const InventoryItem& it : Inventory()) {
        if (!it.anim || it.index != index) continue;
        std::vector<std::unique_ptr<QelPicBlock>> pictures;
        std::vector<QelAnimSetWriter::PictureFrame> frames;
        std::vector<const QelPicBlock*> shown;
        for (const Canvas& c : Paint(it)) {
            pictures.push_back(ToPicture(c));
            frames.push_back({pictures.back().get(), 0, 0});
            shown.push_back(pictures.back().get());
        }
        if (!writer.AddUnit(qel::platform::Utf8ToBig5(it.key).c_str(), it.loop ? QelAnimSet::PlayLoop : QelAnimSet::PlayOnce,
                            it.x, it.y, it.z, frames)) {
            error = it.key + ": " + writer.GetError();
            return false;
        }
        if (sheet) sheet->Add(it.key, shown);
    }
    if (sheet) sheet->Flush();
    return qel::util::WriteFileAtomicallyFrom((dir / "Data" / kAnimSetFiles[index]).string(), writer, &error);
}

bool WriteMedia(const std::function<bool(const std::string&, std::string&)>& write, const fs::path& target,
                std::string& error)
{
    return qel::util::WriteFileAtomicallyThrough(
        target.string(), [&](const std::string& temporary, std::string* why) { return write(temporary, *why); }, &error);
}

}  // namespace

// Verifies a game directory, any maker's: every package and animation set with every key the
// game asks for and every picture in them, the music tracks and the clips. Lists each fault.
int CheckDirectory(const std::string& dir)
{
    std::vector<DataKey> keys;
    for (const gamedata::InventoryItem& it : gamedata::Inventory())
        keys.push_back({it.anim, it.index, qel::platform::Utf8ToBig5(it.key)});
    const std::vector<DataProblem> problems = CheckGameData(dir, keys, true);
    for (const DataProblem& p : problems) std::printf("%s\n", p.text.c_str());
    if (problems.empty()) {
        std::printf("gamedata: %s: every package, key, picture, track and clip is in order\n", dir.c_str());
        return 0;
    }
    std::fprintf(stderr, "gamedata: %s: %zu fault(s)\n", dir.c_str(), problems.size());
    return 1;
}

int main(int argc, char** argv)
{
    std::string dirArg, sheets, icons, locale;
    bool force = false, check = false;
    const char* usage = "usage: gamedata DIR [--force] [--sheets SHEETDIR] [--locale MODIR]\n       gamedata --check DIR\n"
                        "       gamedata --icons DIR   (the program's icon as DIR/hicolor/NxN/apps/*.png)\n";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--force") force = true;
        else if (a == "--check") check = true;
        else if (a == "--icons" && i + 1 < argc) icons = argv[++i];
        else if (a == "--sheets" && i + 1 < argc) sheets = argv[++i];
        else if (a == "--locale" && i + 1 < argc) locale = argv[++i];
        else if (!a.empty() && a[0] != '-' && dirArg.empty()) dirArg = a;
        else {
            std::fputs(usage, stderr);
            return 2;
        }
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
    if (check) return CheckDirectory(dirArg);
    // The catalogues are copied even into up-to-date data: a changed text needs no new pictures.
    int catalogues = 0;
    std::string catalogueError;
    if (!CopyCatalogues(locale.empty() ? BuiltCatalogues() : fs::path(locale), dir, catalogues, catalogueError)) {
        std::fprintf(stderr, "gamedata: %s\n", catalogueError.c_str());
        return 1;
    }
    if (!catalogueError.empty()) std::fprintf(stderr, "gamedata: warning: %s\n", catalogueError.c_str());
    if (catalogues > 0) std::printf("gamedata: %d catalogue(s) copied into %s\n", catalogues, (dir / "Locale").c_str());
    if (!force && sheets.empty() && UpToDate(dir)) {
        std::printf("gamedata: %s is up to date\n", dir.c_str());
        return 0;
    }
    std::error_code ec;
    fs::create_directories(dir / "Data", ec);
    fs::create_directories(dir / "Music", ec);
    if (!sheets.empty()) fs::create_directories(sheets, ec);
    fs::remove(dir / "Data" / kStampName, ec);

    // The longest jobs first, so the two cores finish together.
    std::vector<std::pair<std::string, std::function<bool(std::string&)>>> jobs;
    for (int t = kFirstTrack; t <= kLastTrack; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "track%02d.ogg", t);
        jobs.push_back({name, [=](std::string& e) {
                            return WriteMedia([t](const std::string& p, std::string& err) { return WriteTrack(t, p, err); },
                                              dir / "Music" / name, e);
                        }});
    }
    for (int staff = 0; staff < 2; ++staff)
        jobs.push_back({staff ? "STAFF.AVI" : "LOGO.AVI", [=](std::string& e) {
                            return WriteMedia([staff](const std::string& p, std::string& err) { return WriteClip(staff, p, err); },
                                              dir / (staff ? "STAFF.AVI" : "LOGO.AVI"), e);
                        }});
    jobs.push_back({kSoundPackageFile, [=](std::string& e) {
                        return WriteSoundPackage((dir / "Data" / kSoundPackageFile).string(), e);
                    }});
    for (int i = 0; i < kPicturePackages; ++i)
        jobs.push_back({kPackageFiles[i], [=](std::string& e) { return WritePackage(i, dir, sheets, e); }});
    for (int i = 0; i < kAnimationSets; ++i)
        jobs.push_back({kAnimSetFiles[i], [=](std::string& e) { return WriteAnimSet(i, dir, sheets, e); }});

    if (!sheets.empty()) WritePreviews(sheets);
    auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printLock;
    auto worker = [&] {
        for (size_t j; (j = next++) < jobs.size();) {
            std::string error;
            if (!jobs[j].second(error)) {
                std::lock_guard<std::mutex> g(printLock);
                std::fprintf(stderr, "gamedata: %s: %s\n", jobs[j].first.c_str(), error.c_str());
                failed = true;
            }
        }
    };
    unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (failed) return 1;

    std::string stampError;
    if (!qel::util::WriteFileAtomically((dir / "Data" / kStampName).string(), ToolStamp(), &stampError))
        std::fprintf(stderr, "gamedata: %s\n", stampError.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("gamedata: wrote %zu files into %s in %.1f s\n", jobs.size(), dir.c_str(), seconds);
    return 0;
}
