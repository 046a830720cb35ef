/*
 * Checks how pictures are written to and read from the QGB, QBM, FIX and BMP forms. Each form has
 * a builder or an expected byte list made by hand, so writer and reader are tested separately and
 * cannot hide a shared mistake. Loaders return the number of bytes they used, or 0 after a
 * refusal, which must leave the picture unchanged. Loading goes by the file's current position, so
 * several pictures can follow one another in one file.
 */
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "qel/image/BmpFile.h"

namespace {

// 3 x 2 Color16 picture with mask colour 0x7C1F.
QelPicBlock Sample16()
{
    QelPicBlock pic = Pic16(3, 2, {0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C});
    const auto key = Colour16(0x7C1F);
    pic.SetMask(key.data());
    return pic;
}

Bytes QgbOfSample()
{
    // Type, width and height take 12 bytes, then come 12 pixel bytes and a 2-byte mask colour, 26
    // in all. Pixels are stored low byte first, so 0x0102 appears as 02 01.
    Bytes b;
    PutLE32(b, 2);
    PutLE32(b, 3);
    PutLE32(b, 2);
    PutBytes(b, {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0x0A, 0x09, 0x0C, 0x0B});
    PutBytes(b, {0x1F, 0x7C});
    return b;
}

Bytes QbmOfSample()
{
    // The header is 32 bytes long: the tag, a version word, four zero words, the colour type at
    // byte 24, then width and height as 16-bit values at 28 and 30. The damage tests below rely on
    // these positions.
    Bytes b;
    PutBytes(b, {'B', 'M', 'P', 'Q'});
    PutLE32(b, 0x00010000);
    PutLE32(b, 0);
    PutLE32(b, 0);
    PutLE32(b, 0);
    PutLE32(b, 0);
    PutLE32(b, 2);
    PutLE16(b, 3);
    PutLE16(b, 2);
    PutBytes(b, {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0x0A, 0x09, 0x0C, 0x0B});
    PutBytes(b, {0x1F, 0x7C});
    return b;
}

void ExpectSample(const QelPicBlock& pic)
{
    EXPECT_EQ(pic.GetType(), QelPicBlock::Color16);
    EXPECT_EQ(pic.GetWidth(), 3);
    EXPECT_EQ(pic.GetHeight(), 2);
    EXPECT_EQ(Words(pic), (std::vector<uint16_t>{0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C}));
    EXPECT_EQ(pic.GetMask()[0], 0x1F);
    EXPECT_EQ(pic.GetMask()[1], 0x7C);
}

using PictureFormat = ScratchDir;

} // namespace

TEST_F(PictureFormat, QgbWrittenToTheByteAndReadBack)
{
    QelPicBlock pic = Sample16();
    {
        QelFile out;
        ASSERT_TRUE(out.Open(Path("a.qgb").c_str(), 1));
        EXPECT_EQ(pic.SaveData(out), 12u + 12u + 2u);
    }
    EXPECT_EQ(ReadFile("a.qgb"), QgbOfSample());

    QelPicBlock back;
    QelFile in;
    ASSERT_TRUE(in.Open(WriteFile("b.qgb", QgbOfSample()).c_str(), 2));
    EXPECT_EQ(back.LoadData(in), 26u);
    ExpectSample(back);
}

TEST_F(PictureFormat, QbmWrittenToTheByteAndReadBack)
{
    QelPicBlock pic = Sample16();
    {
        QelFile out;
        ASSERT_TRUE(out.Open(Path("a.qbm").c_str(), 1));
        EXPECT_EQ(pic.SaveQBM(out), 32u + 12u + 2u);
    }
    EXPECT_EQ(ReadFile("a.qbm"), QbmOfSample());

    // Starts at another depth, so the loader has to take the type from the file and not from the
    // block.
    QelPicBlock back(QelPicBlock::Color32);
    QelFile in;
    ASSERT_TRUE(in.Open(WriteFile("b.qbm", QbmOfSample()).c_str(), 2));
    EXPECT_EQ(back.LoadQBM(in), 46u);
    ExpectSample(back);
}

TEST_F(PictureFormat, QbmReaderRewindsOnAnotherForm)
{
    QelPicBlock pic = Pic8(1, 1, {3});
    QelFile in;
    ASSERT_TRUE(in.Open(WriteFile("a.qgb", QgbOfSample()).c_str(), 2));
    // The tag does not match, so the reader returns 0, goes back to where it began and keeps the
    // old pixel. This lets a caller try one reader after another on the same open file.
    EXPECT_EQ(pic.LoadQBM(in), 0u);
    EXPECT_EQ(in.GetPosition(), 0u);
    EXPECT_EQ(PixelBytes(pic), (Bytes{3}));
    EXPECT_EQ(pic.LoadQGB(in), 26u);  // the next reader starts at the same place
    ExpectSample(pic);
}

