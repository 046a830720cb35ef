// Buttons built from control scripts: the stored script form, damaged scripts, the four looks
// under mouse moves, presses and releases, and the commands a parent's map receives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "IntegrationFixture.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/anim/QelAnimSetWriter.h"
#include "qel/app/QelButton.h"
#include "qel/app/QelControlScript.h"
#include "qel/audio/QelAudio.h"
#include "qel/audio/QelSndBlock.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/platform/WaveOut.h"

namespace {

namespace fs = std::filesystem;
using Command = std::pair<uint32_t, uint32_t>;  // code, sender id

// Built from the process id, so test processes running together use separate files.
std::string TempPath(const std::string& name) {
    return (fs::temp_directory_path() / ("qel_button_" + std::to_string(::getpid()) + "_" + name)).string();
}

std::vector<unsigned char> StoredBytes(const QelButtonScript& script) {
    // The array is not initialised, so Store has to write every one of the saveBytes bytes. Two
    // scripts are compared in these tests by comparing this stored form.
    unsigned char bytes[QelButtonScript::saveBytes];
    script.Store(bytes);
    return {std::begin(bytes), std::end(bytes)};
}

// Reads a script from a file holding exactly `bytes`.
unsigned long LoadFromBytes(QelButtonScript& script, const std::vector<unsigned char>& bytes) {
    const std::string path = TempPath("raw.bin");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before QelFile opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    QelFile file;
    EXPECT_TRUE(file.Open(path.c_str(), 2));
    // The number of bytes read, or 0 when the record is refused.
    const unsigned long got = script.LoadData(file);
    file.Close();
    fs::remove(path);
    return got;
}

// Only the low byte varies, so pictures made with different values can be told apart by their
// pixels.
QelPicBlock Solid(long width, long height, unsigned char value) {
    const unsigned char colour[2] = {value, 0x11};
    return QelPicBlock(QelPicBlock::Color16, width, height, colour);
}

// Four picture looks at (10, 20) - (109, 59), a press time of 300 ms.
QelButtonScript FourPictureScript() {
    QelButtonScript script;
    script.layer = 400;
    script.pressTime = 300;
    // Both corners are inclusive: 109 - 10 + 1 = 100 wide and 59 - 20 + 1 = 40 high, the size of
    // the four pictures in the package.
    script.area = QelRect(10, 20, 109, 59);
    // In status order: 0 up, 1 down, 2 mouse on, 3 disabled.
    const char* names[] = {"up", "down", "on", "off"};
    for (int s = 0; s < 4; ++s) script.SetLook(s, QelButtonScript::PictureLook, 0, names[s]);
    return script;
}

// A parent view whose map takes every button command from ids 100 to 199.
class ButtonParent : public RecordingView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    using RecordingView::RecordingView;
    // The handler is told the sender but not the code, so the code is a template argument and each
    // row of the map names its own instance.
    template <uint32_t Code>
    void OnButton(uint32_t sender) {
        commands.emplace_back(Code, sender);
    }
    // In order of arrival and not cleared by the fixture, so the tests compare the whole history
    // so far.
    std::vector<Command> commands;
};

// In the tests below 7 arrives when the mouse enters, 8 when it leaves, 3 when the button goes
// down, 4 when a press ends or the button is enabled again, 1 for the completed click and 5 when
// it is disabled. The id range is inclusive.
QAF_BEGIN_MESSAGE_MAP(ButtonParent, RecordingView)
QafOnCommand<&ButtonParent::OnButton<1>>(1, 100, 199),
QafOnCommand<&ButtonParent::OnButton<3>>(3, 100, 199),
QafOnCommand<&ButtonParent::OnButton<4>>(4, 100, 199),
QafOnCommand<&ButtonParent::OnButton<5>>(5, 100, 199),
QafOnCommand<&ButtonParent::OnButton<7>>(7, 100, 199),
QafOnCommand<&ButtonParent::OnButton<8>>(8, 100, 199),
QAF_END_MESSAGE_MAP()

// Pictures 100 x 40 of distinct colours for the four statuses, a 20 x 20 picture whose left half is
// the mask colour, an animation of two frames, and the control scripts that use them.
class ButtonTest : public IntegrationFixture {
protected:
    static constexpr uint32_t ViewId = 20;

    void SetUp() override {
        // Registered with the integration before the status is pushed, since PushStatus names the
        // view by its id. The fixture keeps a plain pointer and does not delete the view.
        parent = new ButtonParent(ViewId, &log);
        parent->SetIntegrationPtr(&integration);
        integration.AddView(parent);
        Wire();
        buffer.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, &host);
        integration.PushStatus(ViewId);
        // These pointers are static and shared by all windows, so they must be in place before a
        // test builds its first button.
        QelWnd::SetPointers(&integration, &flow, &buffer, &audio);

        QelPicBlock up = Solid(100, 40, 1), down = Solid(100, 40, 2), on = Solid(100, 40, 3),
                    off = Solid(100, 40, 4), half = Solid(20, 20, 5);
        // Differs in both bytes from the picture's own colour bytes, 5 and 0x11, so the right half
        // is not taken for masked.
        const unsigned char maskColour[2] = {9, 9};
        half.SetMask(maskColour);
        // Columns 0 to 9 of all 20 rows get the mask colour; columns 10 to 19 keep the solid
        // colour.
        for (long y = 0; y < 20; ++y)
            for (long x = 0; x < 10; ++x) std::memcpy(half.GetPixel(x, y), maskColour, 2);
        QelPackageWriter pics = QelPackageWriter::ForPictures();
        ASSERT_TRUE(pics.Add("up", up) && pics.Add("down", down) && pics.Add("on", on) && pics.Add("off", off) &&
                    pics.Add("half", half));
        ASSERT_TRUE(pics.Write(picPath.c_str())) << pics.GetError();

