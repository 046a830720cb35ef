// Checks the default game data written by tools/gamedata (./test.sh writes it into
// $QEL_TEST_GAME_DIR before the tests run) with the framework's own readers.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/shell/SoundEffects.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/audio/QelSndBlock.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/TextCodec.h"
// The inventory is the tool's own table; the test reads the same source.
#include "tools/gamedata/Inventory.cpp"

namespace fs = std::filesystem;
using gamedata::Inventory;
using gamedata::InventoryItem;

namespace {

using test_support::GameDir;

// Magenta in 5-5-5 colour: the top and bottom five bits are full (0x7C00 and 0x001F) and the
// middle five are zero. Pixels are compared with it after joining two bytes low byte first, so it
// lies in the data as 1F 7C.
constexpr uint16_t kMask555 = 0x7C1F;

// Inventory keys are UTF-8 here while lookups in the packages go by Big5 bytes. A failed
// conversion is not reported from this helper; the key test below is where the converter's ok flag
// is checked.
std::string Big5(const std::string& utf8) { return qel::platform::Utf8ToBig5(utf8); }

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty vector, not an error, so a caller has to test the size before indexing.
std::vector<unsigned char> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Tells which kinds of art must cover their whole rectangle. The picture test lets no
// mask-coloured pixel appear in these; for a kind not listed here it makes no such check.
bool Opaque(gamedata::Art art)
{
    using gamedata::Art;
    return art == Art::SeasonScreen || art == Art::StartScreen || art == Art::SceneBack ||
           art == Art::ShopBackdrop || art == Art::TileBoard || art == Art::ZitherBoard ||
           art == Art::BellBoard || art == Art::DanceBoard || art == Art::Ending ||
           art == Art::Farewell || art == Art::BankUpper || art == Art::BankLower;
}

}  // namespace

TEST(GameDataInventory, KeysFitPackageNamesAndAreUniqueWhereTheyAreLookedUp)
{
    // A key is unique together with its kind and its file number, since a lookup searches one
    // file. The same name may therefore stand once in package 1 and once in animation set 1, but
    // not twice in either.
    std::set<std::pair<std::string, std::pair<bool, int>>> seen;
    for (const InventoryItem& it : Inventory()) {
        bool ok = true;
        std::string big5 = qel::platform::Utf8ToBig5(it.key, &ok);
        EXPECT_TRUE(ok) << it.key << " holds a character Big5 cannot store";
        // The limit counts Big5 bytes, not characters. A Chinese character takes two, so
        // 小遊戲_翻牌_紅中_正翻 comes to 9 × 2 + 3 underscores = 21 bytes and fits.
        EXPECT_LE(big5.size(), 30u) << it.key;
        EXPECT_TRUE(seen.insert({big5, {it.anim, it.index}}).second) << "duplicate key " << it.key;
        EXPECT_GT(it.width, 0) << it.key;
        EXPECT_GT(it.height, 0) << it.key;
        if (it.anim) {
            EXPECT_GE(it.frames, 4) << it.key;
            EXPECT_LE(it.frames, 12) << it.key;
        }
    }
}

TEST(GameDataInventory, SizesFitTheScreenRegionsTheyAreDrawnIn)
{
    // The index is a package number for a picture and a set number for an animation, so the anim
    // flag is part of the match, not only the key and the number.
    struct Expect { const char* key; int index; bool anim; int w, h; };
    const Expect cases[] = {
        {"小遊戲_翻牌_紅中_正翻", 1, true, 80, 100}, {"小遊戲_翻牌_三索_反翻", 1, true, 80, 100},
        {"主畫面_春", 11, false, 640, 480},          {"主畫面", 11, false, 640, 480},
        {"小遊戲_翻牌_底圖", 5, false, 640, 480},    {"晉升_敲鐘_底圖", 6, false, 640, 480},
        {"肖像2100001", 4, false, 151, 161},         {"20～26禮服2", 11, false, 206, 261},
        {"農耕_底圖", 1, false, 431, 261},            {"對話框", 11, false, 299, 159},
        {"開頭_底圖", 10, false, 640, 480},           {"青樓艷妓_5", 0, false, 500, 260},
    };
    for (const Expect& e : cases) {
        // The size checks run only on a match, so without this flag a key that vanished from the
        // inventory would pass without a single check.
        bool found = false;
        for (const InventoryItem& it : Inventory())
            if (it.key == e.key && it.index == e.index && it.anim == e.anim) {
                found = true;
                EXPECT_EQ(it.width, e.w) << e.key;
                EXPECT_EQ(it.height, e.h) << e.key;
                // The far edge must stay on the 640 by 480 screen as well. A dialogue box of 299
                // by 159 can start at x = 341 and y = 321 at the latest.
                EXPECT_LE(it.x + it.width, 640) << e.key;
                EXPECT_LE(it.y + it.height, 480) << e.key;
            }
        EXPECT_TRUE(found) << e.key;
    }
}