TEST_F(PictureFormat, DispatcherByTypeName)
{
    Bytes two = QbmOfSample();
    const Bytes qgb = QgbOfSample();
    // Puts both forms into one file, so the second load begins at byte 46 and shows that the first
    // consumed exactly its own length.
    two.insert(two.end(), qgb.begin(), qgb.end());
    QelFile in;
    ASSERT_TRUE(in.Open(WriteFile("two", two).c_str(), 2));
    QelPicBlock pic;
    EXPECT_EQ(pic.Load(QelString("BMPQ"), in), 46u);
    ExpectSample(pic);
    // A type name has to match all four characters, case and trailing space included. Unknown
    // names must not move the file position, or the QGB load after the loop would start in the
    // wrong place.
    for (const char* unknown : {"BMP ", "PCX ", "qgb ", "QGB", "QGBX", ""}) {
        EXPECT_EQ(pic.Load(QelString(unknown), in), 0u) << unknown;
        EXPECT_EQ(in.GetPosition(), 46u) << unknown;
    }
    QelPicBlock second;
    EXPECT_EQ(second.Load(QelString("QGB "), in), 26u);
    ExpectSample(second);

    QelFile closed;
    EXPECT_EQ(second.Load(QelString("QGB "), closed), 0u);
}

TEST_F(PictureFormat, FixSizeComesFromTheTypeName)
{
    QelPicBlock source(QelPicBlock::Color8, 64, 32);
    // The values wrap at 256 and change from pixel to pixel, so a shifted or shortened read would
    // be noticed.
    for (size_t i = 0; i < source.GetSize(); ++i)
        source.GetDataPtr()[i] = uint8_t(i * 7);
    {
        QelFile out;
        ASSERT_TRUE(out.Open(Path("a.fix").c_str(), 1));
        // This form is pixels alone, 64 * 32 = 2048 bytes, without header or mask. The size can
        // therefore come only from the type name.
        EXPECT_EQ(source.SaveFix(out), 2048u);
    }
    EXPECT_EQ(ReadFile("a.fix"), PixelBytes(source));
    const QelString name = QelPicBlock::MakeFixTypeName(64, 32);
    EXPECT_STREQ(static_cast<const char*>(name), "FIX  64 32");

    // Begins as a 16-bit picture to show that loading switches the type to Color8 and the mask to
    // 0.
    QelPicBlock pic = Pic16(1, 1, {0x7FFF});
    QelFile in;
    ASSERT_TRUE(in.Open(Path("a.fix").c_str(), 2));
    EXPECT_EQ(pic.Load(name, in), 2048u);
    EXPECT_EQ(pic.GetType(), QelPicBlock::Color8);
    EXPECT_EQ(pic.GetWidth(), 64);
    EXPECT_EQ(pic.GetHeight(), 32);
    EXPECT_EQ(pic.GetMask()[0], 0);
    EXPECT_EQ(PixelBytes(pic), PixelBytes(source));

    QelPicBlock empty;
    ASSERT_TRUE(in.Open(Path("a.fix").c_str(), 2));
    // Without a size in the name there is nothing to read, so the load is refused and the file
    // position stays at 0.
    EXPECT_EQ(empty.Load(QelString("FIX  "), in), 0u);
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(in.GetPosition(), 0u);
}

