// Damaged .QAS files: counts, offsets, frame tables and pictures that do not fit the file are
// refused without touching memory they describe.
#include <functional>

#include "AnimTestSupport.h"
#include "qel/anim/QelAnimSetWriter.h"

namespace {

// Both differ from 0, the value ShownColour gives when there is no picture to read.
constexpr uint16_t Red = 0x7C00, Blue = 0x001F;

// Picture 0 red, picture 1 blue; unit "a" shows both, unit "b" shows picture 1.
Bytes GoodSet(const std::string& path, long mode) {
    // The order of the calls fixes the numbers used by Layout: unit "a" is index 0 and "b" is
    // index 1, and the pictures are 0 and 1 as added.
    QelAnimSetWriter writer(mode);
    writer.AddPicture(Solid16(2, 2, Red));
    writer.AddPicture(Solid16(2, 2, Blue));
    using F = std::vector<QelAnimSetWriter::Frame>;
    writer.AddUnit("a", QelAnimSet::PlayLoop, 0, 0, 10, F{{0, 0, 0}, {1, 1, 1}});
    writer.AddUnit("b", QelAnimSet::PlayOnce, 0, 0, 10, F{{1, 0, 0}});
    writer.Write(path.c_str());
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where the fields of a set file lie, read from the file itself.
struct Layout {
    // A reference, so the offsets follow the bytes as they are now: patching the picture count
    // also moves where UnitCountAt looks.
    const Bytes& b;
    uint32_t Pictures() const { return Get32(b, 28); }
    size_t PicOffsetAt(uint32_t i) const { return 32 + 4 * i; }
    // With the two pictures of GoodSet the unit count lies at 32 + 8 = 40, the unit offsets at 44
    // and 48, and the tables end at 52.
    size_t UnitCountAt() const { return 32 + 4 * Pictures(); }
    size_t UnitOffsetAt(uint32_t i) const { return UnitCountAt() + 4 + 4 * i; }
    uint32_t Unit(uint32_t i) const { return Get32(b, UnitOffsetAt(i)); }
    // Skips the 31-byte name and four 4-byte fields (mode, base x, base y, depth), 47 bytes in
    // all.
    size_t FrameCountAt(uint32_t i) const { return Unit(i) + 31 + 16; }
    size_t FramePicAt(uint32_t i, uint32_t k) const { return FrameCountAt(i) + 4 + 4 * k; }
};

// How far a damaged file gets: Open itself fails; the file opens but unit "a" cannot be created;
// or "a" is created and its picture 0 is left without pixels.
enum class Outcome { OpenFails, UnitARefused, PictureEmpty };

struct Case {
    const char* what;
    long mode;
    // Changes a fresh copy of the good file's bytes in place, by cutting or patching them.
    std::function<void(Bytes&)> damage;
    Outcome outcome;
};

}  // namespace

TEST_F(AnimTest, DamagedFilesAreRefusedWithoutHarm) {
    // Several values are picked to break 32-bit arithmetic or sign handling. 0x40000000 offsets of
    // 4 bytes come to 2^32, which wraps to 0, and 0x15555556 frames of 12 bytes come to 2^32 + 8,
    // which wraps to 8. 0xFFFFFFFF reads as -1 when signed. The same frame count damage fails Open
    // under OpenAll, which reads the units at once, but under OpenOnDemand it shows only when the
    // unit is created.
    const Case cases[] = {
        {"header cut short", QelAnimSet::OpenOnDemand, [](Bytes& b) { b.resize(20); }, Outcome::OpenFails},
        {"picture count beyond the file", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, 28, 0x40000000); }, Outcome::OpenFails},
        {"unit count beyond the file", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Layout{b}.UnitCountAt(), 0xFFFFFFFF); }, Outcome::OpenFails},
        {"more units than the file has room for", QelAnimSet::OpenOnDemand,
         [](Bytes& b) {
             const size_t at = Layout{b}.UnitCountAt();
             // The largest count whose offset table alone would still fit: a 200-byte file with
             // the count at 40 gets (200 - 40 - 4) / 4 = 39. The table then takes the space of the
             // units themselves, so a check of the table's size is not enough.
             Patch32(b, at, uint32_t((b.size() - at - 4) / 4));
         },
         Outcome::OpenFails},
        {"unit table cut short", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { b.resize(Layout{b}.UnitOffsetAt(1)); }, Outcome::OpenFails},
        {"units cut short, all read at once", QelAnimSet::OpenAll,
         [](Bytes& b) { b.resize(Layout{b}.FrameCountAt(1)); }, Outcome::OpenFails},
        {"frame count beyond the file, all read at once", QelAnimSet::OpenAll,
         [](Bytes& b) { Patch32(b, Layout{b}.FrameCountAt(0), 0x15555556); }, Outcome::OpenFails},
        {"frame count beyond the file, on demand", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Layout{b}.FrameCountAt(0), 0xFFFFFFFF); }, Outcome::UnitARefused},
        {"unit offset beyond the file, on demand", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Layout{b}.UnitOffsetAt(0), 0xFFFFFFF0); }, Outcome::UnitARefused},
        {"unit offset beyond the file, all read at once", QelAnimSet::OpenAll,
         [](Bytes& b) { Patch32(b, Layout{b}.UnitOffsetAt(0), uint32_t(b.size())); }, Outcome::UnitARefused},
        {"frame names a missing picture, on demand", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Layout{b}.FramePicAt(0, 1), 2); }, Outcome::UnitARefused},
        {"frame names a missing picture, all read at once", QelAnimSet::OpenAll,
         [](Bytes& b) { Patch32(b, Layout{b}.FramePicAt(0, 1), 2); }, Outcome::UnitARefused},
        {"frame names a negative picture", QelAnimSet::OpenAll,
         [](Bytes& b) { Patch32(b, Layout{b}.FramePicAt(0, 0), 0xFFFFFFFF); }, Outcome::UnitARefused},
        {"picture offset beyond the file", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Layout{b}.PicOffsetAt(0), 0xFFFFFFFF); }, Outcome::PictureEmpty},
        {"picture of absurd size", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Get32(b, Layout{b}.PicOffsetAt(0)) + 4, 0x7FFFFFFF); }, Outcome::PictureEmpty},
        {"picture of negative size", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Get32(b, Layout{b}.PicOffsetAt(0)) + 8, 0x80000000); }, Outcome::PictureEmpty},
        {"picture of unknown colour type", QelAnimSet::OpenOnDemand,
         [](Bytes& b) { Patch32(b, Get32(b, Layout{b}.PicOffsetAt(0)), 9); }, Outcome::PictureEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the mode differs and the damage must not add up.
        Bytes bytes = GoodSet(Path("good.QAS"), c.mode);
        c.damage(bytes);
        const std::string path = WriteFile("bad.QAS", bytes);

        const bool opened = set.Open(path.c_str());
        ASSERT_EQ(opened, c.outcome != Outcome::OpenFails);
        if (!opened) {
            EXPECT_EQ(set.GetUnitNum(), 0u) << "a refused file leaves the set empty";
            EXPECT_EQ(set.GetPicNum(), 0u);
            continue;
        }
        QelGuider a = set.CreateAnim("a");
        if (c.outcome == Outcome::UnitARefused) {
            EXPECT_FALSE(a.IsValid());
            // The zero counts also rely on the Close at the end of earlier rounds, which has to
            // give back their sprites and pictures.
            EXPECT_EQ(osb.GetSpriteNum(), 0u);
            EXPECT_EQ(osb.GetPicNum(), 0u) << "a refused unit loads no picture";
        } else {
            ASSERT_TRUE(a.IsValid());
            // Activating shows frame 0, which uses the damaged picture 0; the single TimerClick
            // below moves on to frame 1 and the intact picture 1.
            set.ActiveAnim(a);
            EXPECT_EQ(SpriteOf(a)->GetWidth(), 0) << "the damaged picture stays 0 x 0";
            set.TimerClick(true);
            EXPECT_EQ(ShownColour(a), Blue) << "the sound picture still shows";
        }
        // The other unit is untouched by the damage.
        QelGuider b = set.CreateAnim("b");
        ASSERT_TRUE(b.IsValid());
        set.ActiveAnim(b);
        EXPECT_EQ(ShownColour(b), Blue);
        // Frees the shared buffer and the file for the next case.
        set.Close();
    }
}

