/*
 * Pins the bytes that QelFile and the types saved through it leave on disk, and how they read
 * back. A typical test writes through a QelFile, closes it, compares the raw bytes obtained with
 * ReadBytes, then opens the same object again for reading. Values carry no tags or padding in the
 * file, so reading has to follow the order of writing. Other tests fix the behaviour at the
 * limits: seeking, short or damaged data, refused opens and calls on a closed file.
 */
#include "qel/core/QelFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>

#include "TempDir.h"
#include "qel/core/QelDate.h"
#include "qel/core/QelGuider.h"
#include "qel/core/QelRect.h"
#include "qel/core/QelString.h"

using Bytes = std::vector<unsigned char>;

// Every test gets its own empty directory, so equal file names in different tests do not clash.
class QelFileTest : public TempDirTest {};

TEST_F(QelFileTest, TypedValuesHaveFixedLittleEndianWidths) {
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("values.bin").c_str(), QelFile::modeWrite));
    // The casts choose the operator<< overload and with it the width on disk; a plain 1 would go
    // out as a 4-byte int.
    file << static_cast<char>(0x41) << static_cast<unsigned char>(0xFE) << static_cast<short>(-2)
         << static_cast<unsigned short>(0x1234) << static_cast<int>(-1) << 0x01020304u
         << static_cast<long>(-2) << static_cast<unsigned long>(0xA1B2C3D4ul) << 1.5f << 2.0;
    // The sum is 34. Longs count as 4 bytes each even where the platform keeps them in 8, which
    // would have given 42.
    EXPECT_EQ(file.GetPosition(), 1u + 1 + 2 + 2 + 4 + 4 + 4 + 4 + 4 + 8);
    // Close comes before ReadBytes, which opens the path through a stream of its own and could
    // miss bytes still held in a buffer.
    file.Close();

    const Bytes expected = {0x41, 0xFE,                    // chars
                            0xFE, 0xFF, 0x34, 0x12,        // shorts
                            0xFF, 0xFF, 0xFF, 0xFF,        // int -1
                            0x04, 0x03, 0x02, 0x01,        // unsigned int
                            0xFE, 0xFF, 0xFF, 0xFF,        // long -2 in 4 bytes
                            0xD4, 0xC3, 0xB2, 0xA1,        // unsigned long in 4 bytes
                            0x00, 0x00, 0xC0, 0x3F,        // 1.5f
                            0, 0, 0, 0, 0, 0, 0x00, 0x40}; // 2.0
    EXPECT_EQ(ReadBytes("values.bin"), expected);

    ASSERT_TRUE(file.Open(PathOf("values.bin").c_str(), QelFile::modeRead));
    char c = 0;
    unsigned char uc = 0;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int ui = 0;
    long l = 0;
    unsigned long ul = 0;
    float f = 0;
    double d = 0;
    file >> c >> uc >> s >> us >> i >> ui >> l >> ul >> f >> d;
    EXPECT_EQ(c, 0x41);
    EXPECT_EQ(uc, 0xFE);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(us, 0x1234);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(ui, 0x01020304u);
    EXPECT_EQ(l, -2);  // sign-extended from 4 bytes
    // The top bit of the stored value is set, so with 8-byte longs it must be zero-extended; sign
    // extension would give 0xFFFFFFFFA1B2C3D4.
    EXPECT_EQ(ul, 0xA1B2C3D4ul);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(file.GetPosition(), expected.size());
    // The end is reported as soon as the last byte is consumed. Unlike with feof, no failed read
    // has to come first.
    EXPECT_TRUE(file.IsEnd());
}

TEST_F(QelFileTest, CharShortIntDoubleMoveFifteenBytes) {
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("f.bin").c_str(), QelFile::modeWrite));
    // One byte for the char, 2 for the short, 4 for the int literal and 8 for the double: 1 + 2 +
    // 4 + 8 = 15.
    file << 'x' << static_cast<short>(1) << 2 << 3.0;
    EXPECT_EQ(file.GetPosition(), 15u);
    file.Close();
    EXPECT_EQ(ReadBytes("f.bin").size(), 15u);
}