TEST_F(PictureFormat, DamagedPicturesAreRefusedAndLeaveThePictureAsItWas)
{
    struct Case {
        const char* what;
        Bytes bytes;
        bool qbm;
    };
    // Builds a header with any values, even impossible ones, followed by a chosen number of filler
    // bytes, so size claims and real length can disagree.
    auto qgb = [](uint32_t type, int32_t w, int32_t h, size_t payload) {
        Bytes b;
        PutLE32(b, type);
        PutLE32(b, uint32_t(w));
        PutLE32(b, uint32_t(h));
        b.resize(b.size() + payload, 0x55);
        return b;
    };
    Bytes qbmBig = QbmOfSample();
    qbmBig[28] = 0xFF;
    qbmBig[29] = 0xFF;
    Bytes qbmShort = QbmOfSample();
    qbmShort.resize(qbmShort.size() - 1);
    Bytes qbmHeaderOnly = QbmOfSample();
    qbmHeaderOnly.resize(20);
    Bytes qbmType = QbmOfSample();
    qbmType[24] = 9;
    // A 3 x 2 picture needs 12 + 2 payload bytes, so 13 is one short. The width of 8193 comes with
    // 9000 bytes, enough for its pixels and mask, so it is the limit on the sides that refuses it.
    // The spoilt QBM width reads as 0xFFFF = 65535.
    const std::vector<Case> cases = {
        {"QGB missing its last mask byte", qgb(2, 3, 2, 13), false},
        {"QGB pixels past the end", qgb(2, 100, 100, 40), false},
        {"QGB absurd width", qgb(1, 8193, 1, 9000), false},
        {"QGB huge sides", qgb(4, 0x7FFFFFFF, 0x7FFFFFFF, 16), false},
        {"QGB negative height", qgb(1, 4, -1, 16), false},
        {"QGB unknown colour type", qgb(7, 1, 1, 8), false},
        {"QGB colour type 0", qgb(0, 1, 1, 8), false},
        {"QGB header cut short", Bytes{2, 0, 0, 0, 3, 0}, false},
        {"empty file", Bytes{}, false},
        {"QBM sides past 8192", qbmBig, true},
        {"QBM missing a byte", qbmShort, true},
        {"QBM header cut short", qbmHeaderOnly, true},
        {"QBM unknown colour type", qbmType, true},
    };
    for (const Case& c : cases) {
        // The old type and the pixels 8 and 9 must survive each refusal, so a loader has to check
        // everything before it changes the picture.
        QelPicBlock pic = Pic8(2, 1, {8, 9});
        QelFile in;
        ASSERT_TRUE(in.Open(WriteFile("bad", c.bytes).c_str(), 2)) << c.what;
        EXPECT_EQ(c.qbm ? pic.LoadQBM(in) : pic.LoadQGB(in), 0u) << c.what;
        EXPECT_EQ(in.GetPosition(), 0u) << c.what;
        EXPECT_EQ(pic.GetType(), QelPicBlock::Color8) << c.what;
        EXPECT_EQ(PixelBytes(pic), (Bytes{8, 9})) << c.what;
    }
}

TEST_F(PictureFormat, FixLargerThanTheFileOrAbsurdIsRefused)
{
    WriteFile("small.fix", Bytes(100, 1));
    // The names ask for 2048 bytes from a file of 100, for a side of 9000, and for a number that
    // does not fit into 64 bits.
    for (const char* name : {"FIX  64 32", "FIX  9000 1", "FIX  99999999999999999999 1"}) {
        QelPicBlock pic = Pic8(1, 1, {4});
        QelFile in;
        ASSERT_TRUE(in.Open(Path("small.fix").c_str(), 2));
        EXPECT_EQ(pic.Load(QelString(name), in), 0u) << name;
        EXPECT_EQ(PixelBytes(pic), (Bytes{4})) << name;
    }
    QelPicBlock pic;
    QelFile in;
    ASSERT_TRUE(in.Open(Path("small.fix").c_str(), 2));
    // Exactly as many bytes as the file holds is still accepted.
    EXPECT_EQ(pic.Load(QelString("FIX  10 10"), in), 100u);
}

TEST(PictureWriter, WritersRefuseWhatTheFormCannotHold)
{
    // A file that was never opened makes each writer return 0.
    QelFile closed;
    QelPicBlock pic = Sample16();
    EXPECT_EQ(pic.SaveQGB(closed), 0u);
    EXPECT_EQ(pic.SaveQBM(closed), 0u);
    EXPECT_EQ(pic.Save(closed), 0u);
    EXPECT_EQ(pic.SaveBmp(closed), 0u);
}