        QelAnimSetWriter anims(QelAnimSet::OpenOnDemand);
        anims.AddPicture(Solid(100, 40, 6));
        anims.AddPicture(Solid(100, 40, 7));
        ASSERT_TRUE(anims.AddUnit("glow", QelAnimSet::PlayLoop, 0, 0, 10, {{0, 0, 0}, {1, 0, 0}}));
        ASSERT_TRUE(anims.Write(animPath.c_str())) << anims.GetError();

        // One group or set of each kind, so every script in these tests uses index 0.
        integration.AllocateResourceArrays(1, 1, 1, 1);
        ASSERT_TRUE(integration.GetPicGroup(0)->Open(picPath.c_str()));
        ASSERT_TRUE(integration.GetAnimSet(0)->Open(animPath.c_str()));
    }

    void TearDown() override {
        // The pointers would otherwise outlive the fixture's objects. The buttons are locals of
        // the test bodies and are already destroyed at this point.
        QelWnd::SetPointers(nullptr, nullptr, nullptr, nullptr);
        // Removing a path that does not exist is not an error, so a setup that stopped halfway is
        // cleaned up as well.
        for (const std::string& path : {picPath, animPath, scriptPath}) fs::remove(path);
    }

    // Writes the scripts into the control-script package and opens it.
    void WriteScripts(std::vector<std::pair<const char*, QelButtonScript>> scripts) {
        QelPackageWriter writer = QelPackageWriter::ForControlScripts();
        // A failing ASSERT leaves only this helper. The calling test goes on, and its own ASSERT
        // on Build is what stops it.
        for (auto& [name, script] : scripts) ASSERT_TRUE(writer.Add(name, script));
        ASSERT_TRUE(writer.Write(scriptPath.c_str())) << writer.GetError();
        ASSERT_TRUE(integration.GetControlScriptGroup(0)->Open(scriptPath.c_str()));
    }

    bool Build(QelButton& button, const char* name, uint32_t id) {
        // Goes through the group's directory by name, so WriteScripts has to run first.
        return button.Create(*integration.GetControlScriptGroup(0), name, id, parent);
    }

    unsigned char Move(int32_t x, int32_t y) {
        // The result is 0 in these tests both when the button handles the move and when the parent
        // does. Which of them took it shows in parent->moves.
        return static_cast<unsigned char>(integration.DispatchHostMessage({WM_MOUSEMOVE, 0, x, y}));
    }
    void Press(int32_t x, int32_t y) { integration.DispatchHostMessage({WM_LBUTTONDOWN, MK_LBUTTON, x, y}); }
    void Release(int32_t x, int32_t y) { integration.DispatchHostMessage({WM_LBUTTONUP, 0, x, y}); }

    // The picture the button's own sprite shows at the moment.
    const QelPicBlock* ShownPicture(const QelButton& button) const {
        // Null when the sprite does not exist, and also when it shows no picture.
        const QelSprite* sprite = buffer.GetSpritePtr(button.GetButtonSprite());
        return sprite ? sprite->GetPicPtr() : nullptr;
    }
    const QelPicBlock* LookPicture(const QelButton& button, QelButton::Status s) const {
        // Gives the address of the look's block in the buffer. ShownPicture is compared with it by
        // address, so a picture with equal pixels would not pass for the same look.
        return buffer.GetPicBlockPtr(button.GetPicture(s));
    }
    // Compared with 1 exactly, so any other answer counts as not shown.
    bool SpriteShown(const QelButton& button) { return buffer.IsSpriteVisible(button.GetButtonSprite()) == 1; }

    ButtonParent* parent = nullptr;
    std::string picPath = TempPath("pics.QPG"), animPath = TempPath("anims.QAS"), scriptPath = TempPath("scripts.QCS");
};

