// The run form of a picture's opaque pixels: built for a picture read from a file at its second
// masked paste, dropped when it is drawn on, and pasting with it gives exactly what the
// pixel-by-pixel paste gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "qel/core/QelFile.h"
#include "qel/image/QelOpaqueRuns.h"

namespace {

constexpr uint16_t K = 0x7C1F;  // the source's mask colour

// 23 x 9: every row a different mixture of runs: opaque at either edge or both, single pixels,
// long runs, a wholly transparent row and a wholly opaque one.
QelPicBlock Figure()
{
    QelPicBlock pic(QelPicBlock::Color16, 23, 9);
    const auto key = Colour16(K);
    pic.SetMask(key.data());
    for (long y = 0; y < 9; ++y)
        for (long x = 0; x < 23; ++x) {
            bool opaque = false;
            switch (y) {
            case 0: opaque = false; break;
            case 1: opaque = true; break;
            // The two runs are columns 0-4 and 18-22, so clipping at either side has to shorten a
            // run, not just skip a gap.
            case 2: opaque = x < 5 || x > 17; break;
            case 3: opaque = x % 3 == 0; break;
            case 4: opaque = x >= 4 && x <= 20; break;
            case 5: opaque = x == 11; break;
            case 6: opaque = x != 0 && x != 22; break;
            // Blocks of four give the runs 4-7, 12-15 and 20-22, the last one cut to three pixels
            // by the picture's right edge.
            case 7: opaque = (x / 4) % 2 == 1; break;
            default: opaque = x < 18; break;
            }
            // Opaque values go from 0x0100 to 0x01CE (0x0100 + 8 * 23 + 22). They differ from one
            // another and never equal K, so a pixel taken from the wrong row or column changes the
            // result.
            const uint16_t v = opaque ? uint16_t(0x0100 + y * 23 + x) : K;
            pic.GetPixel(x, y)[0] = uint8_t(v);
            pic.GetPixel(x, y)[1] = uint8_t(v >> 8);
        }
    return pic;
}

// Gives the two extremes: filled with K the picture has no runs at all, filled with another colour
// every row is a single run of 17 pixels.
QelPicBlock Uniform(uint16_t colour)
{
    QelPicBlock pic(QelPicBlock::Color16, 17, 6);
    const auto c = Colour16(colour), key = Colour16(K);
    pic.Fill(c.data());
    pic.SetMask(key.data());
    return pic;
}

// A destination whose every pixel differs, so a stray or missing write shows.
QelPicBlock Destination()
{
    QelPicBlock pic(QelPicBlock::Color16, 30, 14);
    for (long y = 0; y < 14; ++y)
        for (long x = 0; x < 30; ++x) {
            // The values lie between 0x4000 and 0x41A3, apart from those of the sources and of the
            // fill below, so an untouched pixel cannot be mistaken for a written one.
            const uint16_t v = uint16_t(0x4000 + y * 30 + x);
            pic.GetPixel(x, y)[0] = uint8_t(v);
            pic.GetPixel(x, y)[1] = uint8_t(v >> 8);
        }
    return pic;
}

// The source corners are inclusive; x and y may be negative or lie beyond the destination, which
// leaves the clipping to Paste.
struct Placement {
    const char* what;
    long x, y, sx1, sy1, sx2, sy2;  // sx2 / sy2 of -1: the source's last column / row
};

// For the 23 x 9 figure on the 30 x 14 destination, x = 20 leaves source columns 0-9 in view and y
// = -4 leaves rows 4-8. The two part placements also reach beyond the 17 x 6 uniform sources (row
// 7, and column 19 with row 8), so there the source rectangle has to be clipped too.
constexpr Placement kPlacements[] = {
    {"inside", 3, 2, 0, 0, -1, -1},
    {"over the left edge", -5, 2, 0, 0, -1, -1},
    {"over the right edge", 20, 3, 0, 0, -1, -1},
    {"over the top edge", 2, -4, 0, 0, -1, -1},
    {"over the bottom edge", 4, 10, 0, 0, -1, -1},
    {"over the top left corner", -7, -3, 0, 0, -1, -1},
    {"over the bottom right corner", 25, 11, 0, 0, -1, -1},
    {"a part of the source", 6, 5, 4, 2, 15, 7},
    {"a part starting inside a run", 1, 1, 2, 3, 19, 8},
    {"one column", 9, 0, 11, 0, 11, -1},
    {"wider than the destination on both sides", -10, 0, 0, 0, -1, -1},
    {"entirely outside", 40, 0, 0, 0, -1, -1},
};

// The reference result. The paste goes through a fresh copy, so it takes the pixel path even if
// the source given has a run form.
std::vector<uint16_t> PastedPlain(const QelPicBlock& source, const Placement& p, bool h, bool v)
{
    const QelPicBlock plain(source);  // a copy carries no run form
    EXPECT_EQ(plain.GetOpaqueRuns(), nullptr);
    QelPicBlock dst = Destination();
    dst.Paste(plain, p.x, p.y, p.sx1, p.sy1, p.sx2 < 0 ? source.GetWidth() - 1 : p.sx2,
              p.sy2 < 0 ? source.GetHeight() - 1 : p.sy2, true, h, v, true, false);
    return Words(dst);
}

std::vector<uint16_t> PastedWithRuns(const QelPicBlock& source, const Placement& p, bool h, bool v)
{
    QelPicBlock withRuns(source);
    // Asked for with false, the form is built for the wholly opaque and wholly transparent sources
    // too, as the next check demands; otherwise those cases would compare the pixel path with
    // itself.
    withRuns.BuildOpaqueRuns(false);
    EXPECT_NE(withRuns.GetOpaqueRuns(), nullptr);
    QelPicBlock dst = Destination();
    // The arguments must stay the same as in PastedPlain, so that the run form is the one
    // difference between the two results.
    dst.Paste(withRuns, p.x, p.y, p.sx1, p.sy1, p.sx2 < 0 ? source.GetWidth() - 1 : p.sx2,
              p.sy2 < 0 ? source.GetHeight() - 1 : p.sy2, true, h, v, true, false);
    return Words(dst);
}

} // namespace

