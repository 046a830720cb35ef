// The game's screens take a language's own pictures, animations and clips (Data/<code>/, <code>/)
// before the reference's, under the same keys; without them, or with damaged ones, the reference's.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/GameIntegration.h"
#include "game/shell/GameView.h"
#include "game/shell/ViewIds.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/image/QelDataGroup.h"
#include "qel/platform/HeadlessHost.h"
#include "qel/platform/TextCodec.h"

namespace fs = std::filesystem;
using test_support::GameDir;

namespace {

struct Picture {
    long width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool operator==(const Picture&) const = default;
};

Picture Copy(const QelPicBlock& pic) {
    Picture p{pic.GetWidth(), pic.GetHeight(), {}};
    p.pixels.assign(pic.GetDataPtr(), pic.GetDataPtr() + pic.GetSize());
    return p;
}

// The picture `key` of package `file` of the folder `data` (Data/ or Data/<code>/), read directly.
Picture FromPackage(const fs::path& data, const char* file, const std::string& key) {
    QelPicGroup package;
    QelPicBlock pic;
    if (!package.Open((data / file).c_str()) || !package.LoadPicture(&pic, qel::platform::Utf8ToBig5(key).c_str())) return {};
    return Copy(pic);
}

constexpr uint32_t kIoGroup = 0, kMenuGroup = 11, kStartGroup = 10;
constexpr uint32_t kActorSet = 0, kGameAnimSet = 1, kGeneAnimSet = 3, kStartAnimSet = 5;

class LanguageSets : public ::testing::Test {
protected:
    void SetUp() override {
        if (GameDir().empty()) GTEST_SKIP() << "QEL_TEST_GAME_DIR is not set (./test.sh sets it)";
        if (!fs::is_directory(GameDir() / "Data" / "qps")) GTEST_FAIL() << "the game data has no qps pictures";
        host = std::make_unique<qel::platform::HeadlessHost>(std::vector<qel::platform::ScriptEvent>{}, 100);
        game = std::make_unique<test_support::GameObjects>();
        test_support::StartObjects(*game, *host);
        view = static_cast<GameView*>(game->integration.FindView(kStartMenuViewId));
    }
    void TearDown() override { test_support::StopObjects(game); }

    // What a screen shows for the key: the picture CreateGamePic gives it.
    Picture Shown(uint32_t group, const std::string& key) {
        QelGuider pic = view->CreateGamePic(group, qel::platform::Utf8ToBig5(key).c_str());
        if (!pic.IsValid()) return {};
        Picture p = Copy(*game->buffer.GetPicBlockPtr(pic));
        game->buffer.RemovePic(pic);
        return p;
    }
    // The slot of the set the animation `key` was made from.
    uint32_t AnimSlot(uint32_t set, const std::string& key) {
        QelGuider anim = view->CreateGameAnim(set, qel::platform::Utf8ToBig5(key).c_str());
        EXPECT_TRUE(anim.IsValid()) << key;
        const uint32_t slot = anim.id;
        game->integration.DestroyAnim(anim);
        return slot;
    }

    std::unique_ptr<qel::platform::HeadlessHost> host;
    std::unique_ptr<test_support::GameObjects> game;
    GameView* view = nullptr;
};

// Pictures of the start menu, the main screen, the opening and an ending; the last columns say
// whether the key has words (and so a qps picture of its own).
struct ShownPicture {
    uint32_t group;
    const char* file;
    const char* key;
    bool worded;
};
constexpr ShownPicture kPictures[] = {
    {kMenuGroup, "MainMenu.QPG", "主畫面", true},          {kMenuGroup, "MainMenu.QPG", "談話_UP", true},
    {kMenuGroup, "MainMenu.QPG", "系統選項", true},        {kMenuGroup, "MainMenu.QPG", "視窗背景_春_10～14歲", true},
    {kMenuGroup, "MainMenu.QPG", "大吉", true},            {kStartGroup, "StartPic.QPG", "開頭_顯靈", true},
    {kIoGroup, "IO.QPG", "大唐皇帝_1", true},              {kMenuGroup, "MainMenu.QPG", "主畫面_春", false},
    {kMenuGroup, "MainMenu.QPG", "10～14胡服", false},
};

}  // namespace