TEST(ButtonScriptTest, StoredFormHasTheDocumentedLayoutAndReadsBackUnchanged) {
    // Nearly every field gets its own value, so a field stored in the wrong place or order shows
    // up in the bytes.
    QelButtonScript script;
    script.layer = -7;
    script.pressTime = 250;
    script.area = QelRect(1, 2, 3, 4);
    script.autoArea = 1;
    script.hitMode = 1;
    ASSERT_TRUE(script.SetLook(2, QelButtonScript::AnimationLook, 3, "glow"));
    ASSERT_TRUE(script.SetSound(2, 5, "ding"));
    const std::vector<unsigned char> bytes = StoredBytes(script);

    // Spot checks of the layout: the mouse-on entry starts at 26 + 2 x 76 = 178.
    EXPECT_EQ(bytes[0], 0xF9);
    // The press time starts at byte 4 and fits in its low byte. The layer before it is -7, or
    // 0xFFFFFFF9, whose low byte is 0xF9.
    EXPECT_EQ(bytes[4], 250);
    // The area takes four 4-byte values from byte 8: left at 8, top at 12, right at 16 and bottom
    // at 20.
    EXPECT_EQ(bytes[8 + 12], 4);
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(bytes[25], 1);
    // The hit mode is the last header byte, so the four entries of 76 bytes start at 26 and end at
    // 26 + 4 x 76 = 330.
    EXPECT_EQ(bytes[26], 1);         // status 0: no look
    // The flag is inverted: 1 stands for a status without a look, 0 for one that has a look.
    EXPECT_EQ(bytes[26 + 1], 0);     // status 0
    EXPECT_EQ(bytes[178], 0);        // status 2 has a look
    EXPECT_EQ(bytes[178 + 1], 2);    // its status
    EXPECT_EQ(bytes[178 + 5], 1);    // animation
    EXPECT_EQ(bytes[178 + 6], 3);    // set index
    // The name field runs from 10 to 40 within the entry, 31 bytes, which puts the sound's group
    // index at 41 and its name at 45.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[178 + 10])), "glow");
    EXPECT_EQ(bytes[178 + 41], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[178 + 45])), "ding");
    // 26 + 228 + 6 = 260, the low byte of a group index that was not set; -1 is stored as four
    // 0xFF bytes.
    EXPECT_EQ(bytes[26 + 3 * 76 + 6], 0xFF);  // status 3's group stays -1

    QelButtonScript loaded;
    EXPECT_EQ(LoadFromBytes(loaded, bytes), QelButtonScript::saveBytes);
    // Storing the loaded script again covers all fields at once, including those without a check
    // of their own.
    EXPECT_EQ(StoredBytes(loaded), bytes);
    EXPECT_EQ(loaded.area, QelRect(1, 2, 3, 4));
    EXPECT_EQ(loaded.GetControlType(), QelControlScript::Button);
    EXPECT_TRUE(loaded.GetLoadError().empty());

    // A name that fills its field leaves no room for the terminator.
    EXPECT_FALSE(script.SetLook(0, QelButtonScript::PictureLook, 0, std::string(31, 'x').c_str()));
    // 30 characters and the terminator exactly fill the 31 bytes.
    EXPECT_TRUE(script.SetLook(0, QelButtonScript::PictureLook, 0, std::string(30, 'x').c_str()));
    // Statuses run from 0 to 3.
    EXPECT_FALSE(script.SetLook(4, QelButtonScript::PictureLook, 0, "up"));
}

TEST(ButtonScriptTest, DamagedRecordsAreRefusedAndLeaveTheScriptAsItWas) {
    QelButtonScript good;
    good.SetLook(0, QelButtonScript::PictureLook, 0, "up");
    // Each case damages a copy of this record, so one case does not affect another.
    const std::vector<unsigned char> valid = StoredBytes(good);

    using Bytes = std::vector<unsigned char>;
    // Starts of the entries for statuses 1, 2 and 3: 102, 178 and 254. Being constexpr, they can
    // be used in the lambdas without a capture, and only lambdas without captures convert to the
    // plain function pointer in Case.
    constexpr size_t kEntry1 = 26 + 76, kEntry2 = 26 + 2 * 76, kEntry3 = 26 + 3 * 76;
    const struct Case {
        const char* what;
        void (*damage)(Bytes&);
        // Part of the message only; it is searched for in the load error, so the rest of the
        // wording is free to differ. The status is four bytes wide, so 0x80 in its top byte makes
        // it negative, and 31 letters fill a name field to its last byte.
        const char* error;
    } cases[] = {
        {"empty block", [](Bytes& b) { b.clear(); }, "truncated: 0 of 330"},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, "truncated: 329 of 330"},
        {"only the header", [](Bytes& b) { b.resize(26); }, "truncated: 26 of 330"},
        {"entry describes another status", [](Bytes& b) { b[kEntry1 + 1] = 3; }, "state 1: describes status 3"},
        {"negative status", [](Bytes& b) { b[kEntry1 + 4] = 0x80; }, "state 1: describes status"},
        {"unknown look type", [](Bytes& b) { b[kEntry1 + 5] = 2; }, "state 1: unknown look type 2"},
        {"look name without terminator", [](Bytes& b) { std::fill_n(b.begin() + kEntry2 + 10, 31, 'a'); },
         "state 2: look name"},
        {"sound name without terminator", [](Bytes& b) { std::fill_n(b.begin() + kEntry3 + 45, 31, 'b'); },
         "state 3: sound name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = valid;
        c.damage(bytes);

        // Filled with looks, a time and an area that the damaged record does not have, so even a
        // partly applied load would change its stored form.
        QelButtonScript script = FourPictureScript();
        const std::vector<unsigned char> before = StoredBytes(script);
        EXPECT_EQ(LoadFromBytes(script, bytes), 0u);
        EXPECT_NE(script.GetLoadError().find(c.error), std::string::npos) << script.GetLoadError();
        EXPECT_EQ(StoredBytes(script), before);
    }
}

