// A view with buttons from a control script, and a modal wait: two buttons are built from button
// scripts of a control-script package (their looks from a picture package); a click on "wait"
// waits a second inside its handler while ticks go on, then a marker shows how many there were.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <qel/app/QafMessages.h>
#include <qel/app/QelButton.h>
#include <qel/app/QelGameFlowControl.h>
#include <qel/app/QelIntegration.h>
#include <qel/app/QelView.h>
#include <qel/audio/QelAudio.h>
#include <qel/compositor/QelOffScreenBuffer.h>
#include <qel/image/QelDataGroup.h>
#include <qel/image/QelPackageWriter.h>

#include "../common/ExampleHost.h"
#include "../common/Pictures.h"

namespace {

using example::Bytes;
namespace fs = std::filesystem;
constexpr uint32_t kViewId = 1, kWaitButton = 100, kOtherButton = 101;
constexpr uint16_t kBack = 0x2108, kUp = 0x4210, kOn = 0x5EF7, kDown = 0x7FE0;
enum BannerLook { Idle, Waiting, Done, Other };
constexpr uint16_t kBannerColours[4] = {kUp, 0x7E00, 0x03E0, kDown};
// The integration, opening its packages: one of each kind the buttons need.
struct ExampleIntegration : QelIntegration {
    bool OpenPackages(const std::string& pictures, const std::string& scripts) {
        AllocateResourceArrays(1, 1, 1, 1);
        return GetPicGroup(0)->Open(pictures.c_str()) && GetControlScriptGroup(0)->Open(scripts.c_str());
    }
};

struct ExampleFlow : QelGameFlowControl { void OnUserEvent(long) override {} };  // sends no user events

// The view: a banner, the two buttons and the marker; its map takes the buttons' clicks.
class ButtonsView : public QelView {
    QAF_DECLARE_MESSAGE_MAP()
public:
    explicit ButtonsView(ExampleIntegration& owner) : owner(owner) { SetIntegrationStatus(kViewId); }
    QelIntegration* GetIntegrationPtr() override { return &owner; }
    void SetIntegrationPtr(QelIntegration*) override {}
    void SetGameFlowControlPtr(QelGameFlowControl*) override {}
    unsigned char Enable() override {
        QelOffScreenBuffer& osb = *pQOSB;
        osb.CreateSprite(example::Filled(osb, 640, 480, kBack), 100);
        for (int k : {Idle, Waiting, Done, Other}) bannerLooks[k] = example::Filled(osb, 400, 40, kBannerColours[k]);
        banner = osb.CreateSprite(bannerLooks[Idle], 50);
        osb.MoveSprite(banner, 120, 60);
        marker = osb.CreateSprite(example::Filled(osb, 10, 30, kBannerColours[Done]), 40);
        osb.MoveSprite(marker, 120, 400);
        waitButton.Create(*owner.GetControlScriptGroup(0), "wait", kWaitButton, this);
        otherButton.Create(*owner.GetControlScriptGroup(0), "other", kOtherButton, this);
        osb.Redraw(true, true);
        return QelView::Enable();
    }
    unsigned char Disable() override {
        for (QelButton* button : {&waitButton, &otherButton}) button->Destroy();  // while the compositor is there
        return QelView::Disable();
    }
    // The modal wait: WaitTime dispatches the host's messages until a second has passed.
    void OnWaitClicked(uint32_t) {
        SetBanner(Waiting);
        const uint32_t before = qel::platform::CurrentHost()->CurrentTick();
        owner.WaitTime(1000);
        const long ticks = static_cast<long>(qel::platform::CurrentHost()->CurrentTick() - before);
        pQOSB->MoveSprite(marker, 120 + 20 * ticks, 400);
        SetBanner(Done);
        std::printf("buttons_and_wait: the wait lasted %ld ticks\n", ticks);
    }
    void OnOtherClicked(uint32_t) { SetBanner(Other); }
    // The buttons change their looks in the frame; each tick shows what changed.
    unsigned char OnTimer(uint32_t) { pQOSB->RedrawChanged(true); return 0; }
private:
    void SetBanner(int look) { pQOSB->ChangePicBlock(banner, bannerLooks[look]); }
    ExampleIntegration& owner;
    QelButton waitButton, otherButton;
    QelGuider banner, marker, bannerLooks[4];
};

QAF_BEGIN_MESSAGE_MAP(ButtonsView, QelView)
QafOnTimer<&ButtonsView::OnTimer>(),
QafOnCommand<&ButtonsView::OnWaitClicked>(QelButton::Clicked, kWaitButton, kWaitButton),
QafOnCommand<&ButtonsView::OnOtherClicked>(QelButton::Clicked, kOtherButton, kOtherButton),
QAF_END_MESSAGE_MAP()

// A button script: its area, and the picture of each look in picture package 0.
QelButtonScript Script(const std::string& name, long left, long top) {
    QelButtonScript script;
    script.area = QelRect(left, top, left + 159, top + 59);
    script.layer = 10;  // the sprite's depth: before the background (100)
    for (auto [status, look] : {std::pair{QelButton::Up, "_up"}, {QelButton::MouseOn, "_on"}, {QelButton::Down, "_down"}})
        script.SetLook(status, QelButtonScript::PictureLook, 0, (name + look).c_str());
    return script;
}

bool WritePackages(const std::string& pictures, const std::string& scripts) {
    QelPackageWriter pics = QelPackageWriter::ForPictures(), controls = QelPackageWriter::ForControlScripts();
    QelPicBlock up(QelPicBlock::Color16, 160, 60, Bytes(kUp)), on(QelPicBlock::Color16, 160, 60, Bytes(kOn)),
        down(QelPicBlock::Color16, 160, 60, Bytes(kDown));
    QelButtonScript wait = Script("b", 120, 200), other = Script("b", 360, 200);
    return pics.Add("b_up", up) && pics.Add("b_on", on) && pics.Add("b_down", down) && pics.Write(pictures.c_str()) &&
           controls.Add("wait", wait) && controls.Add("other", other) && controls.Write(scripts.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: a click on "wait" at tick 6; the move at 20 leaves "wait", the next enters "other".
    example::ExampleHost made = example::OpenHost(argc, argv, 25, "QEL: buttons and a modal wait",
                                                  "3 move 200 230\n6 lclick 200 230\n20 move 420 230\n21 move 421 231\n");
    if (!made.host) return 1;
    const std::string pictures = fs::temp_directory_path() / "qel_example_buttons.QPG",
                      scripts = fs::temp_directory_path() / "qel_example_buttons.QCS";
    QelOffScreenBuffer osb;
    QelAudio audio;  // no button here has a sound: the device is never opened
    ExampleFlow flow;
    ExampleIntegration integration;  // made after what it points to, so it goes first
    if (!WritePackages(pictures, scripts) || !integration.OpenPackages(pictures, scripts)) {
        std::fprintf(stderr, "buttons_and_wait: the packages could not be written and read\n");
        return 1;
    }
    // The views first: wiring the integration hands the compositor to the views it has.
    auto* view = new ButtonsView(integration);  // the integration deletes its views
    integration.AddView(view);
    integration.SetGameFlowControlPtr(&flow);
    integration.SetOffScreenBufferPtr(&osb);
    integration.SetAudioPtr(&audio);
    integration.SetTimerClick(100, 1, 1, 1, 1);
    osb.Initialize(QelPicBlock::Color16, QelOffScreenBuffer::ShowSectionScreen, 640, 480, made.host.get());
    osb.SetMainVisibleRect(0, 0, 639, 479);
    QelWnd::SetPointers(&integration, &flow, &osb, &audio);
    made.host->StartTimer(1, 100);
    // AddView made the view current but not enabled (PushStatus would do nothing): start it.
    view->Enable();
    view->Active();

    const int status =
        example::RunUntilQuit(made, [&](const qel::platform::HostMessage& m) { integration.DispatchHostMessage(m); });
    view->Disable();
    QelWnd::SetPointers(nullptr, nullptr, nullptr, nullptr);
    fs::remove(pictures);
    fs::remove(scripts);
    return status;
}
