/*
 * Checks the record of reached endings in memory, as text and as a file on disk. Marking an ending
 * stores the time, guardian and game date of its first reaching, and Serialize and Parse must
 * carry those entries over unchanged. Parse either takes a whole text or refuses it with the line
 * at fault, leaving the gallery as it was. Read adds the file handling: something unreadable at
 * the path is moved to a .damaged name and an empty gallery is written in its place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/memories/EndingGallery.h"
#include "game/state/DaughterRecord.h"
#include "qel/core/TempDir.h"
#include "support/HostileFiles.h"

TEST(EndingGallery, KeepsTheFirstTimeGuardianAndDateOfEachEndingAcrossItsStoredForm) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Rabbit);
    record.calendar.SetYear(23);
    record.calendar.SetMonth(12);
    EndingGallery gallery;
    EXPECT_TRUE(gallery.MarkReached(5, record, 1000));
    // A new game changes the guardian and the date in the record, so a second marking that
    // overwrote the entry would show in the comparison below.
    record.NewGame(AttributeSheet::Crane);
    EXPECT_FALSE(gallery.MarkReached(5, record, 2000)) << "the first time is the one kept";
    // Endings run from 0 to 7, so 8 and -1 are the nearest numbers outside; neither may add to the
    // count, which stays at 2 for endings 5 and 0.
    EXPECT_FALSE(gallery.MarkReached(8, record, 2000));
    EXPECT_FALSE(gallery.MarkReached(-1, record, 2000));
    EXPECT_TRUE(gallery.MarkReached(0, record, 3000));
    EXPECT_EQ(gallery.ReachedCount(), 2);
    EXPECT_EQ(gallery.Entry(5), (GalleryEntry{true, 1000, AttributeSheet::Rabbit, 23, 12, 1}));

    EndingGallery read;
    std::string error;
    ASSERT_TRUE(read.Parse(gallery.Serialize(), &error)) << error;
    // The loop goes over all endings, so the unreached ones have to come back as unreached too.
    for (int32_t e = 0; e < EndingGallery::kEndings; ++e) EXPECT_EQ(read.Entry(e), gallery.Entry(e)) << e;
}

TEST(EndingGallery, RefusesDamagedTextsSayingWhereAndKeepsWhatItHad) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "line 1: not an ending gallery"},
        {"qel-growth-history 1\nend\n", "line 1: not an ending gallery"},
        {"qel-ending-gallery 1\n", "line 1: the file ends early"},
        {"qel-ending-gallery 1\nending 3 first 5 guardian 1 date 24 1 1\n", "line 2: the file ends early"},
        {"qel-ending-gallery 1\nending 3 first 5 guardian 1 date 24 1\nend\n", "line 2: not an ending line"},
        {"qel-ending-gallery 1\nending 3 first 5 guardian 1 date 24 1 1 9\nend\n", "line 2: not an ending line"},
        {"qel-ending-gallery 1\nending 8 first 5 guardian 1 date 24 1 1\nend\n", "line 2: no such ending"},
        {"qel-ending-gallery 1\nending 3 first 5 guardian 3 date 24 1 1\nend\n", "line 2: a value out of range"},
        {"qel-ending-gallery 1\nending 3 first 5 guardian 1 date 24 1 2\nend\n", "line 2: a value out of range"},
        {"qel-ending-gallery 1\nending 3 first -5 guardian 1 date 24 1 1\nend\n", "line 2: a value out of range"},
        {"qel-ending-gallery 1\nending 3 first 5 guardian 1 date 24 1 1\nending 3 first 6 guardian 1 date 24 1 1\nend\n",
         "line 3: ending 3 twice"},
        {"qel-ending-gallery 1\nend\nending 3 first 5 guardian 1 date 24 1 1\n", "line 3: text after the end"},
    };
    DaughterRecord record;
    record.NewGame(0);
    for (const Case& c : cases) {
        EndingGallery gallery;
        gallery.MarkReached(1, record, 7);
        std::string error;
        EXPECT_FALSE(gallery.Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        // None of the texts names ending 1, so it stays reached only if Parse leaves the old
        // entries alone until the whole text is accepted. The last case shows why: its text is a
        // complete empty gallery up to the line after the end.
        EXPECT_TRUE(gallery.Entry(1).reached) << c.text;
    }
}

class GalleryFile : public TempDirTest {};

// A gallery name that leads to something the game did not write is set aside unread, and a new,
// empty gallery takes its place.
TEST_F(GalleryFile, WhatIsNotARegularFileIsSetAsideAndANewGalleryBegun) {
    namespace fs = std::filesystem;
    for (const auto& kind : test_support::HostileFiles()) {
        const fs::path path = PathOf("gallery.txt");
        kind.make(path);
        EndingGallery gallery;
        std::string message;
        EXPECT_EQ(gallery.Read(path.string(), &message), EndingGallery::ReadResult::Damaged) << kind.what;
        EXPECT_NE(message.find("is not read ("), std::string::npos) << message;
        EXPECT_NE(message.find(kind.reasonHas), std::string::npos) << message;
        EXPECT_NE(message.find("kept as " + PathOf("gallery.txt.damaged")), std::string::npos) << message;
        EXPECT_EQ(gallery.ReachedCount(), 0) << kind.what;
        EXPECT_TRUE(kind.unchanged(PathOf("gallery.txt.damaged"))) << kind.what << ": what was there is kept";
        // Read itself must have written the new gallery to the path; the second Read below proves
        // that this file is well formed.
        ASSERT_TRUE(fs::is_regular_file(path)) << kind.what;
        EndingGallery fresh;
        EXPECT_EQ(fresh.Read(path.string(), &message), EndingGallery::ReadResult::Read) << message;
        // Both names are cleared so that the next kind can be made at the same path and set aside
        // under the same .damaged name. Using remove_all copes with a directory as well as a file.
        fs::remove_all(path);
        fs::remove_all(PathOf("gallery.txt.damaged"));
    }
}