TEST_F(QelFileTest, StringGuiderRectAndDateLayouts) {
    QelGuider guider;
    guider.id = 0x11223344;
    guider.aux = 0x5566;
    // Makes the handle valid in memory. The pointer is not among the 6 saved bytes, so loading
    // cannot bring it back.
    guider.object = &guider;
    QelRect rect;
    rect.left = -1;
    rect.top = 2;
    rect.right = -3;  // written as it is, not normalised
    rect.bottom = 4;
    QelDate date;
    // rocYear is derived from the year: 1999 - 1911 = 88.
    date.Initialize(1999, 5, 1, 14, 30, 7, 3);

    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("mixed.bin").c_str(), QelFile::modeWrite));
    // The string takes a 4-byte length plus 3 characters without a terminator, 7 in all; the
    // handle takes 4 bytes for id and 2 for aux.
    file << QelString("abc") << guider;
    EXPECT_EQ(file.GetPosition(), 7u + 6u);
    EXPECT_EQ(rect.Save(file), 16u);
    // Unlike rect.Save, this does not return a byte count, so its size is checked through the
    // position: two 2-byte years, month and day in one byte each, then six 4-byte values, 6 + 24 =
    // 30.
    EXPECT_EQ(date.Save(file), 0);
    EXPECT_EQ(file.GetPosition(), 7u + 6u + 16u + 30u);
    file.Close();

    const Bytes expected = {
        0x03, 0, 0, 0, 'a', 'b', 'c',                                   // string
        0x44, 0x33, 0x22, 0x11, 0x66, 0x55,                             // handle: id, aux
        0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0,  // rect
        0xCF, 0x07, 88, 0, 5, 1,                                        // year, rocYear, month, day
        14, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 30, 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(ReadBytes("mixed.bin"), expected);

    ASSERT_TRUE(file.Open(PathOf("mixed.bin").c_str(), QelFile::modeRead));
    QelString text;
    QelGuider loaded;
    QelRect loadedRect;
    QelDate loadedDate;
    file >> text >> loaded;
    EXPECT_EQ(loadedRect.Load(file), 16u);
    loadedDate.Load(file);
    EXPECT_TRUE(text == "abc");
    EXPECT_EQ(loaded.id, guider.id);
    EXPECT_EQ(loaded.aux, guider.aux);
    // A loaded handle names its object by serial number only.
    EXPECT_FALSE(loaded.IsValid());
    // The ids match, but equality also compares the object pointer, and that is missing after
    // loading.
    EXPECT_NE(loaded, guider);
    // Holds for the reversed edges -1 and -3 too, so Load must not reorder them any more than Save
    // does.
    EXPECT_EQ(loadedRect, rect);
    EXPECT_EQ(loadedDate, date);
    EXPECT_EQ(loadedDate.rocYear, 88);
}

TEST_F(QelFileTest, AppendCountsFromTheOpen) {
    WriteBytes("log.bin", Bytes(100, 7));
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("log.bin").c_str(), QelFile::modeAppend));
    file << 0x01020304;
    // The position starts at 0 on opening, not at the 100 bytes already there, so it tells how
    // much this session has added.
    EXPECT_EQ(file.GetPosition(), 4u);
    file.Close();
    const Bytes bytes = ReadBytes("log.bin");
    ASSERT_EQ(bytes.size(), 104u);
    EXPECT_EQ(bytes[100], 0x04);
    EXPECT_EQ(bytes[103], 0x01);
}

TEST_F(QelFileTest, WriteModeTruncatesAndAppendCreates) {
    WriteBytes("old.bin", Bytes(50, 1));
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("old.bin").c_str(), QelFile::modeWrite));
    // Checked before anything is written: opening alone has already dropped the 50 old bytes.
    EXPECT_EQ(file.GetFileLength(), 0u);
    file.Close();
    EXPECT_TRUE(ReadBytes("old.bin").empty());

    ASSERT_TRUE(file.Open(PathOf("new.bin").c_str(), QelFile::modeAppend));
    file << 'z';
    file.Close();
    EXPECT_EQ(ReadBytes("new.bin"), Bytes{'z'});
}