TEST_F(ButtonTest, ScriptsAreReadBackFromAPackageByName) {
    QelButtonScript second = FourPictureScript();
    // The second script differs in mode and area, which shows that the name selects the right
    // block.
    second.hitMode = 2;
    second.area = QelRect(5, 6, 7, 8);
    WriteScripts({{"first", FourPictureScript()}, {"second", second}});
    QelControlScriptGroup& group = *integration.GetControlScriptGroup(0);

    QelButtonScript loaded;
    // Read in the opposite order to the writing, and into one object, so the second load must
    // replace everything the first one set.
    ASSERT_TRUE(group.LoadData(&loaded, "second"));
    EXPECT_EQ(StoredBytes(loaded), StoredBytes(second));
    ASSERT_TRUE(group.LoadData(&loaded, "first"));
    EXPECT_EQ(StoredBytes(loaded), StoredBytes(FourPictureScript()));

    QelButton button;
    ASSERT_TRUE(Build(button, "second", 100));
    EXPECT_EQ(button.GetId(), 100u);
    EXPECT_EQ(button.GetParent(), parent);
    EXPECT_EQ(parent->FindChild(100), &button);
    EXPECT_EQ(button.GetArea(), QelRect(5, 6, 7, 8));
    EXPECT_EQ(button.GetLayer(), 400);
    EXPECT_EQ(button.GetPressTime(), 300u);
    EXPECT_EQ(button.GetHitMode(), 2);
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
    // A new button shows its up look at once, before any mouse message.
    EXPECT_EQ(ShownPicture(button), LookPicture(button, QelButton::Up));
    // The sprite is placed at the area's upper left corner.
    EXPECT_EQ(buffer.GetSpriteCoordinate(button.GetButtonSprite()), Point<long>(5, 6));
}

TEST_F(ButtonTest, ADamagedScriptBuildsNothing) {
    // The group is opened on the intact file; the block is cut afterwards and is read only when
    // the button is built.
    WriteScripts({{"good", FourPictureScript()}});
    // A package whose only block is cut short: the directory is valid, the payload is not.
    {
        std::ifstream in(scriptPath, std::ios::binary);
        // The extra parentheses keep the line from being parsed as a function declaration.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // The block is 330 bytes long, so losing the last 100 bytes leaves too little for a full
        // record.
        bytes.resize(bytes.size() - 100);
        std::ofstream(scriptPath, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Taken before the attempt, so the checks below show that a failed Create leaves no picture or
    // sprite behind.
    const unsigned long pictures = buffer.GetPicNum(), sprites = buffer.GetSpriteNum();
    QelButton button;
    EXPECT_FALSE(Build(button, "good", 100));
    EXPECT_EQ(parent->FindChild(100), nullptr);
    EXPECT_EQ(button.GetParent(), nullptr);
    EXPECT_FALSE(button.GetButtonSprite().IsValid());
    EXPECT_EQ(buffer.GetPicNum(), pictures);
    EXPECT_EQ(buffer.GetSpriteNum(), sprites);
}

TEST_F(ButtonTest, AMissingScriptGivesAButtonWithoutLooksThatStillReactsToItsZeroArea) {
    WriteScripts({{"good", FourPictureScript()}});
    QelButton button;
    // Unlike a damaged script, a name that is not in the package does not make Create fail. The
    // button keeps its default values.
    ASSERT_TRUE(Build(button, "absent", 100));
    EXPECT_EQ(button.GetArea(), QelRect());
    for (int s = 0; s < QelButton::StatusCount; ++s) EXPECT_EQ(button.GetLookFlags(QelButton::Status(s)), 0);
    EXPECT_EQ(ShownPicture(button), nullptr);
    // The default area has both corners at (0, 0). As the corners are inclusive it still holds one
    // pixel, and this move hits it.
    EXPECT_EQ(Move(0, 0), 0);
    EXPECT_EQ(button.GetStatus(), QelButton::MouseOn);
    EXPECT_EQ(parent->commands, (std::vector<Command>{{7, 100}}));
}

TEST_F(ButtonTest, HoverFollowsTheInclusiveAreaAndReportsEnterAndLeaveOnce) {
    WriteScripts({{"b", FourPictureScript()}});
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 150));
    struct Step {
        int32_t x, y;
        unsigned char consumed;
        QelButton::Status status;
        // The full list since the start, not just what this step adds, so a repeated enter or
        // leave would be noticed.
        std::vector<Command> commandsAfter;
    };
    // Tests both sides of the edges: x = 9 is outside and 10 inside, 109 is inside and 110
    // outside.
    const Step steps[] = {
        {9, 20, 0, QelButton::Up, {}},  // outside: the parent's own move row takes it
        {10, 20, 0, QelButton::MouseOn, {{7, 150}}},
        {50, 40, 0, QelButton::MouseOn, {{7, 150}}},
        {109, 59, 0, QelButton::MouseOn, {{7, 150}}},
        {110, 59, 0, QelButton::Up, {{7, 150}, {8, 150}}},
        {300, 300, 0, QelButton::Up, {{7, 150}, {8, 150}}},
    };
    int parentMoves = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.x) + "," + std::to_string(step.y));
        // Counts the parent's moves step by step; a step taken by the button adds 0.
        const int before = parent->moves;
        EXPECT_EQ(Move(step.x, step.y), step.consumed);
        EXPECT_EQ(button.GetStatus(), step.status);
        EXPECT_EQ(button.IsMouseOn(), step.status == QelButton::MouseOn);
        EXPECT_EQ(ShownPicture(button), LookPicture(button, step.status));
        EXPECT_EQ(parent->commands, step.commandsAfter);
        parentMoves += parent->moves - before;
    }
    // The button consumes only the two moves that change its hover state.
    EXPECT_EQ(parentMoves, 4);
}