TEST(GameData, EveryPackageHoldsItsPicturesAtTheListedSizes)
{
    REQUIRE_GAME_DIR();
    // The packages are opened once, in the order of kPackageFiles, and then picked by the item's
    // index. The numbers in the inventory therefore depend on that order.
    QelPicGroup packages[gamedata::kPicturePackages];
    for (int i = 0; i < gamedata::kPicturePackages; ++i)
        ASSERT_TRUE(packages[i].Open((GameDir() / "Data" / gamedata::kPackageFiles[i]).c_str()))
            << gamedata::kPackageFiles[i];
    size_t checked = 0;
    for (const InventoryItem& it : Inventory()) {
        if (it.anim) continue;
        QelPicBlock pic;
        // This has to be an ASSERT: the lines after it read the size, the mask and the pixels of a
        // picture that would not have been loaded.
        ASSERT_TRUE(packages[it.index].LoadData(&pic, Big5(it.key).c_str()))
            << it.key << " missing from " << gamedata::kPackageFiles[it.index];
        EXPECT_EQ(pic.GetType(), QelPicBlock::Color16) << it.key;
        EXPECT_EQ(pic.GetWidth(), it.width) << it.key;
        EXPECT_EQ(pic.GetHeight(), it.height) << it.key;
        const unsigned char* mask = pic.GetMask();
        EXPECT_EQ(mask[0] | mask[1] << 8, kMask555) << it.key;
        if (Opaque(it.art)) {
            // GetSize counts bytes and a pixel takes two, hence the step of 2. A full picture of
            // 640 by 480 is 614400 bytes, which makes 307200 comparisons.
            size_t holes = 0;
            for (size_t p = 0; p < pic.GetSize(); p += 2)
                holes += (pic.GetDataPtr()[p] | pic.GetDataPtr()[p + 1] << 8) == kMask555;
            EXPECT_EQ(holes, 0u) << it.key << " is a full picture yet shows the mask colour";
        }
        ++checked;
    }
    // Guards against an inventory that is empty or has shrunk, with which the loop would pass
    // after checking little or nothing.
    EXPECT_GT(checked, 300u);
}