TEST_F(QelFileTest, SeekBackAfterReadingAhead) {
    Bytes content(16);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<unsigned char>(i);
    WriteBytes("seek.bin", content);
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("seek.bin").c_str(), QelFile::modeRead));
    unsigned char buffer[10];
    ASSERT_EQ(file.Read(buffer, 10), 10u);
    // Seek takes a distance, an origin and a direction: 4 back from 10 is 6. The first read may
    // have buffered all 16 bytes, so the seek must start from the logical position, not from where
    // the underlying file stands.
    ASSERT_TRUE(file.Seek(4, QelFile::seekCurrent, -1));
    EXPECT_EQ(file.GetPosition(), 6u);
    unsigned char next = 0;
    file >> next;
    EXPECT_EQ(next, 6);

    ASSERT_TRUE(file.Seek(12, QelFile::seekBegin, 1));
    EXPECT_EQ(file.GetPosition(), 12u);
    file >> next;
    EXPECT_EQ(next, 12);

    // Distances from the end need direction -1: 16 - 2 = 14.
    ASSERT_TRUE(file.Seek(2, QelFile::seekEnd, -1));
    EXPECT_EQ(file.GetPosition(), 14u);
    file >> next;
    EXPECT_EQ(next, 14);
}

TEST_F(QelFileTest, SeekRefusesWhatCannotBeDone) {
    WriteBytes("s.bin", Bytes(8, 0));
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("s.bin").c_str(), QelFile::modeRead));
    EXPECT_FALSE(file.Seek(4, QelFile::seekBegin, 0));   // no direction
    EXPECT_FALSE(file.Seek(4, 7, 1));                    // unknown origin
    EXPECT_FALSE(file.Seek(20, QelFile::seekBegin, -1));  // before the start
    // A refused seek leaves the position where it was, here at the start.
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST_F(QelFileTest, ShortReadKeepsTheRestOfTheDestination) {
    WriteBytes("short.bin", {0x11, 0x22, 0x33});
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("short.bin").c_str(), QelFile::modeRead));
    // Every byte of the start value differs, which shows which ones the short read replaces. The
    // three bytes 11 22 33 land on DD CC BB, the low end on a little-endian machine, and AA stays
    // on top.
    int value = static_cast<int>(0xAABBCCDD);
    file >> value;
    EXPECT_EQ(static_cast<unsigned>(value), 0xAA332211u);
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_TRUE(file.IsEnd());
    // With no bytes left the destination is not touched at all, so the caller's own default
    // survives.
    double d = 9.5;
    file >> d;
    EXPECT_EQ(d, 9.5);
    unsigned char buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, 4), 0u);
}

TEST_F(QelFileTest, DamagedStringLengthReadsOnlyWhatIsThere) {
    // The stored length claims 0x7FFFFFFF characters but two follow. Load treats it as an upper
    // limit, takes what is there and returns 4 + 2 = 6.
    WriteBytes("str.bin", {0xFF, 0xFF, 0xFF, 0x7F, 'h', 'i'});
    QelFile file;
    ASSERT_TRUE(file.Open(PathOf("str.bin").c_str(), QelFile::modeRead));
    QelString text("old");
    EXPECT_EQ(text.Load(file), 6u);
    EXPECT_TRUE(text == "hi");

    WriteBytes("cut.bin", {0x05, 0x00});
    // The object still has str.bin open here; Open moves on to the new file without a Close by the
    // caller.
    ASSERT_TRUE(file.Open(PathOf("cut.bin").c_str(), QelFile::modeRead));
    // The return value counts the bytes consumed even when they are too few to form a length.
    EXPECT_EQ(text.Load(file), 2u);
    EXPECT_TRUE(text == "hi");  // no length, no change
}

TEST_F(QelFileTest, OpenFailuresLeaveTheFileClosed) {
    WriteBytes("exists.bin", {1, 2, 3});
    QelFile file;
    // Starting from an open file makes the first failing case also prove that a failed Open gives
    // up the file held before.
    ASSERT_TRUE(file.Open(PathOf("exists.bin").c_str(), QelFile::modeRead));
    struct Case {
        std::string path;
        unsigned mode;
    };
    // The last three cases name an existing file, so it is the mode that gets them refused: none
    // of 0, 4 and 7 selects a way to open.
    const Case cases[] = {
        {PathOf("missing.bin"), QelFile::modeRead},
        {PathOf("no/such/dir/x.bin"), QelFile::modeWrite},
        {PathOf("exists.bin"), 0},
        {PathOf("exists.bin"), 4},
        {PathOf("exists.bin"), 7},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(file.Open(c.path.c_str(), c.mode)) << c.path << " mode " << c.mode;
        EXPECT_FALSE(file.IsOpen());
        // The requested mode is recorded even when opening fails, so GetMode cannot tell whether a
        // file is open; IsOpen can.
        EXPECT_EQ(file.GetMode(), c.mode);
    }
    EXPECT_FALSE(file.Open(static_cast<const char*>(nullptr), QelFile::modeRead));
    // Only the low three bits pick the mode.
    EXPECT_TRUE(file.Open(PathOf("exists.bin").c_str(), 8 | QelFile::modeRead));
    EXPECT_EQ(file.GetFileLength(), 3u);
}