TEST_F(ButtonTest, AClickShowsTheDownLookForThePressTimeThenReportsReleaseAndClick) {
    WriteScripts({{"b", FourPictureScript()}});
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 101));
    std::vector<const QelPicBlock*> shownDuringWait;
    // The press waits inside its handler, so the parent's timer is the place from which the look
    // during the wait can be seen.
    parent->onTimer = [&] { shownDuringWait.push_back(ShownPicture(button)); };

    const uint32_t timersBefore = host.Timers();
    // Returns only after the press time has passed, so the checks below see the finished click.
    Press(20, 30);
    EXPECT_EQ(host.Timers() - timersBefore, 3u);  // 300 ms of 100 ms ticks
    EXPECT_EQ(shownDuringWait, std::vector<const QelPicBlock*>(3, LookPicture(button, QelButton::Down)));
    // The press comes without a move before it, so the button first reports the enter (7), then
    // down (3), release (4) and click (1).
    EXPECT_EQ(parent->commands, (std::vector<Command>{{7, 101}, {3, 101}, {4, 101}, {1, 101}}));
    EXPECT_EQ(parent->leftClicks, 0);
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
    EXPECT_EQ(ShownPicture(button), LookPicture(button, QelButton::Up));
    // Hover is kept apart from the status: after the click the status is Up while the mouse still
    // counts as being on the button.
    EXPECT_TRUE(button.IsMouseOn());

    // Releasing inside changes nothing; releasing outside is a leave.
    Release(20, 30);
    EXPECT_EQ(parent->commands.size(), 4u);
    // The point is outside the area, so the hover left over from the press ends here with command
    // 8.
    Release(200, 300);
    EXPECT_EQ(parent->commands.back(), Command(8, 101));
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
}

TEST_F(ButtonTest, APressOutsideTheButtonPassesToTheParent) {
    WriteScripts({{"b", FourPictureScript()}});
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 101));
    const uint32_t timersBefore = host.Timers();
    Press(200, 200);
    // No timer passed: a press that misses does not start the wait for the press time.
    EXPECT_EQ(host.Timers(), timersBefore);
    EXPECT_TRUE(parent->commands.empty());
    EXPECT_EQ(parent->leftClicks, 1);
}

TEST_F(ButtonTest, CommandsFromIdsOutsideTheParentsRangeReachNoHandler) {
    WriteScripts({{"b", FourPictureScript()}});
    QelButton button;
    // 200 is one above the last id in the parent's map.
    ASSERT_TRUE(Build(button, "b", 200));
    Press(20, 30);
    EXPECT_TRUE(parent->commands.empty());
    // The click runs through to the end even though no handler takes its commands.
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTheMouseAndLetsItPass) {
    WriteScripts({{"b", FourPictureScript()}});
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 102));
    // Hovering first means the button is disabled from MouseOn and not from Up.
    Move(20, 30);
    ASSERT_EQ(button.GetStatus(), QelButton::MouseOn);

    EXPECT_TRUE(button.Enable(0));
    // Enable returns whether the state changed, so repeating the same value gives false.
    EXPECT_FALSE(button.Enable(0));
    EXPECT_EQ(button.GetStatus(), QelButton::Disabled);
    EXPECT_EQ(ShownPicture(button), LookPicture(button, QelButton::Disabled));
    // Only 5 follows the enter: disabling a hovered button sends no leave command.
    EXPECT_EQ(parent->commands, (std::vector<Command>{{7, 102}, {5, 102}}));

    const int movesBefore = parent->moves;
    Move(300, 300);
    Press(20, 30);
    Release(20, 30);
    // The one move goes to the parent, as does the press inside the area, and the button's status
    // and command list stay as they were.
    EXPECT_EQ(parent->moves, movesBefore + 1);
    EXPECT_EQ(parent->leftClicks, 1);
    EXPECT_EQ(button.GetStatus(), QelButton::Disabled);
    EXPECT_EQ(parent->commands.size(), 2u);

    EXPECT_TRUE(button.Enable(1));
    EXPECT_FALSE(button.Enable(1));
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
    EXPECT_EQ(ShownPicture(button), LookPicture(button, QelButton::Up));
    // Enabling reports the same code, 4, as the end of a press.
    EXPECT_EQ(parent->commands.back(), Command(4, 102));
}

TEST_F(ButtonTest, WithButtonsIgnoringTheMouseNothingChangesOrIsConsumed) {
    WriteScripts({{"b", FourPictureScript()}});
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 103));
    // Set after the button is built, which shows that the setting is looked at when a message
    // arrives and not only at creation.
    integration.SetButtonType(QelIntegration::ButtonIgnoresMouse);
    Move(20, 30);
    Press(20, 30);
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
    EXPECT_EQ(ShownPicture(button), LookPicture(button, QelButton::Up));
    EXPECT_TRUE(parent->commands.empty());
    EXPECT_EQ(parent->moves, 1);
    EXPECT_EQ(parent->leftClicks, 1);
}

