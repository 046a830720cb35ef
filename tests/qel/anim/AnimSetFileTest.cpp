// The .QAS layout as the writer produces it and the reader takes it, and the open modes.
#include "AnimTestSupport.h"
#include "qel/anim/QelAnimSetWriter.h"

namespace {

// Two pictures, two units; the second unit's name is Big5.
const char* const Big5Name = "\xb0\xca\xb5\x65";  // two Big5 characters

// Frames name pictures by the index AddPicture returned, so the pictures must come first and get 0
// and 1. A failing ASSERT leaves only this helper, not the test that called it.
void AddSample(QelAnimSetWriter& writer) {
    ASSERT_EQ(writer.AddPicture(Solid16(1, 1, 0x0011)), 0);
    ASSERT_EQ(writer.AddPicture(Solid16(2, 1, 0x0022)), 1);
    ASSERT_TRUE(writer.AddUnit("A", QelAnimSet::PlayLoop, 3, 4, 10, {{0, 1, -2}, {1, 5, 6}})) << writer.GetError();
    ASSERT_TRUE(writer.AddUnit(Big5Name, QelAnimSet::PlayOnce, -7, 0, 20, {{1, 0, 0}})) << writer.GetError();
}

}  // namespace

// Builds the expected file by hand and compares it whole, so a change in field order, size or
// offset shows up even if writer and reader would still agree with each other.
TEST_F(AnimTest, WriterLaysOutTheFileToTheByte) {
    QelAnimSetWriter writer(QelAnimSet::OpenAll);
    writer.SetSecondWord(7);
    AddSample(writer);
    ASSERT_TRUE(writer.Write(Path("set.QAS").c_str())) << writer.GetError();

    Bytes expected;
    PutHeader(expected, 1, 7);
    Put32(expected, 2);        // 28: pictures
    Put32(expected, 190);      // 32
    Put32(expected, 206);      // 36
    Put32(expected, 2);        // 40: units
    // The first unit starts at 52: a header of 28 bytes, two counts of 4 bytes and four offsets of
    // 4 bytes.
    Put32(expected, 52);       // 44
    Put32(expected, 127);      // 48
    // The writer takes frames as {picture, x, y}, but the file stores three separate arrays: all
    // pictures, then all x offsets, then all y offsets. Frames {0, 1, -2} and {1, 5, 6} thus
    // become {0, 1}, {1, 5}, {-2, 6}.
    PutUnit(expected, {"A", 1, 3, 4, 10, {0, 1}, {1, 5}, {-2, 6}});  // 52: 31 + 20 + 24 bytes
    PutUnit(expected, {Big5Name, 0, -7, 0, 20, {1}, {0}, {0}});      // 127: 31 + 20 + 12 bytes
    PutSolidQgb(expected, 1, 1, 0x0011);                            // 190: 12 + 2 + 2 bytes
    PutSolidQgb(expected, 2, 1, 0x0022);                            // 206: 12 + 4 + 2 bytes
    ASSERT_EQ(expected.size(), 224u);
    EXPECT_EQ(ReadFile("set.QAS"), expected);
}