TEST_F(AnimTest, FileChangedAfterOpeningIsCheckedAgainOnCreation) {
    Bytes bytes = GoodSet(Path("set.QAS"), QelAnimSet::OpenOnDemand);
    ASSERT_TRUE(set.Open(Path("set.QAS").c_str()));
    // Cut the file inside unit "b"'s frame table.
    bytes.resize(Layout{bytes}.FramePicAt(1, 0) + 2);
    // Replaces the file under the open set. Two bytes of the first picture number of "b" remain,
    // so the frame count is still readable but its table is not.
    WriteFile("set.QAS", bytes);
    EXPECT_FALSE(set.CreateAnim("b").IsValid());
    QelGuider a = set.CreateAnim("a");
    ASSERT_TRUE(a.IsValid()) << "unit a's tables still lie inside the file";
    set.ActiveAnim(a);
    EXPECT_EQ(SpriteOf(a)->GetWidth(), 0) << "its pictures are gone with the end of the file";
}

TEST_F(AnimTest, NameFieldWithoutTerminatorStaysInsideItsField) {
    Bytes file;
    PutHeader(file, QelAnimSet::OpenAll);
    // No pictures, one unit, and its offset: the three words fill bytes 28 to 39, so the unit
    // record starts at 40.
    Put32(file, 0);
    Put32(file, 1);
    Put32(file, 40);
    // All 31 bytes are name characters, and the next field follows directly. The unit has no
    // frames, so its three tables are empty.
    PutUnit(file, {std::string(31, 'x'), 0, 0, 0, 0, {}, {}, {}});
    ASSERT_TRUE(set.Open(WriteFile("name.QAS", file).c_str()));
    EXPECT_EQ(std::string(set.GetUnit(0)->GetName()), std::string(31, 'x'));
    EXPECT_EQ(set.FindIndex(std::string(31, 'x').c_str()), 0);
}