TEST_F(ButtonTest, AnimationLooksReplaceTheSpriteAndStatusesWithoutALookShowTheUpLook) {
    QelButtonScript script;
    script.area = QelRect(10, 20, 109, 59);
    // One tick of 100 ms, so the wait during the press is seen exactly once.
    script.pressTime = 100;
    script.SetLook(QelButton::Up, QelButtonScript::PictureLook, 0, "up");
    script.SetLook(QelButton::MouseOn, QelButtonScript::AnimationLook, 0, "glow");
    WriteScripts({{"anim", script}});
    QelButton button;
    ASSERT_TRUE(Build(button, "anim", 104));
    // The flags combine: a look that is an animation has both bits, a status without a look has 0.
    EXPECT_EQ(button.GetLookFlags(QelButton::MouseOn), QelButton::HasLook | QelButton::IsAnimation);
    EXPECT_EQ(button.GetLookFlags(QelButton::Down), 0);
    QelGuider glow = button.GetAnimation(QelButton::MouseOn);
    ASSERT_TRUE(glow.IsValid());
    QelGuider* glowSprite = integration.GetSprite(glow);
    ASSERT_NE(glowSprite, nullptr);
    EXPECT_EQ(buffer.GetSpriteCoordinate(*glowSprite), Point<long>(10, 20));

    // Entering starts the animation and swaps the two sprites: the animation's own becomes visible
    // and the button's is hidden.
    Move(20, 30);
    EXPECT_TRUE(integration.IsAnimActive(glow));
    EXPECT_EQ(buffer.IsSpriteVisible(*glowSprite), 1);
    EXPECT_FALSE(SpriteShown(button));

    // Down has no look: the press shows the up picture on the button's sprite.
    std::vector<std::pair<const QelPicBlock*, bool>> duringWait;
    // Records the visibility as well, because the button's sprite was hidden by the hover and has
    // to come back for the press.
    parent->onTimer = [&] { duringWait.emplace_back(ShownPicture(button), SpriteShown(button)); };
    Press(20, 30);
    ASSERT_EQ(duringWait.size(), 1u);
    EXPECT_EQ(duringWait[0].first, LookPicture(button, QelButton::Up));
    EXPECT_TRUE(duringWait[0].second);
    EXPECT_FALSE(integration.IsAnimActive(glow));
    EXPECT_EQ(button.GetStatus(), QelButton::Up);

    // The hover flag outlasts the click, so a move within the area is not an enter and the
    // animation stays stopped. It takes a leave and a new enter to start it again.
    Move(30, 30);  // still inside: no new entry
    EXPECT_FALSE(integration.IsAnimActive(glow));
    Move(300, 30);
    Move(30, 30);
    EXPECT_TRUE(integration.IsAnimActive(glow));
    Move(300, 30);
    EXPECT_FALSE(integration.IsAnimActive(glow));
    EXPECT_EQ(buffer.IsSpriteVisible(*glowSprite), 0);
    EXPECT_TRUE(SpriteShown(button));
    EXPECT_EQ(ShownPicture(button), LookPicture(button, QelButton::Up));
}

TEST_F(ButtonTest, AutoAreaTakesTheBoundsOfTheUpLook) {
    QelButtonScript withPicture = FourPictureScript();
    withPicture.autoArea = 1;
    // A 2 x 2 area whose upper left corner is kept while its size is replaced.
    withPicture.area = QelRect(20, 30, 21, 31);
    QelButtonScript withoutLook;
    withoutLook.autoArea = 1;
    withoutLook.area = QelRect(20, 30, 21, 31);
    WriteScripts({{"pic", withPicture}, {"none", withoutLook}});
    QelButton a, b;
    ASSERT_TRUE(Build(a, "pic", 105));
    ASSERT_TRUE(Build(b, "none", 106));
    // Picture size 100 x 40 with inclusive corners: 20 + 100 - 1 = 119 and 30 + 40 - 1 = 69.
    EXPECT_EQ(a.GetArea(), QelRect(20, 30, 119, 69));
    const QelRect none = b.GetArea();
    EXPECT_EQ(none.left, 20);
    EXPECT_EQ(none.top, 30);
    // Without an up look the size is 0 x 0, so right is 20 + 0 - 1 = 19 and bottom 30 + 0 - 1 =
    // 29. Right lies left of left, which is how an inclusive rectangle expresses being empty.
    EXPECT_EQ(none.right, 19);
    EXPECT_EQ(none.bottom, 29);
}