namespace {

// Builds a bitmap file whose pixels directly follow the header, with no colour table. A header
// size of 12 selects 16-bit sides; the other branch writes a 40-byte header. sizeAdjust shifts
// only the file size recorded in the header, not the real length.
Bytes BmpFile(uint32_t headerSize, int32_t width, int32_t height, uint16_t bits,
              const Bytes& pixels, int32_t sizeAdjust = 0)
{
    Bytes b;
    const uint32_t offset = 14 + headerSize;
    PutBytes(b, {'B', 'M'});
    PutLE32(b, uint32_t(int32_t(offset + pixels.size()) + sizeAdjust));
    PutLE32(b, 0);
    PutLE32(b, offset);
    PutLE32(b, headerSize);
    if (headerSize == 12) {
        PutLE16(b, uint16_t(width));
        PutLE16(b, uint16_t(height));
        PutLE16(b, 1);
        PutLE16(b, bits);
    } else {
        PutLE32(b, uint32_t(width));
        PutLE32(b, uint32_t(height));
        PutLE16(b, 1);
        PutLE16(b, bits);
        for (int i = 0; i < 6; ++i)
            PutLE32(b, 0);
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

using Bitmap = ScratchDir;

} // namespace

TEST_F(Bitmap, InfoHeaderReadsPixelsAndTurnsRowsOver)
{
    // 1 x 3 at 24 bits: rows of 4 bytes (3 + 1 padding)
    const Bytes rows = {1, 1, 1, 0, 2, 2, 2, 0, 3, 3, 3, 0};
    const std::string path = WriteFile("a.bmp", BmpFile(40, 1, 3, 24, rows));
    BITMAPINFOHEADER header;
    unsigned char* pixels = nullptr;
    // LoadBMP allocates the pixel array and hands it over, so the caller releases it with
    // delete[]. The rows arrive in file order, padding included.
    ASSERT_TRUE(LoadBMP(path.c_str(), &header, &pixels));
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 1);
    EXPECT_EQ(header.biHeight, 3);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(Bytes(pixels, pixels + 12), rows);
    // Swaps whole rows in place: the outer two change places and the middle one stays.
    VerticalReverse(pixels, &header);
    EXPECT_EQ(Bytes(pixels, pixels + 12), (Bytes{3, 3, 3, 0, 2, 2, 2, 0, 1, 1, 1, 0}));
    header.biBitCount = 0;  // rows of no bytes: nothing to turn over
    VerticalReverse(pixels, &header);
    EXPECT_EQ(pixels[0], 3);
    delete[] pixels;
}

TEST_F(Bitmap, CoreHeaderAndWrongVariant)
{
    // Two pixels of 8 bits are padded to a 4-byte row, so element 4 is the first pixel of the
    // second row.
    const std::string path = WriteFile("core.bmp", BmpFile(12, 2, 2, 8, Bytes{1, 2, 0, 0, 3, 4, 0, 0}));
    BITMAPCOREHEADER core;
    unsigned char* pixels = nullptr;
    ASSERT_TRUE(LoadBMP(path.c_str(), &core, &pixels));
    EXPECT_EQ(core.bcWidth, 2);
    EXPECT_EQ(core.bcBitCount, 8);
    EXPECT_EQ(pixels[4], 3);
    delete[] pixels;

    BITMAPINFOHEADER info;
    unsigned char* untouched = nullptr;
    // The header type passed in has to fit the header in the file. On a mismatch no pixels are
    // allocated and the pointer stays null.
    EXPECT_FALSE(LoadBMP(path.c_str(), &info, &untouched));
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(Bitmap, DamagedBitmapsAreRefused)
{
    const Bytes rows(12, 7);
    Bytes notBm = BmpFile(40, 1, 3, 24, rows);
    notBm[0] = 'X';
    // With a pixel offset of 54 and 12 pixel bytes the true size is 66; subtracting 13 gives 53,
    // one below the offset. A width of 4 needs three rows of 12 bytes, 36 where only 12 exist.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"not BM", notBm},
        {"file size beyond the file", BmpFile(40, 1, 3, 24, rows, 1000)},
        {"file size below the pixel offset", BmpFile(40, 1, 3, 24, rows, -13)},
        {"rows past the pixel bytes", BmpFile(40, 4, 3, 24, rows)},
        {"absurd height", BmpFile(40, 1, 100000, 24, rows)},
        {"negative width", BmpFile(40, -1, 3, 24, rows)},
        {"cut inside the header", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0}},
    };
    for (const auto& [what, bytes] : cases) {
        unsigned char* pixels = nullptr;
        BITMAPINFOHEADER header;
        EXPECT_FALSE(LoadBMP(WriteFile("bad.bmp", bytes).c_str(), &header, &pixels)) << what;
        EXPECT_EQ(pixels, nullptr) << what;
    }
    unsigned char* pixels = nullptr;
    BITMAPINFOHEADER header;
    EXPECT_FALSE(LoadBMP(Path("missing.bmp").c_str(), &header, &pixels));
}

TEST_F(Bitmap, WriterRoundTrip)
{
    const Bytes topDown = {10, 20, 30, 40, 50, 60};  // 2 x 1 at 24 bits, then row 2
    // Each source row is one pixel, and the last argument gives its 3-byte pitch. The file holds
    // the rows bottom first and padded to 4 bytes, so 40 50 60 0 comes back ahead of 10 20 30 0.
    ASSERT_TRUE(SaveBMP(Path("w.bmp").c_str(), 1, 2, 24, topDown.data(), 3));
    BITMAPINFOHEADER header;
    unsigned char* pixels = nullptr;
    ASSERT_TRUE(LoadBMP(Path("w.bmp").c_str(), &header, &pixels));
    EXPECT_EQ(Bytes(pixels, pixels + 8), (Bytes{40, 50, 60, 0, 10, 20, 30, 0}));
    delete[] pixels;
}
