/*
 * Checks the package format from both ends: what QelPackageWriter puts on disk, and what the group
 * classes make of it. A writer gathers named blocks with Add and lays them out in Write; a group
 * reads the directory in Open and goes back to the file for a payload when a block is asked for,
 * which is why several tests remove, cut or replace the file in between. Packages put together by
 * hand serve as the reference for the layout and as raw material for damage. The last tests cover
 * LoadPicture, which may answer from kept pixels instead of the file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ImageTestSupport.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/util/AtomicFile.h"

namespace {

using Package = ScratchDir;

// The field is always 31 bytes, filled up with zeros. The name must not be longer than that, since
// its bytes are copied without a check; 30 is the longest that still leaves a terminating zero.
void PutName(Bytes& out, const char* name)
{
    Bytes field(31, 0);
    std::memcpy(field.data(), name, std::strlen(name));
    out.insert(out.end(), field.begin(), field.end());
}

// A 1 x 1 Color8 QGB payload holding the given index, mask colour 0.
Bytes Qgb8(unsigned char index)
{
    // Three words (type, width, height), one pixel and one mask byte make 14 bytes, the distance
    // between the payloads in HandMadePackage.
    Bytes b;
    PutLE32(b, 1);
    PutLE32(b, 1);
    PutLE32(b, 1);
    b.push_back(index);
    b.push_back(0);
    return b;
}

// By hand: a picture package of three blocks, "a", "b" and a second "a".
Bytes HandMadePackage()
{
    Bytes b;
    PutBytes(b, {0x00, 0x42, 0x47, 0x51});
    // Filled with something other than zero, so a reader that did use these words would stumble
    // over them.
    for (int i = 0; i < 5; ++i)
        PutLE32(b, 0xDEADBEEF);  // the reader skips these
    PutLE32(b, 3);
    // The header takes 28 bytes (tag 4, skipped words 20, count 4) and a directory entry 35
    // (offset 4, name 31). The payloads therefore begin at 133, 147 and 161, and the package ends
    // at 175.
    const uint32_t first = 28 + 3 * 35;
    PutLE32(b, first);
    PutLE32(b, first + 14);
    PutLE32(b, first + 28);
    // The names follow after all the offsets and are not interleaved with them: the first one
    // stands at 28 + 3 * 4 = 40.
    PutName(b, "a");
    PutName(b, "b");
    PutName(b, "a");
    for (unsigned char v : {11, 22, 33}) {
        const Bytes payload = Qgb8(v);
        b.insert(b.end(), payload.begin(), payload.end());
    }
    return b;
}

// Gives 0 for a picture that is not exactly one byte in size. No payload here uses index 0, so an
// empty picture cannot pass for a loaded one.
unsigned char IndexOf(const QelPicBlock& pic)
{
    return pic.GetSize() == 1 ? pic.GetDataPtr()[0] : 0;
}

} // namespace

TEST_F(Package, WriterLayoutToTheByte)
{
    // The writer calls SaveData on the blocks when it writes, not in Add, so they have to live
    // until Write has returned.
    QelPicBlock first = Pic8(1, 1, {11});
    QelPicBlock second = Pic8(1, 1, {22});
    QelPicBlock third = Pic8(1, 1, {33});
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    ASSERT_TRUE(writer.Add("a", first));
    ASSERT_TRUE(writer.Add(QelString("b"), second));
    ASSERT_TRUE(writer.Add("a", third));
    ASSERT_TRUE(writer.Write(Path("p.QPG").c_str())) << writer.GetError();

    Bytes expected = HandMadePackage();
    // the writer stores a version word and zeros in the words that readers skip
    const Bytes skipped = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Replaces bytes 4 to 23, the five skipped words; the tag before them and the count after them
    // stay as built by hand.
    std::copy(skipped.begin(), skipped.end(), expected.begin() + 4);
    EXPECT_EQ(ReadFile("p.QPG"), expected);
}

TEST_F(Package, LookupsByNameAndPosition)
{
    QelPicGroup group;
    ASSERT_TRUE(group.Open(WriteFile("p.QPG", HandMadePackage()).c_str()));
    EXPECT_EQ(group.GetDataBlockNum(), 3u);
    EXPECT_EQ(group.FindData("a"), 0);
    EXPECT_EQ(group.FindData("b"), 1);
    // Names are matched with their case, and an empty name finds nothing.
    EXPECT_EQ(group.FindData("A"), -1);
    EXPECT_EQ(group.FindData(""), -1);
    EXPECT_STREQ(group.GetDataName(2), "a");
    EXPECT_EQ(group.GetDataName(3), nullptr);

    QelPicBlock pic;
    EXPECT_TRUE(group.LoadData(&pic, "a"));
    EXPECT_EQ(IndexOf(pic), 11);  // the first of two equal names wins
    EXPECT_TRUE(group.LoadData(&pic, 2));
    EXPECT_EQ(IndexOf(pic), 33);
    EXPECT_TRUE(group.LoadData(&pic, QelString("b")));
    EXPECT_EQ(IndexOf(pic), 22);

    // A lookup that fails must not touch the block it was given, so the old index 99 has to
    // survive all three calls.
    QelPicBlock untouched = Pic8(1, 1, {99});
    EXPECT_FALSE(group.LoadData(&untouched, "c"));
    EXPECT_FALSE(group.LoadData(&untouched, 3));
    EXPECT_FALSE(group.LoadData(&untouched, -1));
    EXPECT_EQ(IndexOf(untouched), 99);
}

TEST_F(Package, ThirtyByteNamesAndExactBytes)
{
    // Thirty bytes are the longest name that leaves room for the zero in the 31-byte field.
    const std::string longest(30, 'x');
    // Bytes above 0x7F must come through unchanged and be compared as they are, with no conversion
    // of characters.
    const std::string big5 = "\xA4\xA4\xA4\xE5";  // two double-byte characters
    QelPicBlock a = Pic8(1, 1, {1}), b = Pic8(1, 1, {2}), c = Pic8(1, 1, {3});
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    ASSERT_TRUE(writer.Add(longest.c_str(), a));
    ASSERT_TRUE(writer.Add(big5.c_str(), b));
    ASSERT_TRUE(writer.Add("Key", c));
    ASSERT_TRUE(writer.Write(Path("p.QPG").c_str()));

    QelPicGroup group;
    ASSERT_TRUE(group.Open(Path("p.QPG").c_str()));
    EXPECT_EQ(group.FindData(longest.c_str()), 0);
    EXPECT_EQ(group.FindData(big5.c_str()), 1);
    EXPECT_EQ(group.FindData("key"), -1);
    EXPECT_EQ(group.FindData("Key"), 2);
    // A name that is merely the beginning of a stored one is no match; the comparison covers the
    // whole name.
    EXPECT_EQ(group.FindData(longest.substr(0, 29).c_str()), -1);
}

TEST_F(Package, WriterRefusesLongNamesWithAClearError)
{
    QelPicBlock pic = Pic8(1, 1, {1});
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    // One byte too many: 31 would fill the field and leave no zero. The message has to give both
    // the actual length and the limit.
    EXPECT_FALSE(writer.Add(std::string(31, 'n').c_str(), pic));
    EXPECT_NE(writer.GetError().find("31 bytes"), std::string::npos) << writer.GetError();
    EXPECT_NE(writer.GetError().find("at most 30"), std::string::npos) << writer.GetError();
    // Passed with its length of 3, the name contains a zero. A reader would stop there and see
    // "a", so the writer refuses it.
    EXPECT_FALSE(writer.Add(QelString("a\0b", 3), pic));
    // A refused block leaves no entry behind.
    EXPECT_EQ(writer.GetCount(), 0u);
    EXPECT_FALSE(writer.Write(Path("no/such/dir/p.QPG").c_str()));
    EXPECT_FALSE(writer.GetError().empty());
}

TEST_F(Package, EmptyPackageOpensAndFindsNothing)
{
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    ASSERT_TRUE(writer.Write(Path("empty.QPG").c_str()));
    // With a count of zero there is neither directory nor payload, just the 28-byte header.
    EXPECT_EQ(ReadFile("empty.QPG").size(), 28u);
    QelPicGroup group;
    ASSERT_TRUE(group.Open(Path("empty.QPG").c_str()));
    EXPECT_EQ(group.GetDataBlockNum(), 0u);
    QelPicBlock pic;
    EXPECT_FALSE(group.LoadData(&pic, "a"));
    EXPECT_FALSE(group.LoadData(&pic, 0));
}

TEST_F(Package, KindsAreToldApartByTag)
{
    QelPicBlock pic = Pic8(1, 1, {5});
    struct Kind {
        QelPackageWriter writer;
        QelDataGroup::Tag tag;
    };
    const std::vector<Kind> kinds = {{QelPackageWriter::ForPictures(), QelPicGroup::KindTag},
                                     {QelPackageWriter::ForSounds(), QelSndGroup::KindTag},
                                     {QelPackageWriter::ForControlScripts(), QelControlScriptGroup::KindTag}};
    for (size_t k = 0; k < kinds.size(); ++k) {
        // The list is const while Add changes the writer, so each round works on a copy.
        QelPackageWriter writer = kinds[k].writer;
        // The same picture goes into all three kinds of package, so the tag alone can decide which
        // group accepts the file.
        ASSERT_TRUE(writer.Add("x", pic));
        const std::string path = Path("kind" + std::to_string(k) + ".QPG");
        ASSERT_TRUE(writer.Write(path.c_str()));
        QelPicGroup pics;
        QelSndGroup sounds;
        QelControlScriptGroup scripts;
        EXPECT_EQ(pics.Open(path.c_str()), k == 0);
        EXPECT_EQ(sounds.Open(path.c_str()), k == 1);
        EXPECT_EQ(scripts.Open(path.c_str()), k == 2);
        // The two groups that refused the file count no blocks, so the sum is the single block of
        // the one that took it.
        EXPECT_EQ(pics.GetDataBlockNum() + sounds.GetDataBlockNum() + scripts.GetDataBlockNum(), 1u);
    }
    EXPECT_EQ(QelSndGroup::KindTag[0], 'Q');
    EXPECT_EQ(QelSndGroup::KindTag[3], ' ');
}

TEST_F(Package, ReopenReplacesAndRemovedFileLeavesPictureEmpty)
{
    QelPicBlock pic = Pic8(1, 1, {7});
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    ASSERT_TRUE(writer.Add("only", pic));
    ASSERT_TRUE(writer.Write(Path("one.QPG").c_str()));

    QelPicGroup group;
    ASSERT_TRUE(group.Open(WriteFile("three.QPG", HandMadePackage()).c_str()));
    ASSERT_TRUE(group.Open(Path("one.QPG").c_str()));
    // The second Open replaces the directory of the first and does not add to it: one block, and
    // "a" is gone.
    EXPECT_EQ(group.GetDataBlockNum(), 1u);
    EXPECT_EQ(group.FindData("a"), -1);

    // The group holds the directory but not the payloads. With the file gone the name is still
    // found, so LoadData returns true, and the picture comes out empty.
    std::filesystem::remove(Path("one.QPG"));
    QelPicBlock fresh;
    EXPECT_TRUE(group.LoadData(&fresh, "only"));
    EXPECT_EQ(fresh.GetWidth(), 0);
    EXPECT_EQ(fresh.GetSize(), 0u);

    // An Open that fails also discards the directory the group had before.
    EXPECT_FALSE(group.Open(Path("missing.QPG").c_str()));
    EXPECT_EQ(group.GetDataBlockNum(), 0u);
}

TEST_F(Package, CopyHasItsOwnDirectory)
{
    QelPicGroup group;
    ASSERT_TRUE(group.Open(WriteFile("p.QPG", HandMadePackage()).c_str()));
    QelPicGroup copy(group);
    // Closing the original shows that the copy does not lean on its directory; the payload is
    // still read from the file, which is in place.
    group.Close();
    EXPECT_EQ(copy.GetDataBlockNum(), 3u);
    QelPicBlock pic;
    EXPECT_TRUE(copy.LoadData(&pic, "b"));
    EXPECT_EQ(IndexOf(pic), 22);
}

TEST_F(Package, DamagedPackagesAreRefused)
{
    // Every case starts from a fresh hand-made package, so one kind of damage never mixes with
    // another.
    auto with = [](auto change) {
        Bytes b = HandMadePackage();
        change(b);
        return b;
    };
    auto setLE32 = [](Bytes& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    };
    // Byte 24 is the count and byte 32 the second offset. A count of 5 needs 28 + 5 * 35 = 203
    // bytes where the package has 175. An offset equal to the size is already out of range, since
    // the last byte is at 174. Cut to 60 bytes, the file ends inside the directory, which needs
    // 133.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"directory runs past the end", with([&](Bytes& b) { setLE32(b, 24, 5); })},
        {"huge count", with([&](Bytes& b) { setLE32(b, 24, 0xFFFFFFFF); })},
        {"offset past the end", with([&](Bytes& b) { setLE32(b, 32, uint32_t(b.size())); })},
        {"header cut short", Bytes{0x00, 0x42, 0x47, 0x51, 0, 0}},
        {"directory cut short", with([](Bytes& b) { b.resize(60); })},
        {"wrong tag", with([](Bytes& b) { b[0] = 'Q'; })},
        {"empty file", Bytes{}},
    };
    for (const auto& [what, bytes] : cases) {
        QelPicGroup group;
        EXPECT_FALSE(group.Open(WriteFile("bad.QPG", bytes).c_str())) << what;
        // A refused package leaves a group without blocks, and so the load by name below returns
        // false, not true with an empty picture.
        EXPECT_EQ(group.GetDataBlockNum(), 0u) << what;
        QelPicBlock pic;
        EXPECT_FALSE(group.LoadData(&pic, "a")) << what;
    }
}

TEST_F(Package, DamagedPayloadLeavesTheBlockEmpty)
{
    // the directory is sound but the second picture claims 1000 x 1000 pixels
    Bytes b = HandMadePackage();
    // The second payload starts at 147, with its width at + 4 and its height at + 8, low byte
    // first: E8 03 is 0x03E8 = 1000. A million pixels are claimed where 28 bytes are left in the
    // file.
    const size_t second = 28 + 3 * 35 + 14;
    b[second + 4] = 0xE8;
    b[second + 5] = 0x03;
    b[second + 8] = 0xE8;
    b[second + 9] = 0x03;
    QelPicGroup group;
    ASSERT_TRUE(group.Open(WriteFile("p.QPG", b).c_str()));
    QelPicBlock pic;
    // True because the block is listed; that its payload was no good shows in the empty picture
    // alone.
    EXPECT_TRUE(group.LoadData(&pic, "b"));
    EXPECT_EQ(pic.GetWidth(), 0);
    EXPECT_EQ(pic.GetSize(), 0u);
    // The same picture object is used again, and the third block still loads, because its offset
    // does not depend on the damaged one before it.
    EXPECT_TRUE(group.LoadData(&pic, 2));
    EXPECT_EQ(IndexOf(pic), 33);
}

// LoadData is true for every listed block whatever it read; ReadData says what the block took, so
// a check finds a cut picture. StoredQGBBytes tells the same from the header alone.
TEST_F(Package, ReadDataAndTheStoredSizeTellACutPictureFromAWholeOne)
{
    const size_t first = 28 + 3 * 35, last = first + 28;
    struct Case {
        const char* name;
        size_t cut;  // bytes taken off the end of the package
        unsigned long position;
        unsigned long bytes;  // what ReadData returns
    };
    // Cutting one byte leaves 13 of the last payload's 14, cutting two leaves the 12 of its
    // header. The offset 161 still lies inside the file, so Open accepts the package and it takes
    // ReadData to notice.
    const Case cases[] = {
        {"whole, first", 0, 0, 14},
        {"whole, last", 0, 2, 14},
        {"last one lacks its mask colour", 1, 2, 0},
        {"last one lacks a pixel too", 2, 2, 0},
        {"the ones before are still whole", 2, 1, 14},
        {"past the count", 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = HandMadePackage();
        b.resize(b.size() - c.cut);
        QelPicGroup group;
        ASSERT_TRUE(group.Open(WriteFile("cut.QPG", b).c_str()));
        QelPicBlock pic;
        EXPECT_EQ(group.ReadData(&pic, c.position), c.bytes);
        // Position 3 is beyond the last block, where LoadData is false, so it is left out here.
        if (c.position < 3) EXPECT_TRUE(group.LoadData(&pic, c.position));
    }
    QelPicGroup group;
    ASSERT_TRUE(group.Open(WriteFile("gone.QPG", HandMadePackage()).c_str()));
    std::filesystem::remove(Path("gone.QPG"));
    QelPicBlock pic;
    // With the file gone nothing can be read, and 0 says so although the block is listed.
    EXPECT_EQ(group.ReadData(&pic, 0ul), 0u);
    EXPECT_EQ(group.ReadData(nullptr, 0ul), 0u);

    const Bytes whole = HandMadePackage();
    unsigned char header[QelPicBlock::QGBHeaderBytes];
    std::memcpy(header, whole.data() + last, sizeof header);
    EXPECT_EQ(QelPicBlock::StoredQGBBytes(header), 14u);
    struct HeaderCase {
        const char* name;
        uint32_t type, width, height;
        uint64_t bytes;
    };
    // The size is 12 for the header, plus the pixels, plus one mask colour as wide as a pixel: 3 x
    // 2 at two bytes gives 12 + 12 + 2 = 26. A picture without pixels still has its mask. A side
    // of 8192 is accepted and 8193 is not, 0xFFFFFFFF counts as negative, and 0 stands for a
    // header that is refused.
    const HeaderCase headers[] = {
        {"16-bit 3 x 2", 2, 3, 2, 12 + 12 + 2},
        {"32-bit, largest side", 4, 8192, 1, 12 + 4 * 8192 + 4},
        {"empty", 3, 0, 0, 12 + 3},
        {"unknown type", 5, 1, 1, 0},
        {"side too long", 1, 8193, 1, 0},
        {"negative side", 1, 1, 0xFFFFFFFF, 0},
    };
    for (const HeaderCase& c : headers) {
        SCOPED_TRACE(c.name);
        Bytes h;
        PutLE32(h, c.type);
        PutLE32(h, c.width);
        PutLE32(h, c.height);
        std::memcpy(header, h.data(), sizeof header);
        EXPECT_EQ(QelPicBlock::StoredQGBBytes(header), c.bytes);
    }
}

TEST_F(Package, NameFieldWithoutTerminatorStaysInsideTheField)
{
    Bytes b = HandMadePackage();
    // The first name field covers bytes 40 to 70, and "b" starts at 71. A reader that looked for a
    // zero without regard to the field's end would run on into that second name.
    std::fill_n(b.begin() + 28 + 3 * 4, 31, 'z');  // first name: 31 bytes, no zero
    QelPicGroup group;
    ASSERT_TRUE(group.Open(WriteFile("p.QPG", b).c_str()));
    EXPECT_EQ(std::strlen(group.GetDataName(0)), 31u);
    EXPECT_EQ(group.FindData(std::string(31, 'z').c_str()), 0);
    EXPECT_EQ(group.FindData("b"), 1);
}

namespace {

// A block that writes part of its payload and then fails, as a full disk would make it.
class BlockFailingHalfWay : public QelDataBlock {
public:
    unsigned long LoadData(QelFile&) override { return 0; }
    // Returns 0 although bytes have gone out (16, with the terminating zero), so the writer has to
    // go by the result and not by how far the file has grown.
    unsigned long SaveData(QelFile& file) override
    {
        const char part[] = "partial payload";
        file.Write(part, sizeof part);
        return 0;
    }
};

}  // namespace

// The tools stream packages through the atomic writer: a write that fails part-way leaves the
// old package whole and no partial or temp file beside it; one that succeeds replaces it.
TEST_F(Package, AFailedWriteThroughTheAtomicWriterKeepsTheOldPackage)
{
    QelPicBlock pic = Pic16(1, 1, {0x1234});
    QelPackageWriter good = QelPackageWriter::ForPictures();
    ASSERT_TRUE(good.Add("a", pic));
    const std::string target = Path("p.QPG");
    auto through = [&](QelPackageWriter& writer, std::string* error) {
        return qel::util::WriteFileAtomicallyFrom(target, writer, error);
    };
    std::string error;
    ASSERT_TRUE(through(good, &error)) << error;
    const Bytes old = ReadFile("p.QPG");

    BlockFailingHalfWay failing;
    QelPackageWriter bad = QelPackageWriter::ForPictures();
    // A sound block goes first, so the failure comes after part of a valid package has been
    // produced.
    ASSERT_TRUE(bad.Add("a", pic));
    ASSERT_TRUE(bad.Add("b", failing));
    EXPECT_FALSE(through(bad, &error));
    // The text comes from the block's return value of 0, and shows that the cause reaches the
    // caller through the atomic writer.
    EXPECT_NE(error.find("wrote nothing"), std::string::npos) << error;
    EXPECT_EQ(ReadFile("p.QPG"), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Comparing the complete listing catches a leftover temp file whatever its name is.
    EXPECT_EQ(names, std::vector<std::string>{"p.QPG"});

    QelPicBlock other = Pic16(2, 1, {1, 2});
    QelPackageWriter next = QelPackageWriter::ForPictures();
    ASSERT_TRUE(next.Add("c", other));
    ASSERT_TRUE(through(next, &error)) << error;
    QelPicGroup group;
    ASSERT_TRUE(group.Open(target.c_str()));
    EXPECT_EQ(group.FindData("c"), 0);
    // The old content is replaced, not merged: "a" was in the previous package and is gone.
    EXPECT_EQ(group.FindData("a"), -1);
}

namespace {

// A 4 x 2 colour-keyed picture: mask colour 0x7C1F around opaque pixels.
QelPicBlock KeyedPicture(uint16_t ink)
{
    // The first row has its opaque pixels in the middle, the second at both edges, so runs of
    // either sort are pasted. The ink must differ from the mask colour, or the picture would have
    // no opaque pixels.
    QelPicBlock pic = Pic16(4, 2, {0x7C1F, ink, ink, 0x7C1F, ink, 0x7C1F, 0x7C1F, ink});
    const auto mask = Colour16(0x7C1F);
    pic.SetMask(mask.data());
    return pic;
}

// The picture pasted with its mask over a 6 x 4 ground.
std::vector<uint16_t> PastedOverGround(const QelPicBlock& pic)
{
    // Pasted at 1, 1, the 4 x 2 picture leaves a border one pixel wide all round, where a stray
    // write would show.
    QelPicBlock ground(QelPicBlock::Color16, 6, 4, Colour16(0x1234).data());
    ground.Paste(pic, 1, 1, true, false, false, true, false);
    return Words(ground);
}

// A package at `path` holding one picture, "fig": the keyed picture in `ink`.
bool WriteFigurePackage(const std::string& path, uint16_t ink)
{
    // The figure is local, which is enough because Write finishes before the function returns.
    QelPicBlock figure = KeyedPicture(ink);
    QelPackageWriter writer = QelPackageWriter::ForPictures();
    return writer.Add("fig", figure) && writer.Write(path.c_str());
}

} // namespace

TEST_F(Package, PicturesReadAgainComeFromTheKeptCopyUntilTheFileChanges)
{
    ASSERT_TRUE(WriteFigurePackage(Path("kept.QPG"), 0x0421));
    QelPicGroup group;
    ASSERT_TRUE(group.Open(Path("kept.QPG").c_str()));

    // Four reads: two from the file (the second is kept), then two from the kept copy with its
    // run form. Each is the picture as written, pastes alike, and is a picture of its own.
    std::vector<QelPicBlock> reads(4);
    for (QelPicBlock& pic : reads) ASSERT_TRUE(group.LoadPicture(&pic, "fig"));
    // This one came from the file and has not been pasted yet, so it has no run form.
    EXPECT_EQ(reads[0].GetOpaqueRuns(), nullptr);
    for (QelPicBlock& pic : reads) {
        EXPECT_EQ(Words(pic), Words(KeyedPicture(0x0421)));
        EXPECT_EQ(PastedOverGround(pic), PastedOverGround(KeyedPicture(0x0421)));
    }
    // The later reads share the kept pixels; a change to one, through a member function or
    // through GetPixel after DropOpaqueRuns, is its own.
    EXPECT_TRUE(reads[2].SharesPixels() && reads[3].SharesPixels());
    // This is the read that was kept. Filling it must not reach the kept pixels, as the checks of
    // reads[3] and again confirm.
    reads[1].Fill(Colour16(0x0000).data());
    reads[2].Fill(Colour16(0x0000).data());
    // The fill gave the picture pixels of its own before writing, so reads[3], which shared the
    // same ones, stays as it was.
    EXPECT_FALSE(reads[2].SharesPixels());
    EXPECT_EQ(Words(reads[2]), Words(QelPicBlock(QelPicBlock::Color16, 4, 2, Colour16(0x0000).data())));
    EXPECT_EQ(Words(reads[3]), Words(KeyedPicture(0x0421)));
    // The drop has to come before the write: GetPixel hands out a bare pointer and the memcpy goes
    // straight through it, so by then the pixels must no longer be the shared ones.
    reads[3].DropOpaqueRuns();
    std::memcpy(reads[3].GetPixel(0, 0), Colour16(0x7FFF).data(), 2);
    QelPicBlock again;
    ASSERT_TRUE(group.LoadPicture(&again, "fig"));
    EXPECT_EQ(Words(again), Words(KeyedPicture(0x0421)));
    EXPECT_EQ(PastedOverGround(again), PastedOverGround(KeyedPicture(0x0421)));
    // Taken before the file is replaced, to hold on to the old pixels beyond that point.
    QelPicBlock shared;
    ASSERT_TRUE(group.LoadPicture(&shared, "fig"));

    // The file replaced under the same name: its new pixels, not the kept ones.
    ASSERT_TRUE(WriteFigurePackage(Path("kept.QPG"), 0x0842));
    QelPicBlock replaced;
    // The group is not opened again and still uses the directory of the old file. That works
    // because the new package has the same layout, its single payload at 28 + 35 = 63. The size is
    // the same as well, so it cannot give the change away.
    ASSERT_TRUE(group.LoadPicture(&replaced, "fig"));
    EXPECT_EQ(Words(replaced), Words(KeyedPicture(0x0842)));
    // The kept copy went with the old file; the picture that shared it keeps its pixels.
    EXPECT_EQ(Words(shared), Words(KeyedPicture(0x0421)));

    // Removed: as LoadData, an empty picture.
    std::filesystem::remove(Path("kept.QPG"));
    QelPicBlock gone;
    EXPECT_TRUE(group.LoadPicture(&gone, "fig"));
    EXPECT_EQ(gone.GetSize(), 0u);
    // A name missing from the directory is still an error, unlike a listed picture whose file is
    // gone.
    EXPECT_FALSE(group.LoadPicture(&gone, "none"));
}

TEST_F(Package, InOneTurnAFileIsLookedAtOnceAndTheNextTurnSeesItsChange)
{
    ASSERT_TRUE(WriteFigurePackage(Path("turn.QPG"), 0x0421));
    QelPicGroup group;
    ASSERT_TRUE(group.Open(Path("turn.QPG").c_str()));
    QelPicBlock pic;
    ASSERT_TRUE(group.LoadPicture(&pic, "fig"));
    ASSERT_TRUE(group.LoadPicture(&pic, "fig"));  // kept from here on

    {
        // The turn lasts as long as this object, so it needs a name: a temporary would be
        // destroyed at the end of its own statement.
        const QelKeptPictures::Turn turn;
        // This read is the turn's one look at the file, so it must come before the replacement
        // below for the old version to count.
        ASSERT_TRUE(group.LoadPicture(&pic, "fig"));
        EXPECT_EQ(Words(pic), Words(KeyedPicture(0x0421)));
        // Replaced during the turn: the turn goes on with the version it began with.
        ASSERT_TRUE(WriteFigurePackage(Path("turn.QPG"), 0x0842));
        ASSERT_TRUE(group.LoadPicture(&pic, "fig"));
        EXPECT_EQ(Words(pic), Words(KeyedPicture(0x0421)));
    }
    {
        const QelKeptPictures::Turn next;
        // The first read of a new turn looks at the file again and finds the version written
        // during the last one.
        ASSERT_TRUE(group.LoadPicture(&pic, "fig"));
        EXPECT_EQ(Words(pic), Words(KeyedPicture(0x0842)));
    }
    // Outside a turn every read looks at the file.
    ASSERT_TRUE(WriteFigurePackage(Path("turn.QPG"), 0x0421));
    // The kept pixels may still be those of 0x0842 here, so getting 0x0421 back proves that the
    // file was looked at without a turn to prompt it.
    ASSERT_TRUE(group.LoadPicture(&pic, "fig"));
    EXPECT_EQ(Words(pic), Words(KeyedPicture(0x0421)));
}