TEST_F(ButtonTest, HitModeOneTestsTheShownPicturesMaskAndOtherModesFreezeTheHover) {
    QelButtonScript masked;
    // A single pixel. That (219, 219) still hits shows that mode 1 goes by the picture placed at
    // this corner and not by the area.
    masked.area = QelRect(200, 200, 200, 200);
    masked.hitMode = 1;
    // The only look. The picture is also shown while the mouse is on the button, so the same mask
    // decides when the hover ends.
    masked.SetLook(QelButton::Up, QelButtonScript::PictureLook, 0, "half");
    QelButtonScript frozen = FourPictureScript();
    frozen.hitMode = 2;
    WriteScripts({{"masked", masked}, {"frozen", frozen}});
    QelButton maskedButton, frozenButton;
    ASSERT_TRUE(Build(maskedButton, "masked", 107));
    ASSERT_TRUE(Build(frozenButton, "frozen", 108));

    // Less the corner at 200, the x values are 5 (masked), 15 (solid), 19 (last column), 20
    // (outside) and 0 (masked). Hits and misses alternate, so both entering and leaving are
    // tested.
    const struct {
        int32_t x, y;
        bool on;
    } cases[] = {{205, 205, false}, {215, 205, true}, {219, 219, true}, {220, 205, false}, {200, 200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Move(c.x, c.y);
        EXPECT_EQ(maskedButton.IsMouseOn(), c.on);
    }
    // Inside the frozen button's area of (10, 20) to (109, 59); in mode 0 this move would be an
    // enter.
    Move(20, 30);
    EXPECT_FALSE(frozenButton.IsMouseOn());
    EXPECT_EQ(frozenButton.GetStatus(), QelButton::Up);
}

TEST_F(ButtonTest, HidingHidesEveryLookAndShowingReturnsToUp) {
    QelButtonScript script = FourPictureScript();
    // Both statuses use the same unit, but each look has an animation handle of its own.
    script.SetLook(QelButton::MouseOn, QelButtonScript::AnimationLook, 0, "glow");
    script.SetLook(QelButton::Disabled, QelButtonScript::AnimationLook, 0, "glow");
    WriteScripts({{"b", script}});
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 109));
    // Brings the animation on screen, so that hiding has more to hide than the button's own
    // sprite.
    Move(20, 30);
    QelGuider* glowSprite = integration.GetSprite(button.GetAnimation(QelButton::MouseOn));
    ASSERT_NE(glowSprite, nullptr);
    ASSERT_EQ(buffer.IsSpriteVisible(*glowSprite), 1);

    EXPECT_TRUE(button.Show(0));
    // Like Enable, Show returns whether anything changed.
    EXPECT_FALSE(button.Show(0));
    EXPECT_EQ(buffer.IsSpriteVisible(*glowSprite), 0);
    EXPECT_FALSE(SpriteShown(button));
    const size_t commandsBefore = parent->commands.size();
    Move(300, 300);
    Press(20, 30);
    EXPECT_EQ(parent->commands.size(), commandsBefore);
    // The press lies inside the area, but a hidden button lets it through to the parent.
    EXPECT_EQ(parent->leftClicks, 1);

    // Disabling a hidden button plays its disabled animation out of sight.
    QelGuider disabledLook = button.GetAnimation(QelButton::Disabled);
    QelGuider* disabledSprite = integration.GetSprite(disabledLook);
    ASSERT_NE(disabledSprite, nullptr);
    EXPECT_TRUE(button.Enable(0));
    EXPECT_TRUE(integration.IsAnimActive(disabledLook));
    EXPECT_EQ(buffer.IsSpriteVisible(*disabledSprite), 0);
    EXPECT_FALSE(SpriteShown(button));
    EXPECT_TRUE(button.Enable(1));
    EXPECT_FALSE(integration.IsAnimActive(disabledLook));
    // Enabling a hidden button stops the disabled animation but does not bring the up picture on
    // screen; that is left to Show.
    EXPECT_FALSE(SpriteShown(button));

    EXPECT_TRUE(button.Show(1));
    EXPECT_FALSE(button.Show(1));
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
    EXPECT_TRUE(SpriteShown(button));
    EXPECT_EQ(ShownPicture(button), LookPicture(button, QelButton::Up));
    // The button was hidden while hovered. Showing it does not take up that hover again, so its
    // animation stays stopped.
    EXPECT_FALSE(integration.IsAnimActive(button.GetAnimation(QelButton::MouseOn)));
}

TEST_F(ButtonTest, MovePlacesTheAreaSpriteAndAnimations) {
    QelButtonScript script = FourPictureScript();
    script.SetLook(QelButton::MouseOn, QelButtonScript::AnimationLook, 0, "glow");
    WriteScripts({{"b", script}});
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 110));
    EXPECT_TRUE(button.Move(300, 400, 1));
    // The size is kept: 300 + 99 = 399 and 400 + 39 = 439.
    EXPECT_EQ(button.GetArea(), QelRect(300, 400, 399, 439));
    EXPECT_EQ(buffer.GetSpriteCoordinate(button.GetButtonSprite()), Point<long>(300, 400));
    EXPECT_EQ(buffer.GetSpriteCoordinate(*integration.GetSprite(button.GetAnimation(QelButton::MouseOn))),
              Point<long>(300, 400));
    // Inside the old area and outside the new one, so a hit test on the old place would be noticed
    // here.
    Move(20, 30);
    EXPECT_EQ(button.GetStatus(), QelButton::Up);
    Move(310, 410);
    EXPECT_EQ(button.GetStatus(), QelButton::MouseOn);
}

