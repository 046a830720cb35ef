/*
 * Checks how a gallery of reached endings fills up from a daughter's record and comes back from
 * its text form. One test marks endings, serializes the gallery and parses the text into a second
 * one; the other feeds Parse damaged texts. Both rest on the same rule: a refused call leaves the
 * stored entries as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/memories/EndingGallery.h"
#include "game/state/DaughterRecord.h"

TEST(EndingGallery, KeepsTheFirstTimeGuardianAndDateOfEachEndingAcrossItsStoredForm) {
    DaughterRecord record;
    record.NewGame(AttributeSheet::Rabbit);
    record.calendar.SetYear(23);
    record.calendar.SetMonth(12);
    EndingGallery gallery;
    EXPECT_TRUE(gallery.MarkReached(5, record, 1000));
    // The new guardian and the later time make an overwrite visible: if the second mark replaced
    // the first, Entry(5) below would show Crane and 2000.
    record.NewGame(AttributeSheet::Crane);
    EXPECT_FALSE(gallery.MarkReached(5, record, 2000)) << "the first time is the one kept";
    // Endings run from 0 to 7, so 8 and -1 lie just outside; 5 and 0 alone give the count of 2.
    EXPECT_FALSE(gallery.MarkReached(8, record, 2000));
    EXPECT_FALSE(gallery.MarkReached(-1, record, 2000));
    EXPECT_TRUE(gallery.MarkReached(0, record, 3000));
    EXPECT_EQ(gallery.ReachedCount(), 2);
    EXPECT_EQ(gallery.Entry(5), (GalleryEntry{true, 1000, AttributeSheet::Rabbit, 23, 12, 1}));

    EndingGallery read;
    std::string error;
    ASSERT_TRUE(read.Parse(gallery.Serialize(), &error)) << error;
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
        // None of the texts mentions ending 1, so finding it reached after Parse shows that the
        // failed read kept the old entries.
        gallery.MarkReached(1, record, 7);
        std::string error;
        EXPECT_FALSE(gallery.Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        EXPECT_TRUE(gallery.Entry(1).reached) << c.text;
    }
}