TEST(OpaqueRuns, RunsOfEachRowAreItsOpaqueStretches)
{
    QelPicBlock pic = Pic16(7, 3, {K, 1, 2, K, K, 3, K,  //
                                   K, K, K, K, K, K, K,  //
                                   4, 5, 6, 7, 8, 9, 10});
    const auto key = Colour16(K);
    pic.SetMask(key.data());
    const auto form = QelOpaqueRuns::Build(pic, false);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->RowCount(), 3);
    // A run is a start column and a length, not an end column: K 1 2 K K 3 K gives {1, 2} and {5,
    // 1}. A row without opaque pixels has RowBegin equal to RowEnd.
    auto runs = [&](long row) {
        std::vector<std::pair<int, int>> out;
        for (auto* r = form->RowBegin(row); r != form->RowEnd(row); ++r) out.emplace_back(r->start, r->length);
        return out;
    };
    EXPECT_EQ(runs(0), (std::vector<std::pair<int, int>>{{1, 2}, {5, 1}}));
    EXPECT_TRUE(runs(1).empty());
    EXPECT_EQ(runs(2), (std::vector<std::pair<int, int>>{{0, 7}}));
}

TEST(OpaqueRuns, TheOpaqueBoxIsTheLargestRectangleInsideEachRowsLongestRun)
{
    // '#' opaque, '.' the mask colour.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        QelOpaqueRuns::Box expected;
    };
    // Box corners are inclusive, and a right edge left of the left edge means empty. In the
    // rounded case columns 1-4 over four rows give 16 pixels, against 12 for the two full rows. In
    // the hole case the middle row has two runs of equal length and the first counts, so columns
    // 0-1 over three rows give 6, against 5 for one full row.
    const Case cases[] = {
        {"all opaque", {"###", "###"}, {0, 0, 2, 1}},
        {"rounded corners", {".####.", "######", "######", ".####."}, {1, 0, 4, 3}},
        {"wide and low beats narrow and tall", {"#.....", "######", "######", "#....."}, {0, 1, 5, 2}},
        {"the longer of two runs", {"##.###", "##.###"}, {3, 0, 5, 1}},
        {"a hole in the middle: the strip beside it", {"#####", "##.##", "#####"}, {0, 0, 1, 2}},
        {"nothing opaque", {"...", "..."}, {0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long w = long(c.rows[0].size()), h = long(c.rows.size());
        QelPicBlock pic(QelPicBlock::Color16, w, h);
        const auto key = Colour16(K);
        pic.SetMask(key.data());
        for (long y = 0; y < h; ++y)
            for (long x = 0; x < w; ++x) {
                const uint16_t v = c.rows[size_t(y)][size_t(x)] == '#' ? 0x0123 : K;
                pic.GetPixel(x, y)[0] = uint8_t(v);
                pic.GetPixel(x, y)[1] = uint8_t(v >> 8);
            }
        const auto form = QelOpaqueRuns::Build(pic, false);
        ASSERT_NE(form, nullptr);
        const QelOpaqueRuns::Box& box = form->OpaqueBox();
        // Corners are compared for filled boxes alone, so Build is free to choose how it stores an
        // empty one.
        EXPECT_EQ(box.Empty(), c.expected.Empty());
        if (!c.expected.Empty()) {
            EXPECT_EQ(box.left, c.expected.left);
            EXPECT_EQ(box.top, c.expected.top);
            EXPECT_EQ(box.right, c.expected.right);
            EXPECT_EQ(box.bottom, c.expected.bottom);
        }
    }
    // The figure: its one wholly opaque row is the largest.
    const auto figure = QelOpaqueRuns::Build(Figure(), false);
    // Row 1 has 23 pixels. The nearest rivals are the 21 of row 6 alone and the 12 of columns 4-7
    // over rows 6 to 8.
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->OpaqueBox().left, 0);
    EXPECT_EQ(figure->OpaqueBox().top, 1);
    EXPECT_EQ(figure->OpaqueBox().right, 22);
    EXPECT_EQ(figure->OpaqueBox().bottom, 1);
}

