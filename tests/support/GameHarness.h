#pragma once
// What the game's tests share: the four program objects a test builds for itself, and where the
// default game data and the kept screenshots are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/shell/GameIntegration.h"
#include "game/sim/GameFlowControl.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"

namespace test_support {

// The program's objects, in the order the program builds them.
struct GameObjects {
    GameIntegration integration;
    GameFlowControl flow;
    QelOffScreenBuffer buffer;
    QelAudio audio;
};

// The default game data ./test.sh builds ($QEL_TEST_GAME_DIR); empty when not set.
inline std::filesystem::path GameDir() {
    const char* dir = std::getenv("QEL_TEST_GAME_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// Where screenshots of a test go: $QEL_SHOT_DIR to keep them, else the temporary directory.
inline std::string ShotDir() {
    const char* dir = std::getenv("QEL_SHOT_DIR");
    return dir ? dir : std::filesystem::temp_directory_path().string();
}

}  // namespace test_support

#define REQUIRE_GAME_DIR() \
    if (test_support::GameDir().empty()) GTEST_SKIP() << "QEL_TEST_GAME_DIR is not set (./test.sh sets it)";
