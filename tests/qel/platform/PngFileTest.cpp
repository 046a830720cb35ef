/*
 * Writes a small RGBA image, reads it back, then gives ReadPng files that are empty, foreign or
 * cut short. A refused read returns false, explains itself in the error text and does not touch
 * the caller's image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qel/platform/PngFile.h"

using namespace qel::platform;

TEST(PngFile, RoundTripsAndRefusesDamagedFiles) {
    auto dir = std::filesystem::temp_directory_path() / "qel_png_test";
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.png").string();
    RgbaImage img;
    img.width = 3;
    img.height = 2;
    // The second pixel has alpha 0 yet keeps its colour 4, 5, 6, so a writer or reader that
    // multiplied by alpha would fail here.
    img.pixels = {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 128, 10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255};
    std::string error;
    ASSERT_TRUE(WritePng(good, img, &error)) << error;
    RgbaImage back;
    ASSERT_TRUE(ReadPng(good, back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.pixels, img.pixels);

    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"not a png", "hello, world"},
        {"cut in the image data", bytes.substr(0, bytes.size() - 20)},
        {"cut after the header", bytes.substr(0, 40)},
    };
    for (const auto& c : cases) {
        const std::string path = (dir / "bad.png").string();
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before ReadPng opens it.
        std::ofstream(path, std::ios::binary) << c.content;
        RgbaImage out;
        // A width that none of the files holds, so a change would show.
        out.width = 99;
        error.clear();
        EXPECT_FALSE(ReadPng(path, out, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(out.width, 99) << c.name << ": a refused file leaves the image alone";
    }
    EXPECT_FALSE(ReadPng((dir / "missing.png").string(), back, &error));
}