// The reader must follow the offset tables and not assume the order the writer uses. A unit's
// index comes from its place in the table, so "first" is unit 0 although its data lies last.
TEST_F(AnimTest, ReaderTakesUnitsAndPicturesAnywhereInTheFile) {
    // Made by hand: pictures first, then the units in the reverse of their table order.
    Bytes file;
    PutHeader(file, 2);
    Put32(file, 2);
    Put32(file, 52);
    Put32(file, 68);
    Put32(file, 2);
    Put32(file, 147);  // unit 0 lies after unit 1
    Put32(file, 84);
    PutSolidQgb(file, 1, 1, 0x0101);  // 52
    PutSolidQgb(file, 1, 1, 0x0202);  // 68
    PutUnit(file, {"second", 0, 1, 2, 3, {0}, {4}, {5}});             // 84: 63 bytes
    PutUnit(file, {"first", 1, 9, 8, 7, {1, 0}, {0, 1}, {0, 1}});     // 147
    ASSERT_EQ(file.size(), 147u + 75u);
    ASSERT_TRUE(set.Open(WriteFile("hand.QAS", file).c_str()));

    EXPECT_EQ(set.GetOpenFlag(), QelAnimSet::OpenOnDemand);
    EXPECT_EQ(set.FindIndex("first"), 0);
    EXPECT_EQ(set.FindIndex("second"), 1);
    EXPECT_EQ(set.FindIndex("firs"), -1);
    const QelAnimSet::QelAnimUnit* first = set.GetUnit(0);
    EXPECT_EQ(first->GetPlayMode(), 1);
    EXPECT_EQ(first->GetBaseX(), 9);
    EXPECT_EQ(first->GetBaseY(), 8);
    EXPECT_EQ(first->GetZ(), 7);
    EXPECT_FALSE(first->IsLoaded()) << "on demand, only headers are read while opening";

    QelGuider anim = set.CreateAnim("first");
    ASSERT_TRUE(anim.IsValid());
    EXPECT_EQ(anim.id, 0u);
    EXPECT_EQ(anim.aux, 0);
    // The pointer obtained before CreateAnim is still used here: creating the run loads the frame
    // table into the same unit object.
    ASSERT_EQ(first->GetFrameNum(), 2u);
    EXPECT_EQ(first->GetFramePic(0), 1);
    EXPECT_EQ(first->GetFrameX(1), 1);
    set.ActiveAnim(anim);
    // Frame 0 of "first" names picture 1, so the colour of the second picture shows first.
    EXPECT_EQ(ShownColour(anim), 0x0202);
    set.TimerClick(false);
    EXPECT_EQ(ShownColour(anim), 0x0101);
    // Base (9, 8) plus the offsets (1, 1) of frame 1.
    EXPECT_EQ(SpriteOf(anim)->GetX(), 10);
    EXPECT_EQ(SpriteOf(anim)->GetY(), 9);
}

// Sends the sample through writer and reader and checks the values most easily damaged on the way:
// a name outside ASCII, a negative base position and the pixels of a picture.
TEST_F(AnimTest, WrittenSetReadsBackUnitForUnitAndPixelForPixel) {
    QelAnimSetWriter writer(QelAnimSet::OpenAll);
    AddSample(writer);
    ASSERT_TRUE(writer.Write(Path("set.QAS").c_str()));
    ASSERT_TRUE(set.Open(Path("set.QAS").c_str()));

    ASSERT_EQ(set.GetUnitNum(), 2u);
    ASSERT_EQ(set.GetPicNum(), 2u);
    EXPECT_EQ(set.GetVersion(), 0x00010000u);
    const QelAnimSet::QelAnimUnit* big5 = set.GetUnit(set.FindIndex(Big5Name));
    ASSERT_NE(big5, nullptr);
    EXPECT_EQ(big5->GetPlayMode(), QelAnimSet::PlayOnce);
    EXPECT_EQ(big5->GetBaseX(), -7);
    EXPECT_EQ(big5->GetZ(), 20);
    ASSERT_EQ(big5->GetFrameNum(), 1u);
    EXPECT_EQ(big5->GetFramePic(0), 1);

    QelPicBlock pic;
    ASSERT_TRUE(set.ReadPicture(1, pic));
    EXPECT_EQ(pic.GetType(), QelPicBlock::Color16);
    EXPECT_EQ(pic.GetWidth(), 2);
    // Column 1 is the last pixel of the 2x1 picture, so the whole row must have been decoded.
    EXPECT_EQ(Pixel16(pic, 1, 0), 0x0022);
}

// OpenByFile takes the mode stored in the file; another requested value replaces it. Mode 1 reads
// unit headers and frame tables, mode 2 only the headers, and the other values tried here read
// neither.
TEST_F(AnimTest, OpenModeComesFromTheFileOnlyWhenAskedFor) {
    struct Case {
        uint32_t stored;
        long requested;
        long effective;
        bool headersRead;
        bool tablesRead;
    };
    // In {2, OpenAll, 1} the request wins over the stored 2, so the tables are read. In {1, 7, 7}
    // an unknown request wins over a usable stored mode, and the units stay empty.
    constexpr Case cases[] = {
        {1, QelAnimSet::OpenByFile, 1, true, true},  {2, QelAnimSet::OpenByFile, 2, true, false},
        {2, QelAnimSet::OpenAll, 1, true, true},     {1, QelAnimSet::OpenOnDemand, 2, true, false},
        {0, QelAnimSet::OpenByFile, 0, false, false}, {5, QelAnimSet::OpenByFile, 5, false, false},
        {1, 7, 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", requested " + std::to_string(c.requested));
        QelAnimSetWriter writer(c.stored);
        AddSample(writer);
        ASSERT_TRUE(writer.Write(Path("modes.QAS").c_str()));
        // The same set is opened in each round, which also drops the run created at the end of the
        // round before.
        ASSERT_TRUE(set.Open(Path("modes.QAS").c_str(), c.requested));
        EXPECT_EQ(set.GetOpenFlag(), c.effective);
        // The unit count is known in every mode, even when no unit has been read.
        ASSERT_EQ(set.GetUnitNum(), 2u);
        EXPECT_EQ(set.FindIndex("A") == 0, c.headersRead);
        // Must come before CreateAnim, which loads the frame table itself in mode 2.
        EXPECT_EQ(set.GetUnit(0)->IsLoaded(), c.tablesRead);
        // Creation needs the headers, as it looks a unit up by name; a missing frame table does
        // not prevent it.
        EXPECT_EQ(set.CreateAnim("A").IsValid(), c.headersRead);
    }
}

