#pragma once
// The headless host: a virtual clock and an input script instead of a window. Each request for
// the next message returns the next scripted input due at the current tick, else the timer
// message of that tick; it never sleeps.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/platform/Host.h"
#include "qel/platform/PadInput.h"

namespace qel::platform {

// One line of an input script: at a tick, a verb (click, move, key, shot, quit, ...) and its arguments.
struct ScriptEvent {
    enum class Verb { LClick, RClick, Move, Key, KeyDown, KeyUp, Pad, PadAxis, Shot, Texts, Quit, Close, Signal };
    uint32_t tick = 0;
    Verb verb = Verb::Quit;
    int x = 0, y = 0;  // mouse position; the key code (a pad key's too) in x; a pad axis in x, its value in y
    std::string file;  // for shot and texts; the signal's name (TERM, HUP) for signal
};

// Parses a script ("TICK VERB ARGS" a line, '#' comments). On a malformed line returns false and
// puts a one-line message naming the line in *error.
QEL_API bool ParseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string* error);

// Scripts larger than this are refused: no real script comes near it.
inline constexpr long long kScriptMaxBytes = 16ll << 20;

// Reads and parses the script at `path`. A relative `shot` file is taken from `baseDirectory`
// (the directory the program was started in) when that is given, and so is a relative `texts` file. A path that is not a regular
// file (a directory, a device, a FIFO) or a file over kScriptMaxBytes is refused unread, with a
// one-line message in *error.
QEL_API bool LoadScriptFile(const std::string& path, const std::string& baseDirectory, std::vector<ScriptEvent>& events,
                    std::string* error);

// The host without a window: a virtual clock driven by an input script, which can take shots.
class QEL_API HeadlessHost : public Host {
public:
    // tickLimit 0 means no limit (the script must end with quit).
    HeadlessHost(std::vector<ScriptEvent> script, uint32_t tickLimit);

    HostMessage WaitMessage() override;
    bool PollMessage(HostMessage& out) override;
    void Present(const uint16_t* pixels, int width, int height, int pitchBytes) override;
    void PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes, const FrameArea* areas,
                      size_t count) override;
    const uint16_t* LastFrame(int& width, int& height) const override;
    void RequestQuit(int status) override;
    uint32_t CurrentTick() const override { return tick_; }
    void StartTimer(uint32_t id, uint32_t periodMs) override { timerId_ = id; }
    bool IsHeadless() const override { return true; }

    // Number of frames presented so far, and pixels copied for them (tests and benchmarks).
    uint64_t PresentCount() const { return presents_; }
    // Input made while the run goes instead of read from a script: called once at the start of
    // every tick with that tick, it adds the tick's events; returning false ends the run with
    // status 1. While it is set, a quit the program asks for is counted and refused, so that the
    // run lasts its ticks.
    using InputSource = std::function<bool(uint32_t tick, std::vector<ScriptEvent>& events)>;
    void SetInputSource(InputSource source) { source_ = std::move(source); }
    uint32_t RefusedQuits() const { return refusedQuits_; }
    // Shots and text dumps that could not be written; the run then ends with status 1.
    uint32_t FailedShots() const { return failedShots_; }
    uint64_t CopiedPixels() const { return copiedPixels_; }

private:
    // Turns the script events due at the current tick into pending messages; runs shot and quit.
    void ExpandDueEvents();
    void WriteShot(const std::string& file);
    // Writes the frame's shown texts (TextAuditLines), one JSON object a line.
    void WriteTexts(const std::string& file);
    // The status a run ends with: a failed shot turns a clean end into a failure.
    int EndStatus(int status) const { return status == 0 && failedShots_ > 0 ? 1 : status; }

    std::vector<ScriptEvent> script_;
    size_t nextEvent_ = 0;
    std::deque<HostMessage> pending_;
    PadStick padStick_;  // `padaxis` moves it as a real stick moves
    uint32_t tickLimit_;
    uint32_t tick_ = 0;
    bool timerDelivered_ = false;
    bool closeRequested_ = false;  // the window's close button, as a window host would deliver it
    uint32_t timerId_ = 1;
    int quitStatus_ = -1;
    std::vector<uint16_t> frame_;
    int frameWidth_ = 0, frameHeight_ = 0;
    uint64_t presents_ = 0;
    uint32_t failedShots_ = 0;
    uint64_t copiedPixels_ = 0;
    InputSource source_;
    std::vector<ScriptEvent> made_;
    uint32_t madeFor_ = UINT32_MAX;
    uint32_t refusedQuits_ = 0;
};

}  // namespace qel::platform