TEST_F(ButtonTest, DestroyReleasesEverythingAndLeavesTheParent) {
    QelButtonScript script = FourPictureScript();
    script.SetLook(QelButton::MouseOn, QelButtonScript::AnimationLook, 0, "glow");
    WriteScripts({{"b", script}});
    // Counted before the build, as the level that Destroy has to return to.
    const unsigned long pictures = buffer.GetPicNum(), sprites = buffer.GetSpriteNum();
    QelButton button;
    ASSERT_TRUE(Build(button, "b", 111));
    // A copy of the handle, so the animation can still be looked up after Destroy has cleared the
    // button's own handles.
    QelGuider glow = button.GetAnimation(QelButton::MouseOn);
    // Shows that the build did load pictures; without it the equal counts below would prove
    // nothing.
    EXPECT_GT(buffer.GetPicNum(), pictures);

    EXPECT_TRUE(button.Destroy());
    EXPECT_EQ(buffer.GetPicNum(), pictures);
    EXPECT_EQ(buffer.GetSpriteNum(), sprites);
    EXPECT_EQ(integration.GetSprite(glow), nullptr);
    EXPECT_EQ(parent->FindChild(111), nullptr);
    EXPECT_FALSE(button.IsShown());
    for (int s = 0; s < QelButton::StatusCount; ++s) {
        EXPECT_FALSE(button.GetPicture(QelButton::Status(s)).IsValid());
        EXPECT_FALSE(button.GetAnimation(QelButton::Status(s)).IsValid());
    }
    // The parent's own rows take the mouse again.
    Move(20, 30);
    EXPECT_EQ(parent->moves, 1);
    EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ButtonTest, AButtonWithoutAParentSendsItsCommandsNowhere) {
    WriteScripts({{"b", FourPictureScript()}});
    QelButton button;
    ASSERT_TRUE(button.Create(*integration.GetControlScriptGroup(0), "b", 112, nullptr));
    // Called directly, since with no parent there is no view to pass the mouse message on to the
    // button.
    EXPECT_EQ(button.OnMouseMove(0, 20, 30), 0);
    // The status changes as usual; only the command has no receiver.
    EXPECT_EQ(button.GetStatus(), QelButton::MouseOn);
    EXPECT_TRUE(parent->commands.empty());
    button.Destroy();
}

// A player on a counting device and a sound package of two sounds.
class ButtonSoundTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it is checked here
        // before the half-built fixture is used further.
        if (HasFatalFailure()) return;
        QelSndBlock hover, click;
        const unsigned char samples[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        ASSERT_TRUE(hover.SetSamples(1, 22050, 16, samples, 4));
        ASSERT_TRUE(click.SetSamples(1, 22050, 16, samples, 8));
        QelPackageWriter writer = QelPackageWriter::ForSounds();
        ASSERT_TRUE(writer.Add("hover", hover) && writer.Add("click", click));
        ASSERT_TRUE(writer.Write(soundPath.c_str())) << writer.GetError();
        ASSERT_TRUE(integration.GetSndGroup(0)->Open(soundPath.c_str()));
        // The device system has to be in place before Initialize, which opens the player on it.
        audio.SetWaveOutSystem(&system);
        ASSERT_TRUE(audio.Initialize(1, 22050, 16, 0, 0));
    }
    void TearDown() override {
        audio.Exit();  // the device belongs to `system`, which goes first
        fs::remove(soundPath);
        // Called last, so the shared window pointers stay set until the player has shut down.
        ButtonTest::TearDown();
    }

    qel::platform::CountingWaveOutSystem system{{qel::platform::WaveOutCaps{"test", qel::platform::AllStandardFormats, 1}}};
    std::string soundPath = TempPath("sounds.QSG");
};

TEST_F(ButtonSoundTest, EachLookPlaysItsOwnSoundAndDestroyReleasesThem) {
    QelButtonScript script = FourPictureScript();
    script.SetSound(QelButton::MouseOn, 0, "hover");
    script.SetSound(QelButton::Down, 0, "click");
    QelButtonScript withoutLook;
    withoutLook.SetSound(QelButton::Up, 0, "click");  // no look: the sound is not loaded
    WriteScripts({{"b", script}, {"silent", withoutLook}});
    QelButton button, silent;
    ASSERT_TRUE(Build(button, "b", 120));
    ASSERT_TRUE(Build(silent, "silent", 121));
    EXPECT_FALSE(silent.GetSound(QelButton::Up).IsValid());
    EXPECT_FALSE(button.GetSound(QelButton::Up).IsValid());
    // Copies taken while the button exists, so the player can be asked about both sounds after
    // Destroy.
    const QelGuider hover = button.GetSound(QelButton::MouseOn), click = button.GetSound(QelButton::Down);
    ASSERT_TRUE(hover.IsValid());
    ASSERT_TRUE(click.IsValid());
    // Building shows the up look, which has no sound here, and the sounds loaded for other looks
    // do not start by themselves.
    EXPECT_FALSE(audio.GetCurrentSound().IsValid());

    Move(20, 30);
    EXPECT_EQ(audio.GetCurrentSound(), hover);
    Move(21, 30);  // no change of look, no new sound
    EXPECT_EQ(audio.GetCurrentSound(), hover);

    std::vector<QelGuider> playingDuringPress;
    // The down look is gone when Press returns, so its sound is recorded from within the wait.
    parent->onTimer = [&] { playingDuringPress.push_back(audio.GetCurrentSound()); };
    Press(20, 30);
    ASSERT_FALSE(playingDuringPress.empty());
    // Only the first tick is compared; the test leaves open how long the short sound goes on
    // playing.
    EXPECT_EQ(playingDuringPress.front(), click);

    EXPECT_TRUE(button.Destroy());
    EXPECT_EQ(audio.GetSound(hover), nullptr);
    EXPECT_EQ(audio.GetSound(click), nullptr);
    silent.Destroy();
}

TEST(ButtonStatusText, NamesTheStatusesInOrder) {
    const char* expected[] = {"UP", "DOWN", "MOUSE_ON", "DISABLED"};
    // The index is the status number, the same order the stored entries and SetLook use.
    for (int s = 0; s < QelButton::StatusCount; ++s) EXPECT_STREQ(QelButton::StatusText[s], expected[s]);
}

}  // namespace