TEST_F(AnimTest, UnitsLeftEmptyByAnUnknownModeAreReadFromTheirOffsetOnCreation) {
    QelAnimSetWriter writer(QelAnimSet::OpenByFile);
    AddSample(writer);
    ASSERT_TRUE(writer.Write(Path("zero.QAS").c_str()));
    ASSERT_TRUE(set.Open(Path("zero.QAS").c_str()));
    EXPECT_STREQ(set.GetUnit(0)->GetName(), "");
    // The empty name matches the first empty unit, which then reads unit 0 from the file.
    QelGuider anim = set.CreateAnim("");
    ASSERT_TRUE(anim.IsValid());
    // Creation has filled in the header as well as the frame table, so the unit now carries its
    // real name.
    EXPECT_STREQ(set.GetUnit(0)->GetName(), "A");
    EXPECT_EQ(set.GetUnit(0)->GetFrameNum(), 2u);
}

// The old contents survive when the file cannot be opened, but are gone once a file was opened and
// turned out to be of the wrong kind. The run created first makes the difference visible in the
// set and in the compositor.
TEST_F(AnimTest, FailedOpenKeepsOrDropsTheOldContentsAsTheFailureDemands) {
    QelAnimSetWriter writer;
    AddSample(writer);
    ASSERT_TRUE(writer.Write(Path("good.QAS").c_str()));
    ASSERT_TRUE(set.Open(Path("good.QAS").c_str()));
    QelGuider anim = set.CreateAnim("A");
    ASSERT_TRUE(anim.IsValid());
    ASSERT_EQ(osb.GetSpriteNum(), 1u);

    // A missing file changes nothing.
    EXPECT_FALSE(set.Open(Path("missing.QAS").c_str()));
    EXPECT_EQ(set.GetUnitNum(), 2u);
    // 0 rather than 0xFF: the set still knows the idle run.
    EXPECT_EQ(set.IsAnimActive(anim), 0);

    // A file of another kind empties the set, with its runs, sprites and pictures.
    Bytes other = ReadFile("good.QAS");
    // Changing this one byte near the start is enough for the reader to reject the file, although
    // the rest is intact.
    other[1] = 'B';
    EXPECT_FALSE(set.Open(WriteFile("other.QAS", other).c_str()));
    EXPECT_EQ(set.GetUnitNum(), 0u);
    EXPECT_EQ(set.GetPicNum(), 0u);
    EXPECT_EQ(set.IsAnimActive(anim), 0xFF);
    EXPECT_EQ(osb.GetSpriteNum(), 0u);
    EXPECT_EQ(osb.GetPicNum(), 0u);
}