TEST(OpaqueRuns, PasteEqualsThePixelPasteClippedAndMirrored)
{
    const std::pair<const char*, QelPicBlock> sources[] = {
        {"figure", Figure()}, {"fully transparent", Uniform(K)}, {"fully opaque", Uniform(0x1234)}};
    for (const auto& [name, source] : sources)
        for (const Placement& p : kPlacements)
            for (int mirror = 0; mirror < 4; ++mirror) {
                // Bit 0 mirrors and bit 1 turns upside down, so the four values cover every
                // combination.
                const bool h = mirror & 1, v = mirror & 2;
                // Whole destinations are compared, so a write outside the clipped rectangle fails
                // the test as well.
                EXPECT_EQ(PastedWithRuns(source, p, h, v), PastedPlain(source, p, h, v))
                    << name << ", " << p.what << (h ? ", mirrored" : "") << (v ? ", upside down" : "");
            }
}

TEST(OpaqueRuns, PasteOverEqualsAFillAndThePixelPaste)
{
    const uint16_t fill = 0x2222;
    const auto fillBytes = Colour16(fill);
    const QelPicBlock source = Figure();
    const auto form = QelOpaqueRuns::Build(source, false);
    ASSERT_NE(form, nullptr);
    struct Part {
        long x, y, sx1, sy1, sx2, sy2;
    };
    // Every part fits inside the 30 x 14 destination, so PasteOver is compared here without any
    // clipping. The last two parts are a single column and a single row, the row being the one
    // with a lone opaque pixel.
    for (const Part& p : {Part{0, 0, 0, 0, 22, 8}, Part{5, 3, 3, 1, 20, 7}, Part{7, 2, 11, 0, 11, 8},
                          Part{1, 4, 0, 5, 22, 5}}) {
        QelPicBlock expected = Destination();
        // Fill takes inclusive corners, hence no + 1: the second part covers columns 5 to 5 + 20 -
        // 3 = 22 and rows 3 to 3 + 7 - 1 = 9. PasteOver has to give in one call what this fill and
        // the masked paste give in two.
        expected.Fill(p.x, p.y, p.x + p.sx2 - p.sx1, p.y + p.sy2 - p.sy1, fillBytes.data());
        expected.Paste(source, p.x, p.y, p.sx1, p.sy1, p.sx2, p.sy2, true, false, false, false, false);
        QelPicBlock dst = Destination();
        form->PasteOver(dst, source, p.x, p.y, p.sx1, p.sy1, p.sx2, p.sy2, fill);
        EXPECT_EQ(Words(dst), Words(expected)) << p.x << "," << p.y << " columns " << p.sx1 << "-" << p.sx2;
    }
}