TEST(GameData, EveryAnimationSetHoldsItsUnitsWithFramesOfTheListedSizes)
{
    REQUIRE_GAME_DIR();
    QelAnimSet sets[gamedata::kAnimationSets];
    for (int i = 0; i < gamedata::kAnimationSets; ++i)
        ASSERT_TRUE(sets[i].Open((GameDir() / "Data" / gamedata::kAnimSetFiles[i]).c_str(), QelAnimSet::OpenByFile))
            << gamedata::kAnimSetFiles[i];
    for (const InventoryItem& it : Inventory()) {
        if (!it.anim) continue;
        QelAnimSet& set = sets[it.index];
        // A negative result means that the name is not in the set. It has to be ruled out before
        // the number is used to load the unit and to fetch it.
        long u = set.FindIndex(Big5(it.key).c_str());
        ASSERT_GE(u, 0) << it.key << " missing from " << gamedata::kAnimSetFiles[it.index];
        ASSERT_TRUE(set.LoadUnit(u)) << it.key;
        const QelAnimSet::QelAnimUnit* unit = set.GetUnit(u);
        EXPECT_EQ(unit->GetPlayMode(), it.loop ? QelAnimSet::PlayLoop : QelAnimSet::PlayOnce) << it.key;
        EXPECT_EQ(unit->GetBaseX(), it.x) << it.key;
        EXPECT_EQ(unit->GetBaseY(), it.y) << it.key;
        // The play mode and the base position come from the inventory row too, but only a wrong
        // frame count stops the test, before the frames are walked.
        ASSERT_EQ(unit->GetFrameNum(), unsigned(it.frames)) << it.key;
        // Collects the picture numbers the frames refer to, not their pixels. Frames showing
        // pictures 0, 1, 0, 1 give two entries and count as moving; one picture repeated gives a
        // single entry and fails.
        std::set<long> distinct;
        for (unsigned long k = 0; k < unit->GetFrameNum(); ++k) {
            QelPicBlock pic;
            ASSERT_TRUE(set.ReadPicture(unit->GetFramePic(k), pic)) << it.key << " frame " << k;
            EXPECT_EQ(pic.GetWidth(), it.width) << it.key;
            EXPECT_EQ(pic.GetHeight(), it.height) << it.key;
            distinct.insert(unit->GetFramePic(k));
        }
        EXPECT_GE(distinct.size(), 2u) << it.key << " does not move";
    }
}

TEST(GameData, FifteenDistinctStereoVorbisTracksOfFortyToNinetySecondsAt44100)
{
    REQUIRE_GAME_DIR();
    std::set<std::string> distinct;  // the tracks' bytes
    // Tracks 2 to 16 inclusive are the fifteen of the test's name, with file names from
    // track02.ogg to track16.ogg.
    for (int t = 2; t <= 16; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "track%02d.ogg", t);
        std::vector<unsigned char> b = ReadAll(GameDir() / "Music" / name);
        // With more than 200 bytes present, the fixed header offsets read below lie inside the
        // data, and the size minus 4 cannot wrap round.
        ASSERT_GT(b.size(), 200u) << name;
        ASSERT_EQ(std::memcmp(b.data(), "OggS", 4), 0) << name;
        // The first Ogg page header takes 28 bytes when it holds one segment. The Vorbis
        // identification packet follows: its type byte at 28, the word "vorbis" at 29, the version
        // at 35, the channel count at 39 and the sample rate at 40.
        ASSERT_EQ(std::memcmp(b.data() + 29, "vorbis", 6), 0) << name;
        // The rate is stored low byte first. The top byte is widened to unsigned before the shift
        // so that it cannot run into the sign bit of an int.
        uint32_t rate = b[40] | b[41] << 8 | b[42] << 16 | uint32_t(b[43]) << 24;
        EXPECT_EQ(b[39], 2) << name << ": channels";
        EXPECT_EQ(rate, 44100u) << name;
        // Looks for the last Ogg page by stepping back from the end until the capture pattern
        // matches. Starting four bytes before the end keeps the first comparison inside the
        // buffer.
        size_t last = b.size() - 4;
        while (last > 0 && std::memcmp(b.data() + last, "OggS", 4) != 0) --last;
        uint64_t granule = 0;
        // The granule position is eight bytes at offset 6 of the page header, low byte first, so
        // the loop takes them from the highest down. On the last page of a Vorbis stream it gives
        // the length in samples: 1764000 at 44100 per second is 40 seconds.
        for (int k = 7; k >= 0; --k) granule = granule << 8 | b[last + 6 + k];
        double seconds = double(granule) / rate;
        EXPECT_GE(seconds, 40.0) << name;
        EXPECT_LE(seconds, 90.0) << name;
        distinct.emplace(b.begin(), b.end());
    }
    EXPECT_EQ(distinct.size(), 15u);
}