TEST_F(LanguageSets, WithALanguageSetTheScreensShowItsPicturesUnderTheReferenceKeys) {
    // The pseudo-language and English, each drawn in its own words.
    for (const std::string code : {"qps", "en"}) {
        ASSERT_EQ(game->integration.UseLanguageData(code.c_str()), 0) << code;
        EXPECT_EQ(game->integration.LanguageDataCode(), code);
        for (const ShownPicture& s : kPictures) {
            const Picture reference = FromPackage(GameDir() / "Data", s.file, s.key);
            ASSERT_GT(reference.width, 0) << s.key;
            const Picture shown = Shown(s.group, s.key);
            if (s.worded) {
                const Picture own = FromPackage(GameDir() / "Data" / code, s.file, s.key);
                ASSERT_GT(own.width, 0) << s.key << " is not in the " << code << " set";
                EXPECT_TRUE(shown == own) << s.key << ": not the " << code << " picture";
                EXPECT_FALSE(shown == reference) << code << " " << s.key << ": the reference picture";
            } else {
                EXPECT_TRUE(shown == reference) << code << " " << s.key;
            }
        }
    }
}

TEST_F(LanguageSets, WithoutALanguageSetTheReferencePicturesAreShownAndSwitchingBackRestoresThem) {
    // The reference language, a language with no pictures of its own, and back from qps at run time.
    for (const char* code : {"zh_TW", "xx"}) {
        game->integration.UseLanguageData("qps");
        EXPECT_EQ(game->integration.UseLanguageData(code), 0) << code;
        for (const ShownPicture& s : kPictures)
            EXPECT_TRUE(Shown(s.group, s.key) == FromPackage(GameDir() / "Data", s.file, s.key)) << code << " " << s.key;
    }
}

TEST_F(LanguageSets, AnimationsWithWordsComeFromTheLanguageSetsSlotTheOthersFromTheReference) {
    struct Anim {
        uint32_t set;
        const char* key;
        bool worded;
    };
    const Anim anims[] = {{kGeneAnimSet, "小遊戲_成功", true},
                          {kActorSet, "筊杯_聖杯", true},
                          {kStartAnimSet, "開頭_蟠桃掉落", true},
                          {kGameAnimSet, "小遊戲_龍舟_河流", false},
                          {kActorSet, "農耕_老人", false}};
    ASSERT_EQ(game->integration.UseLanguageData("qps"), 0);
    for (const Anim& a : anims)
        EXPECT_EQ(AnimSlot(a.set, a.key), a.worded ? GameIntegration::kLanguageAnimSlot + a.set : a.set) << a.key;
    game->integration.UseLanguageData("zh_TW");
    for (const Anim& a : anims) EXPECT_EQ(AnimSlot(a.set, a.key), a.set) << a.key;
}

TEST_F(LanguageSets, ADamagedLanguageFileIsRefusedWithAMessageAndTheReferenceShown) {
    struct Damage {
        const char* what;
        std::string bytes;
    };
    // The start menu package of the language replaced by: bytes of no package, and a real package
    // of other keys (the opening's).
    std::ifstream other(GameDir() / "Data" / "StartPic.QPG", std::ios::binary);
    const Damage damages[] = {{"garbage", std::string(300, '\x5a')},
                              {"foreign keys", std::string(std::istreambuf_iterator<char>(other), {})}};
    const fs::path scratch = fs::temp_directory_path() / ("language-data-" + std::to_string(::getpid()));
    for (const Damage& d : damages) {
        fs::create_directories(scratch / "Data" / "qps");
        std::ofstream(scratch / "Data" / "qps" / "MainMenu.QPG", std::ios::binary) << d.bytes;
        game->integration.dataDir = (scratch.string() + "/Data/").c_str();
        testing::internal::CaptureStderr();
        EXPECT_EQ(game->integration.UseLanguageData("qps"), 1) << d.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("MainMenu.QPG"), std::string::npos) << d.what << ": " << said;
        EXPECT_TRUE(Shown(kMenuGroup, "主畫面") == FromPackage(GameDir() / "Data", "MainMenu.QPG", "主畫面")) << d.what;
    }
    fs::remove_all(scratch);
}

TEST_F(LanguageSets, ClipsComeFromTheLanguagesFolderWhenItHasThem) {
    const fs::path before = fs::current_path();
    fs::current_path(GameDir());  // the game opens its clips relative to the game directory
    game->integration.UseLanguageData("qps");
    EXPECT_EQ(game->integration.ClipFor("LOGO.AVI"), "qps/LOGO.AVI");
    EXPECT_EQ(game->integration.ClipFor("STAFF.AVI"), "qps/STAFF.AVI");
    game->integration.UseLanguageData("zh_TW");
    EXPECT_EQ(game->integration.ClipFor("LOGO.AVI"), "LOGO.AVI");
    game->integration.UseLanguageData("en");
    EXPECT_EQ(game->integration.ClipFor("LOGO.AVI"), "en/LOGO.AVI");
    EXPECT_EQ(game->integration.ClipFor("STAFF.AVI"), "en/STAFF.AVI");
    // A language without clips of its own plays the reference's.
    game->integration.UseLanguageData("xx");
    EXPECT_EQ(game->integration.ClipFor("STAFF.AVI"), "STAFF.AVI");
    fs::current_path(before);
}