TEST(OpaqueRuns, ReadPicturesHaveTheFormChangedOnesDropIt)
{
    // Mostly transparent, so the form is worth having on every processor.
    QelPicBlock sparse(QelPicBlock::Color16, 64, 8);
    const auto key = Colour16(K), ink = Colour16(0x0333);
    sparse.Fill(key.data());
    sparse.SetMask(key.data());
    // Columns 0-15 of 64 become opaque, a quarter of the picture.
    sparse.Fill(0, 0, 15, 7, ink.data());
    const std::string path = ::testing::TempDir() + "opaque_runs_sparse.qgb";
    {
        QelFile out;
        ASSERT_TRUE(out.Open(path.c_str(), 1));
        ASSERT_GT(sparse.SaveData(out), 0u);
    }
    auto readInto = [&](QelPicBlock& pic) {
        QelFile in;
        ASSERT_TRUE(in.Open(path.c_str(), 2));
        ASSERT_GT(pic.LoadData(in), 0u);
    };
    QelPicBlock target(QelPicBlock::Color16, 100, 20);
    // Two pastes are what it takes for a picture that was read to get its form, so a missing form
    // after this call means that the picture does not qualify.
    auto pasteTwice = [&](const QelPicBlock& pic) {
        for (int k = 0; k < 2; ++k) target.Paste(pic, 3, 4, true, false, false, true, false);
    };
    pasteTwice(sparse);
    EXPECT_EQ(sparse.GetOpaqueRuns(), nullptr) << "drawn, not read";
    QelPicBlock read;
    readInto(read);
    // The first paste leaves the picture without a form and the second one builds it, inside a
    // source that Paste takes without changing its pixels.
    target.Paste(read, 3, 4, true, false, false, true, false);
    EXPECT_EQ(read.GetOpaqueRuns(), nullptr) << "shown once";
    target.Paste(read, 3, 4, true, false, false, true, false);
    ASSERT_NE(read.GetOpaqueRuns(), nullptr) << "shown twice";
    const QelPicBlock copy(read);
    pasteTwice(copy);
    EXPECT_EQ(copy.GetOpaqueRuns(), nullptr) << "a copy is made to be changed";

    const QelPicBlock other = Uniform(0x0555);
    // Each entry changes a picture that has its form, in a different way. A new mask colour leaves
    // the pixels alone but moves the borders between opaque and transparent, so old runs would be
    // wrong. The flood fill starts at column 40, in the transparent part.
    const std::pair<const char*, std::function<void(QelPicBlock&)>> changes[] = {
        {"fill", [&](QelPicBlock& p) { p.Fill(2, 2, 3, 3, ink.data()); }},
        {"new mask colour", [&](QelPicBlock& p) { p.SetMask(ink.data()); }},
        {"pasted onto", [&](QelPicBlock& p) { p.Paste(other, 0, 0, true, false, false, true, false); }},
        {"new size", [&](QelPicBlock& p) { p.Reset(QelPicBlock::Color16, 8, 8); }},
        {"copied onto", [&](QelPicBlock& p) { p = other; }},
        {"mosaic", [&](QelPicBlock& p) { p.SetMosiac(other, 2, 2); }},
        {"flood fill", [&](QelPicBlock& p) { p.FloodFill(40, 4, ink.data(), nullptr); }},
        {"dropped by hand", [&](QelPicBlock& p) { p.DropOpaqueRuns(); }},
    };
    for (const auto& [what, change] : changes) {
        QelPicBlock pic;
        readInto(pic);
        pasteTwice(pic);
        ASSERT_NE(pic.GetOpaqueRuns(), nullptr) << what;
        change(pic);
        EXPECT_EQ(pic.GetOpaqueRuns(), nullptr) << what;
        // Dropping the form is not enough: the change must also end the picture's claim to one, or
        // the next two pastes would build it again.
        pasteTwice(pic);
        EXPECT_EQ(pic.GetOpaqueRuns(), nullptr) << what << ": a picture drawn on stays without";
    }
    std::remove(path.c_str());
}