TEST_F(QelFileTest, ClosedFileIsHarmless) {
    QelFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetMode(), 1u);
    // A loop that reads until IsEnd therefore stops at once on a file that was never opened.
    EXPECT_TRUE(file.IsEnd());
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.GetFileLength(), 0u);
    unsigned char buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(file.Write(buffer, 4), 0u);
    EXPECT_FALSE(file.Seek(1, QelFile::seekBegin, 1));
    // Flush reports failure with a non-zero value, the reverse of the bool results around it.
    EXPECT_NE(file.Flush(), 0);
    int value = 5;
    QelString text("keep");
    // The stream operators give no sign of failure here. On a closed file they do nothing, and the
    // variables read into keep their values.
    file << 1 << text;
    file >> value >> text;
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(text == "keep");
    file.Close();
    // A second Close is allowed and has no effect.
    file.Close();
    EXPECT_EQ(buffer[0], 9);
}

TEST_F(QelFileTest, BackslashPathsOpenWithSlashes) {
    std::filesystem::create_directory(dir / "Data");
    WriteBytes("Data/A.QPG", {'Q'});
    // On POSIX systems a backslash is an ordinary character in a name, so this path is found only
    // if the separators are converted. The letter case already matches the disk.
    const std::string windowsStyle = dir.string() + "\\Data\\A.QPG";
    QelFile file;
    ASSERT_TRUE(file.Open(QelString(windowsStyle.c_str()), QelFile::modeRead));
    char c = 0;
    file >> c;
    EXPECT_EQ(c, 'Q');
    // The static function converts paths as well, and accepts null for dates the caller does not
    // want.
    EXPECT_TRUE(QelFile::GetFileTime(windowsStyle.c_str(), nullptr, nullptr, nullptr));
}

TEST_F(QelFileTest, GetFileTimeFillsLocalDates) {
    WriteBytes("rui01.sav", Bytes(591, 0));
    // 2003-07-15 09:08:07 local time, a Tuesday.
    tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 103 and 6 mean July 2003.
    local.tm_year = 103;
    local.tm_mon = 6;
    local.tm_mday = 15;
    local.tm_hour = 9;
    local.tm_min = 8;
    local.tm_sec = 7;
    // A negative value lets mktime work out whether daylight saving applies, which keeps the hour
    // at 9 in the local time zone.
    local.tm_isdst = -1;
    const time_t when = mktime(&local);
    // These are the access and modification times. utimensat cannot set a creation time, yet
    // created is expected to show 2003 too, so it has to come from one of these two.
    timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, PathOf("rui01.sav").c_str(), times, 0), 0);

    QelDate created, accessed, written;
    ASSERT_TRUE(QelFile::GetFileTime(PathOf("rui01.sav").c_str(), &created, &accessed, &written));
    for (const QelDate* date : {&created, &accessed, &written}) {
        EXPECT_EQ(date->year, 2003);
        EXPECT_EQ(date->rocYear, 92);
        EXPECT_EQ(date->month, 7);
        EXPECT_EQ(date->day, 15);
        EXPECT_EQ(date->hour, 9);
        EXPECT_EQ(date->minute, 8);
        EXPECT_EQ(date->second, 7);
        EXPECT_EQ(date->weekday, 2);  // 0 = Sunday
    }

    QelDate untouched;
    untouched.Initialize(1990, 1, 2, 3, 4, 5, 6);
    const QelDate before = untouched;
    // The file does not exist, and a failed call must leave the caller's date as it was.
    EXPECT_FALSE(QelFile::GetFileTime(PathOf("rui02.sav").c_str(), &untouched, nullptr, nullptr));
    EXPECT_EQ(untouched, before);
}
