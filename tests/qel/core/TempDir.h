/*
 * Puts raw bytes on disk and reads them back through standard streams, so the file classes under
 * test are checked by independent code. SetUp fills dir before the test body runs, and the other
 * helpers build their paths on it.
 */
#pragma once
// A scratch directory for file tests, removed with everything in it at the end of the test.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // afterwards holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "qelcoreXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // This overload reports errors here instead of throwing, so a failed clean-up does not
        // fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    // A missing file gives an empty vector, just as an empty file does.
    std::vector<unsigned char> ReadBytes(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir;
};