TEST(GameData, TheSoundPackageHoldsEveryEffectShortDistinctAndBelowFullScale)
{
    REQUIRE_GAME_DIR();
    QelSndGroup group;
    ASSERT_TRUE(group.Open((GameDir() / "Data" / kSoundPackageFile).c_str()));
    // Together with the successful load of every listed effect below, the equal count shows that
    // the package holds no extra blocks.
    EXPECT_EQ(group.GetDataBlockNum(), kSoundEffectCount);
    std::set<std::string> distinct;  // the effects' samples
    for (const SoundEffectEntry& entry : kSoundEffects) {
        QelSndBlock block;
        ASSERT_TRUE(group.LoadData(&block, Big5(entry.key).c_str())) << entry.traceName;
        EXPECT_EQ(block.GetChannels(), kSoundChannels) << entry.traceName;
        EXPECT_EQ(block.GetSamplesPerSec(), kSoundRate) << entry.traceName;
        EXPECT_EQ(block.GetBitsPerSample(), kSoundBits) << entry.traceName;
        // A block holds one sample for each channel, so this is the length in time steps, whatever
        // the channel count. The limits below come to a tenth of a second and 1.6 seconds.
        const long frames = block.GetLength() / block.GetBlockAlign();
        EXPECT_GE(frames, kSoundRate / 10) << entry.traceName;      // heard, however short
        EXPECT_LE(frames, kSoundRate * 16 / 10) << entry.traceName; // over before the next tap
        // Samples are joined low byte first, read as signed 16-bit and widened to int before abs,
        // so that the bytes 00 80 (-32768) give 32768 and do not overflow. The peak is taken over
        // the channels together and must lie between 4096 and 24576.
        int peak = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(block.GetData());
        for (long i = 0; i + 1 < block.GetLength(); i += 2)
            peak = std::max(peak, std::abs(int(int16_t(uint16_t(bytes[i] | bytes[i + 1] << 8)))));
        // Loud enough to hear, with room left so that the music under it never clips.
        EXPECT_GE(peak, 32768 / 8) << entry.traceName;
        EXPECT_LE(peak, 32768 * 3 / 4) << entry.traceName;
        // The sound ends in silence, not with a click.
        EXPECT_LT(std::abs(int(int16_t(uint16_t(bytes[block.GetLength() - 2] | bytes[block.GetLength() - 1] << 8)))), 64)
            << entry.traceName;
        distinct.emplace(block.GetData(), size_t(block.GetLength()));
    }
    EXPECT_EQ(distinct.size(), kSoundEffectCount);
}