TEST_F(AnimTest, WriterRefusesWhatTheReaderCouldNotUse) {
    struct Case {
        const char* what;
        std::string name;
        long mode;
        long baseX;
        std::vector<QelAnimSetWriter::Frame> frames;
    };
    // Thirty characters are the limit, as the name field of 31 bytes must also hold the closing
    // zero.
    const std::string longest(30, 'n');
    // Each entry breaks one rule and is otherwise valid. Only picture 0 is added below, so the
    // entry with frames {0, 0, 0} and {1, 0, 0} fails on its second frame, and one bad frame
    // refuses the whole unit. The shifts rely on a long of 64 bits.
    const Case refused[] = {
        {"name of 31 bytes", longest + "n", 0, 0, {{0, 0, 0}}},
        {"name with a zero byte", std::string("a\0b", 3), 0, 0, {{0, 0, 0}}},
        {"name used already", "taken", 0, 0, {{0, 0, 0}}},
        {"play mode 2", "m", 2, 0, {{0, 0, 0}}},
        {"picture not added", "p", 0, 0, {{0, 0, 0}, {1, 0, 0}}},
        {"negative picture", "q", 0, 0, {{-1, 0, 0}}},
        {"base beyond 32 bits", "b", 0, 1L << 40, {{0, 0, 0}}},
        {"offset beyond 32 bits", "o", 0, 0, {{0, 1L << 33, 0}}},
    };
    QelAnimSetWriter writer;
    writer.AddPicture(Solid16(1, 1, 1));
    ASSERT_TRUE(writer.AddUnit("taken", 0, 0, 0, 0, std::vector<QelAnimSetWriter::Frame>{{0, 0, 0}}));
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // The length is passed explicitly, since a plain C string would end at the zero byte and
        // turn "a\0b" into the acceptable name "a".
        EXPECT_FALSE(writer.AddUnit(QelString(c.name.data(), int(c.name.size())), c.mode, c.baseX, 0, 0, c.frames));
        EXPECT_FALSE(writer.GetError().empty());
    }
    // Only "taken" is there: a refused unit must leave nothing behind in the writer.
    EXPECT_EQ(writer.GetUnitNum(), 1u);

    // The longest name fits and is found again.
    ASSERT_TRUE(writer.AddUnit(longest.c_str(), 1, 0, 0, 0, std::vector<QelAnimSetWriter::Frame>{}));
    // A failed write must leave the writer usable, as the next line writes the same contents to a
    // valid path.
    EXPECT_FALSE(writer.Write(Path("no/such/dir/x.QAS").c_str()));
    ASSERT_TRUE(writer.Write(Path("names.QAS").c_str()));
    ASSERT_TRUE(set.Open(Path("names.QAS").c_str()));
    EXPECT_EQ(set.FindIndex(longest.c_str()), 1);
}

// Frames may also point to pictures directly, and the writer then adds them itself. It compares
// contents, not addresses: red and alsoRed are separate objects but become one stored picture.
TEST_F(AnimTest, PictureFramesStoreEqualPicturesOnce) {
    const QelPicBlock red = Solid16(2, 2, 0x7C00), alsoRed = Solid16(2, 2, 0x7C00), blue = Solid16(2, 2, 0x001F);
    QelAnimSetWriter writer;
    ASSERT_TRUE(writer.AddUnit("a", 0, 0, 0, 0, {{&red, 0, 0}, {&blue, 1, 1}, {&alsoRed, 2, 2}}));
    ASSERT_TRUE(writer.AddUnit("b", 1, 0, 0, 0, {{&alsoRed, 0, 0}}));
    // Four frames in two units need just two pictures, red and blue.
    EXPECT_EQ(writer.GetPicNum(), 2u);
    // A refused unit leaves no picture behind.
    const QelPicBlock green = Solid16(2, 2, 0x03E0);
    EXPECT_FALSE(writer.AddUnit("a", 0, 0, 0, 0, {{&green, 0, 0}}));
    // The green picture of the first frame is usable, but the null picture in the second refuses
    // the unit, so green must not remain stored either.
    EXPECT_FALSE(writer.AddUnit("c", 0, 0, 0, 0, {{&green, 0, 0}, {nullptr, 0, 0}}));
    EXPECT_EQ(writer.GetPicNum(), 2u);

    ASSERT_TRUE(writer.Write(Path("shared.QAS").c_str()));
    // OpenAll loads the frame tables at once, so the picture indexes can be compared without
    // creating a run.
    ASSERT_TRUE(set.Open(Path("shared.QAS").c_str(), QelAnimSet::OpenAll));
    const QelAnimSet::QelAnimUnit* a = set.GetUnit(0);
    EXPECT_EQ(a->GetFramePic(0), a->GetFramePic(2));
    EXPECT_NE(a->GetFramePic(0), a->GetFramePic(1));
    // Sharing reaches across units: the only frame of "b" uses the same stored picture as frame 0
    // of "a".
    EXPECT_EQ(set.GetUnit(1)->GetFramePic(0), a->GetFramePic(0));
}
