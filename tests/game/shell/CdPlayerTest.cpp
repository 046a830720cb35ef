/*
 * Runs CdPlayer against a scripted drive, so its restarting, stopping and error handling can be
 * checked without a disc. SetUp hands the drive to the player, and each test then steers it
 * through a borrowed pointer. Successful plays and stops are written to the fixture's own
 * counters. No thread or timer runs here: each KeepPlaying call stands for one tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/shell/CdPlayer.h"
#include "qel/platform/TrackPlayer.h"

namespace {

// A drive whose current track the test moves by hand; it records every play.
struct FakeDrive : qel::platform::TrackPlayer {
    int openError = 0;
    int playError = 0;
    int current = 0;
    bool open = false;
    std::vector<std::pair<int, int>>* plays;
    int* stops;
    FakeDrive(std::vector<std::pair<int, int>>* p, int* s) : plays(p), stops(s) {}
    int Open() override {
        // Open reports the error and stays closed unless openError is 0, and CurrentTrack then
        // answers false.
        open = openError == 0;
        return openError;
    }
    void Close() override { open = false; }
    void Stop() override { ++*stops; }
    int Play(int from, int to) override {
        // A refused play returns before it is recorded, so plays lists only the ranges the drive
        // accepted.
        if (playError) return playError;
        plays->emplace_back(from, to);
        current = from;
        return 0;
    }
    bool CurrentTrack(int& track) override {
        track = current;
        return open;
    }
};

struct CdPlayerTest : ::testing::Test {
    std::vector<std::pair<int, int>> plays;
    int stops = 0;
    FakeDrive* drive = nullptr;
    CdPlayer player;
    void SetUp() override {
        auto d = std::make_unique<FakeDrive>(&plays, &stops);
        // Taken before the move, which empties d; the fixture does not own the drive.
        drive = d.get();
        player.SetDevice(std::move(d));
    }
};

}  // namespace

TEST_F(CdPlayerTest, ATrackThatRanOutStartsAgainOnTheNextTick) {
    ASSERT_EQ(player.Open(), 0u);
    player.PlayTrack(5);
    player.KeepPlaying();
    EXPECT_EQ(plays.size(), 1u);  // still playing: nothing happens
    // Play(5, 6) ends where track 6 begins, so a current track of 6 means track 5 has run out.
    drive->current = 6;           // the drive reached the start of track 6
    player.KeepPlaying();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1], std::make_pair(5, 6));
}

TEST_F(CdPlayerTest, AfterStopTheMusicStaysOff) {
    ASSERT_EQ(player.Open(), 0u);
    player.PlayTrack(14);
    player.Stop();
    EXPECT_EQ(stops, 1);
    for (int i = 0; i < 5; ++i) player.KeepPlaying();
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(CdPlayerTest, TrackSixteenPlaysToTheNextAndTrack255WrapsToZero) {
    ASSERT_EQ(player.Open(), 0u);
    player.PlayTrack(16);
    player.PlayTrack(255);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0], std::make_pair(16, 17));
    // The end is the next track number: 255 + 1 = 256 is expected as 0.
    EXPECT_EQ(plays[1], std::make_pair(255, 0));
}

TEST_F(CdPlayerTest, AFailedOpenOrPlayLeavesThePlayerClosedForGood) {
    drive->openError = 2;
    EXPECT_NE(player.Open(), 0u);
    EXPECT_FALSE(player.IsOpen());
    EXPECT_NE(player.PlayTrack(3), 0u);
    EXPECT_TRUE(plays.empty());

    drive->openError = 0;
    ASSERT_EQ(player.Open(), 0u);
    drive->playError = 5;
    EXPECT_EQ(player.PlayTrack(3), 5u);
    EXPECT_FALSE(player.IsOpen());
    // The drive works again, but only another Open may revive the player, so this tick must not
    // start track 3.
    drive->playError = 0;
    player.KeepPlaying();
    EXPECT_TRUE(plays.empty());
}