namespace {

// The language folders gamedata wrote beside the reference set (Data/<code>/), by code.
std::vector<std::string> LanguageSets()
{
    // Any folder under Data counts as a language, named by its folder. The directory is read in no
    // set order, so sorting makes the languages come in the same order on each run.
    std::vector<std::string> codes;
    for (const auto& entry : fs::directory_iterator(GameDir() / "Data"))
        if (entry.is_directory()) codes.push_back(entry.path().filename().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

size_t OpaquePixels(const QelPicBlock& pic)
{
    // Counts the pixels that differ from the mask colour. A black pixel, bytes 00 00, counts as
    // opaque; only the pair 1F 7C does not.
    size_t opaque = 0;
    for (size_t p = 0; p < pic.GetSize(); p += 2) opaque += (pic.GetDataPtr()[p] | pic.GetDataPtr()[p + 1] << 8) != kMask555;
    return opaque;
}

bool SamePixels(const QelPicBlock& a, const QelPicBlock& b)
{
    // The sizes are compared before the bytes so that memcmp cannot read past the smaller picture.
    // Width and height are needed as well: 80 by 100 and 100 by 80 take the same number of bytes.
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetDataPtr(), b.GetDataPtr(), a.GetSize()) == 0;
}

// The pictures the game fades in pixel by pixel (PutImageRandomly): the fade draws twelve random
// numbers for each opaque pixel, so every language must keep each one's opaque pixel count.
struct Faded { const char* file; const char* key; };  // key null: every picture of the file
// The keys are written in UTF-8 and converted when compared. An entry matches only in its own
// file, so the same key in another package is not treated as faded.
constexpr Faded kFaded[] = {
    {"StartPic.QPG", "開頭_睡覺_淡出"}, {"StartPic.QPG", "開頭_底圖_全黑"}, {"StartPic.QPG", "開頭_蟠桃特寫"},
    {"StartPic.QPG", "開頭_底圖"},      {"StartPic.QPG", "開頭_偷吃_淡出"}, {"StartPic.QPG", "開頭_顯靈"},
    {"IO.QPG", nullptr},  // the farewell and ending pages
};

bool IsFaded(const std::string& file, const std::string& key)
{
    // The key passed in is Big5, as the package stores it. The null test must come before the
    // conversion, because a std::string cannot be built from a null pointer.
    return std::any_of(std::begin(kFaded), std::end(kFaded),
                       [&](const Faded& f) { return file == f.file && (!f.key || key == Big5(f.key)); });
}

}  // namespace

TEST(GameDataLanguages, EveryLanguagePictureIsAReferenceKeyAtItsSizeWithItsOwnPixelsAndFadedOnesKeepTheirOpaqueCount)
{
    REQUIRE_GAME_DIR();
    const std::vector<std::string> codes = LanguageSets();
    // The build always makes the pseudo-language, whose every word differs from the reference.
    ASSERT_NE(std::find(codes.begin(), codes.end(), "qps"), codes.end()) << "no Data/qps";
    for (const std::string& code : codes) {
        size_t pictures = 0, faded = 0;
        for (const char* file : gamedata::kPackageFiles) {
            const fs::path own = GameDir() / "Data" / code / file;
            // A language need not have its own copy of each package; one that is absent is passed
            // over and adds nothing to the counts.
            if (!fs::exists(own)) continue;
            QelPicGroup language, reference;
            ASSERT_TRUE(language.Open(own.c_str())) << own;
            ASSERT_TRUE(reference.Open((GameDir() / "Data" / file).c_str())) << file;
            // The walk goes over the language's package, so it proves that nothing in it is
            // foreign to the reference. It does not demand that the language holds each reference
            // picture.
            for (unsigned long i = 0; i < language.GetDataBlockNum(); ++i) {
                const std::string key = language.GetDataName(i);
                const std::string where = code + "/" + file + " " + qel::platform::Big5ToUtf8(key);
                QelPicBlock mine, theirs;
                ASSERT_TRUE(language.LoadData(&mine, long(i))) << where;
                // The language's picture is loaded by number but the reference's by name, since
                // the same key may stand at another position there.
                ASSERT_TRUE(reference.LoadData(&theirs, key.c_str())) << where << ": not a reference key";
                EXPECT_EQ(mine.GetWidth(), theirs.GetWidth()) << where;
                EXPECT_EQ(mine.GetHeight(), theirs.GetHeight()) << where;
                EXPECT_FALSE(SamePixels(mine, theirs)) << where << ": the reference's picture again";
                if (IsFaded(file, key)) {
                    EXPECT_EQ(OpaquePixels(mine), OpaquePixels(theirs)) << where << " is faded: its opaque pixel count decides its draws";
                    ++faded;
                }
                ++pictures;
            }
        }
        // The lower limits apply to the pseudo-language alone. Other languages may bring fewer
        // pictures of their own without failing here.
        if (code == "qps") {
            EXPECT_GT(pictures, 300u) << "qps draws every worded picture";
            EXPECT_GE(faded, 9u) << "the apparition and the eight ending titles are faded and worded";
        }
    }
}

TEST(GameDataLanguages, EveryLanguageAnimationIsAReferenceUnitWithItsPlacesAndFrameSizes)
{
    REQUIRE_GAME_DIR();
    for (const std::string& code : LanguageSets()) {
        size_t units = 0;
        for (const char* file : gamedata::kAnimSetFiles) {
            const fs::path own = GameDir() / "Data" / code / file;
            if (!fs::exists(own)) continue;
            QelAnimSet language, reference;
            ASSERT_TRUE(language.Open(own.c_str(), QelAnimSet::OpenByFile)) << own;
            ASSERT_TRUE(reference.Open((GameDir() / "Data" / file).c_str(), QelAnimSet::OpenByFile)) << file;
            for (unsigned long u = 0; u < language.GetUnitNum(); ++u) {
                ASSERT_TRUE(language.LoadUnit(u)) << own << " unit " << u;
                const QelAnimSet::QelAnimUnit& mine = *language.GetUnit(u);
                const std::string where = code + "/" + file + " " + qel::platform::Big5ToUtf8(mine.GetName());
                // The unit's name is already in the package's encoding, so it goes into the lookup
                // unconverted; only the text for failure messages is turned into UTF-8.
                const long r = reference.FindIndex(mine.GetName());
                ASSERT_GE(r, 0) << where << ": not a reference unit";
                ASSERT_TRUE(reference.LoadUnit(r)) << where;
                const QelAnimSet::QelAnimUnit& theirs = *reference.GetUnit(r);
                EXPECT_EQ(mine.GetPlayMode(), theirs.GetPlayMode()) << where;
                EXPECT_EQ(mine.GetBaseX(), theirs.GetBaseX()) << where;
                EXPECT_EQ(mine.GetBaseY(), theirs.GetBaseY()) << where;
                EXPECT_EQ(mine.GetZ(), theirs.GetZ()) << where;
                // The loop below uses one frame number for both units, so unequal counts must stop
                // the test before it would index past the shorter one.
                ASSERT_EQ(mine.GetFrameNum(), theirs.GetFrameNum()) << where;
                // One changed frame is enough. In an animation of eight frames where the words
                // show in only one, the other seven may equal the reference.
                bool differs = false;
                for (unsigned long k = 0; k < mine.GetFrameNum(); ++k) {
                    QelPicBlock a, b;
                    ASSERT_TRUE(language.ReadPicture(mine.GetFramePic(k), a)) << where << " frame " << k;
                    ASSERT_TRUE(reference.ReadPicture(theirs.GetFramePic(k), b)) << where << " frame " << k;
                    EXPECT_EQ(a.GetWidth(), b.GetWidth()) << where << " frame " << k;
                    EXPECT_EQ(a.GetHeight(), b.GetHeight()) << where << " frame " << k;
                    EXPECT_EQ(mine.GetFrameX(k), theirs.GetFrameX(k)) << where << " frame " << k;
                    EXPECT_EQ(mine.GetFrameY(k), theirs.GetFrameY(k)) << where << " frame " << k;
                    differs = differs || !SamePixels(a, b);
                }
                EXPECT_TRUE(differs) << where << ": the reference's frames again";
                ++units;
            }
        }
        if (code == "qps") EXPECT_GT(units, 20u) << "qps draws every worded animation";
    }
}

TEST(GameDataLanguages, PicturesWithoutWordsStayInTheReferenceSetOnly)
{
    REQUIRE_GAME_DIR();
    struct Entry { const char* file; const char* key; bool anim; };
    // A sample of pictures and animations from several files, not a full list. Each must be absent
    // from the pseudo-language's own files.
    const Entry wordless[] = {{"MainMenu.QPG", "主畫面_春", false},        {"MainMenu.QPG", "10～14胡服", false},
                              {"PicHead1.QPG", "肖像0000000", false},       {"StartPic.QPG", "開頭_底圖", false},
                              {"GameAnim.QAS", "小遊戲_龍舟_河流", true},   {"Anim0001.QAS", "農耕_老人", true},
                              {"StartAnim.QAS", "開頭_睡覺", true}};
    const std::string code = "qps";
    ASSERT_TRUE(fs::is_directory(GameDir() / "Data" / code)) << "no Data/qps";
    for (const Entry& e : wordless) {
        const fs::path own = GameDir() / "Data" / code / e.file;
        // If the language has no such file, the entry cannot be in it, and there is nothing more
        // to check.
        if (!fs::exists(own)) continue;
        if (e.anim) {
            QelAnimSet set;
            ASSERT_TRUE(set.Open(own.c_str(), QelAnimSet::OpenByFile)) << own;
            EXPECT_LT(set.FindIndex(Big5(e.key).c_str()), 0) << e.key << " has no words, yet is in " << own;
        } else {
            QelPicGroup package;
            ASSERT_TRUE(package.Open(own.c_str())) << own;
            EXPECT_LT(package.FindData(Big5(e.key).c_str()), 0) << e.key << " has no words, yet is in " << own;
        }
    }
}

TEST(GameData, ClipsDecodeWithinTheirWaitingTimes)
{
    REQUIRE_GAME_DIR();
    // The limit is in seconds, and the clip must end before it.
    struct Clip { const char* name; double limit; };
    // The pseudo-language's clips and English's show their own words.
    for (const Clip& clip : {Clip{"LOGO.AVI", 17.0}, Clip{"STAFF.AVI", 27.0}, Clip{"qps/LOGO.AVI", 17.0}, Clip{"qps/STAFF.AVI", 27.0},
                             Clip{"en/LOGO.AVI", 17.0}, Clip{"en/STAFF.AVI", 27.0}}) {
        std::string path = (GameDir() / clip.name).string();
        // The pointer starts as null so that avformat_open_input allocates the context itself.
        AVFormatContext* fmt = nullptr;
        ASSERT_EQ(avformat_open_input(&fmt, path.c_str(), nullptr, nullptr), 0) << clip.name;
        ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0) << clip.name;
        int v = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        ASSERT_GE(v, 0) << clip.name;
        AVStream* st = fmt->streams[v];
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        ASSERT_NE(codec, nullptr);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, st->codecpar);
        ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int decoded = 0;
        int64_t lastPts = 0;
        while (av_read_frame(fmt, pkt) >= 0) {
            // Packets of other streams, such as sound, are skipped. One packet may yield no frame
            // or several, so frames are taken until the decoder has none ready.
            if (pkt->stream_index == v && avcodec_send_packet(ctx, pkt) == 0)
                while (avcodec_receive_frame(ctx, frame) == 0) {
                    ++decoded;
                    lastPts = frame->best_effort_timestamp;
                    EXPECT_EQ(frame->width, 640);
                    EXPECT_EQ(frame->height, 480);
                }
            // Each packet that was read holds a reference to its data, so it is released here
            // whether or not it belonged to the video stream.
            av_packet_unref(pkt);
        }
        // A null packet tells the decoder that the input has ended, and it then gives out the
        // frames it was still holding back. Without this the count and the last timestamp could
        // fall short.
        avcodec_send_packet(ctx, nullptr);
        while (avcodec_receive_frame(ctx, frame) == 0) {
            ++decoded;
            lastPts = frame->best_effort_timestamp;
        }
        // Adds one tick of the time base for the time the last frame stays up. With a time base of
        // 1/15 and a last timestamp of 149, this gives 150 / 15 = 10 seconds.
        double seconds = (lastPts + 1) * av_q2d(st->time_base);
        EXPECT_GT(decoded, 50) << clip.name;
        EXPECT_GT(seconds, 5.0) << clip.name;
        EXPECT_LT(seconds, clip.limit) << clip.name;
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&ctx);
        // Closing the input also frees its streams, so st must not be used after this line.
        avformat_close_input(&fmt);
    }
}

TEST(GameData, StampedDirectoryIsLeftAloneAndSavesAreNeverTouched)
{
    REQUIRE_GAME_DIR();
    // The tool and the test programs sit together at the top of the build directory.
    fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "gamedata";
    // Where the tool has not been built the test is skipped rather than failed.
    if (!fs::exists(tool)) GTEST_SKIP() << "no gamedata tool at " << tool;
    fs::path save = GameDir() / "rui12.sav";
    bool hadSave = fs::exists(save);
    // A save is written only if there is none, so one that already exists keeps its contents. The
    // same flag decides at the end whether the file is removed again.
    if (!hadSave) std::ofstream(save, std::ios::binary) << "not a real save";
    auto saveBytes = ReadAll(save);
    // The write time of this one package stands for the whole directory. It has to be taken before
    // the tool runs.
    auto before = fs::last_write_time(GameDir() / "Data" / "IO.QPG");
    // The quotes keep a directory name with spaces together as one argument in the shell.
    std::string command = tool.string() + " '" + GameDir().string() + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fs::last_write_time(GameDir() / "Data" / "IO.QPG"), before) << "an up-to-date directory was rebuilt";
    // A deleted save would be noticed too: it reads as empty, which differs from the bytes kept
    // before the run.
    EXPECT_EQ(ReadAll(save), saveBytes);
    if (!hadSave) fs::remove(save);
}
