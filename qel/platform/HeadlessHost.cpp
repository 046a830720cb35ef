/*
 * Replays an input script against a virtual clock: text is parsed into a tick-ordered list of
 * events, and the host feeds them to the program as window messages. When the queue is empty, the
 * events due at the current tick are expanded, some into queued messages and others (shots, text
 * dumps, signals, quit, close) acted on or flagged at once. WaitMessage drains that queue, then
 * hands out one timer message for the tick, and the call after that moves the clock on. Presented
 * pixels are copied into one kept frame, which shots read. A run ends by throwing HostQuit, with
 * status 0 turned into 1 if a shot or dump failed.
 */
#include "qel/platform/HeadlessHost.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "qel/app/QafMessages.h"
#include "qel/platform/BoundedFile.h"
#include "qel/platform/PngFile.h"
#include "qel/platform/SessionSignals.h"
#include "qel/platform/TextAudit.h"
#include "qel/util/AtomicFile.h"

namespace qel::platform {
namespace {

// The shape of one verb's arguments. ParseScript derives the exact word count from it and also
// picks its range checks by `numbers`: two are taken as a mouse position, one without a name as a
// key code.
struct VerbRule {
    const char* name;
    ScriptEvent::Verb verb;
    int numbers;  // how many integer arguments follow
    bool file;    // a file name follows
    bool named = false;  // a pad button's or axis's name comes first
};

// The signal verb sets `file` because its signal name travels in the same slot as a file name.
constexpr VerbRule kVerbs[] = {
    {"lclick", ScriptEvent::Verb::LClick, 2, false}, {"rclick", ScriptEvent::Verb::RClick, 2, false},
    {"move", ScriptEvent::Verb::Move, 2, false},     {"key", ScriptEvent::Verb::Key, 1, false},
    {"keydown", ScriptEvent::Verb::KeyDown, 1, false}, {"keyup", ScriptEvent::Verb::KeyUp, 1, false},
    {"pad", ScriptEvent::Verb::Pad, 0, false, true}, {"padaxis", ScriptEvent::Verb::PadAxis, 1, false, true},
    {"shot", ScriptEvent::Verb::Shot, 0, true},      {"texts", ScriptEvent::Verb::Texts, 0, true},
    {"quit", ScriptEvent::Verb::Quit, 0, false},
    {"close", ScriptEvent::Verb::Close, 0, false},   {"signal", ScriptEvent::Verb::Signal, 0, true},
};

// The signals a script may send the program itself, as the session's end would.
struct SignalRule {
    const char* name;
    int number;
};
constexpr SignalRule kSignals[] = {{"TERM", SIGTERM}, {"HUP", SIGHUP}};

// Returns a pointer into the static table, or null for an unknown name; the match is exact, so
// "term" is not found.
const SignalRule* FindSignal(const std::string& name) {
    for (const SignalRule& s : kSignals)
        if (name == s.name) return &s;
    return nullptr;
}

// Base 0 lets a script write 27 or 0x1B for the same key, and makes a leading zero octal: "010" is
// 8. Trailing characters fail, as does overflow, which strtoll reports only through errno, hence
// the reset before the call.
bool ParseInt(const std::string& word, long long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(word.c_str(), &end, 0);
    return errno == 0 && end && *end == '\0';
}

}  // namespace

// Collects into a local list and moves it out at the end, so a script that fails on any line
// leaves the caller's `events` as they were.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    uint32_t lastTick = 0;
    std::vector<ScriptEvent> parsed;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF line, which would otherwise end up in the
        // quoted line of an error message.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;  // only blanks (spaces, tabs, stray carriage returns)
        auto fail = [&](const std::string& why) {
            if (error) *error = "script line " + std::to_string(lineNo) + ": " + why + ": " + line;
            return false;
        };
        long long tick = 0;
        if (!ParseInt(w[0], tick) || tick < 0 || tick > 0x7FFFFFFF) return fail("bad tick");
        if (w.size() < 2) return fail("missing verb");
        const VerbRule* rule = nullptr;
        for (const auto& r : kVerbs)
            if (w[1] == r.name) rule = &r;
        if (!rule) return fail("unknown verb '" + w[1] + "'");
        // Tick and verb make 2, then the arguments: "10 lclick 320 240" needs 2 + 2 = 4 words, and
        // "10 padaxis NAME 500" needs 2 + 1 + 1 = 4.
        size_t want = 2 + rule->numbers + (rule->file ? 1 : 0) + (rule->named ? 1 : 0);
        if (w.size() != want) return fail("wrong number of arguments");
        ScriptEvent ev;
        ev.tick = static_cast<uint32_t>(tick);
        ev.verb = rule->verb;
        if (rule->named) {
            long long value = 0;
            if (ev.verb == ScriptEvent::Verb::Pad) {
                // Zero stands for an unknown button here, while an unknown axis below is negative,
                // because 0 passes as an axis.
                ev.x = static_cast<int>(PadKeyByName(w[2]));
                if (!ev.x) return fail("unknown pad button '" + w[2] + "'");
            } else {
                ev.x = PadStick::AxisByName(w[2]);
                if (ev.x < 0) return fail("unknown pad axis '" + w[2] + "'");
                if (!ParseInt(w[3], value) || value < -32768 || value > 32767)
                    return fail("bad axis value '" + w[3] + "'");
                ev.y = static_cast<int>(value);
            }
            // Equal ticks are allowed and keep their script order. A step back is refused because
            // ExpandDueEvents stops at the first event that is not yet due.
            if (ev.tick < lastTick) return fail("ticks must not go backwards");
            lastTick = ev.tick;
            parsed.push_back(ev);
            continue;
        }
        long long a = 0, b = 0;
        if (rule->numbers >= 1 && !ParseInt(w[2], a)) return fail("bad number '" + w[2] + "'");
        if (rule->numbers >= 2 && !ParseInt(w[3], b)) return fail("bad number '" + w[3] + "'");
        if (rule->numbers == 2 && (a < 0 || a > 639 || b < 0 || b > 479)) return fail("position outside 640 x 480");
        if (rule->numbers == 1 && (a < 0 || a > 0xFFFF)) return fail("bad key code");
        ev.x = static_cast<int>(a);
        ev.y = static_cast<int>(b);
        if (rule->file) ev.file = w[2];
        if (ev.verb == ScriptEvent::Verb::Signal && !FindSignal(ev.file)) return fail("unknown signal '" + ev.file + "'");
        if (ev.tick < lastTick) return fail("ticks must not go backwards");
        lastTick = ev.tick;
        parsed.push_back(ev);
    }
    events = std::move(parsed);
    return true;
}

bool LoadScriptFile(const std::string& path, const std::string& baseDirectory, std::vector<ScriptEvent>& events,
                    std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::string text, why;
    if (ReadBoundedFile(path, static_cast<std::size_t>(kScriptMaxBytes), text, &why) != BoundedRead::Read)
        return fail(why);
    if (!ParseScript(text, events, &why)) return fail(why);
    // Only output files are rebased; the name held by a signal event must stay as it is, and
    // absolute paths are kept.
    if (!baseDirectory.empty())
        for (ScriptEvent& ev : events)
            if ((ev.verb == ScriptEvent::Verb::Shot || ev.verb == ScriptEvent::Verb::Texts) && !ev.file.empty() &&
                ev.file.front() != '/')
                ev.file = baseDirectory + "/" + ev.file;
    return true;
}

// The script must already be in tick order, since it is only ever walked forwards.
HeadlessHost::HeadlessHost(std::vector<ScriptEvent> script, uint32_t tickLimit)
    : script_(std::move(script)), tickLimit_(tickLimit) {}

// Both callers come here only with an empty queue and no quit pending. Events are consumed through
// nextEvent_, so a second call in the same tick adds nothing.
void HeadlessHost::ExpandDueEvents() {
    auto mouse = [](uint32_t msg, const ScriptEvent& ev, uint32_t flags) {
        return HostMessage{msg, flags, ev.x, ev.y};
    };
    // madeFor_ makes the source run once per tick however often this is called; it starts at
    // UINT32_MAX so that tick 0 is asked for too.
    if (source_ && madeFor_ != tick_) {
        madeFor_ = tick_;
        made_.clear();
        // On false, whatever the source added is dropped, and so are scripted events due at this
        // tick, as the function returns before the loop.
        if (!source_(tick_, made_)) {
            quitStatus_ = 1;
            return;
        }
        // Stamped with the current tick whatever the source put there, which makes them due now
        // and keeps the list in order when they go in ahead of the remaining events.
        for (ScriptEvent& ev : made_) ev.tick = tick_;
        // Events already delivered are dropped, so that a long run holds only the current tick's.
        if (nextEvent_ == script_.size()) {
            script_.clear();
            nextEvent_ = 0;
        }
        script_.insert(script_.begin() + static_cast<std::ptrdiff_t>(nextEvent_), made_.begin(), made_.end());
    }
    while (nextEvent_ < script_.size() && script_[nextEvent_].tick <= tick_) {
        const ScriptEvent& ev = script_[nextEvent_++];
        switch (ev.verb) {
        case ScriptEvent::Verb::LClick:
            pending_.push_back(mouse(WM_MOUSEMOVE, ev, 0));
            pending_.push_back(mouse(WM_LBUTTONDOWN, ev, MK_LBUTTON));
            pending_.push_back(mouse(WM_LBUTTONUP, ev, 0));
            break;
        case ScriptEvent::Verb::RClick:
            pending_.push_back(mouse(WM_MOUSEMOVE, ev, 0));
            pending_.push_back(mouse(WM_RBUTTONDOWN, ev, MK_RBUTTON));
            pending_.push_back(mouse(WM_RBUTTONUP, ev, 0));
            break;
        case ScriptEvent::Verb::Move:
            pending_.push_back(mouse(WM_MOUSEMOVE, ev, 0));
            break;
        case ScriptEvent::Verb::Key:
            pending_.push_back(HostMessage{WM_KEYDOWN, static_cast<uint32_t>(ev.x), 1, 0});
            pending_.push_back(HostMessage{WM_KEYUP, static_cast<uint32_t>(ev.x), 1, static_cast<int32_t>(0xC0000000u)});
            break;
        case ScriptEvent::Verb::KeyDown:  // a key held down until its keyup
            pending_.push_back(HostMessage{WM_KEYDOWN, static_cast<uint32_t>(ev.x), 1, 0});
            break;
        case ScriptEvent::Verb::KeyUp:
            pending_.push_back(HostMessage{WM_KEYUP, static_cast<uint32_t>(ev.x), 1, static_cast<int32_t>(0xC0000000u)});
            break;
        case ScriptEvent::Verb::Pad:  // a press and release of a pad button
            pending_.push_back(PadKeyMessage(static_cast<uint32_t>(ev.x), true));
            pending_.push_back(PadKeyMessage(static_cast<uint32_t>(ev.x), false));
            break;
        case ScriptEvent::Verb::PadAxis:
            padStick_.Move(ev.x, ev.y, pending_);
            break;
        // Written during expansion, before the messages queued by the same loop are delivered.
        // With "5 lclick 10 10" followed by "5 shot a.png", the picture shows the last frame
        // presented before the program saw the click.
        case ScriptEvent::Verb::Shot:
            WriteShot(ev.file);
            break;
        case ScriptEvent::Verb::Texts:
            WriteTexts(ev.file);
            break;
        case ScriptEvent::Verb::Quit:
            // Later events of this tick are not run, but messages queued before the quit still go
            // out, because WaitMessage looks at quitStatus_ only once the queue is empty.
            if (quitStatus_ < 0) quitStatus_ = 0;
            return;
        case ScriptEvent::Verb::Close:
            closeRequested_ = true;
            break;
        case ScriptEvent::Verb::Signal:
            // A real signal through the program's own handlers, at a tick the script chooses.
            std::raise(FindSignal(ev.file)->number);
            break;
        }
    }
}

HostMessage HeadlessHost::WaitMessage() {
    // The clock moves only when the program comes back after its timer message, so CurrentTick
    // still gives the old tick while that message is handled.
    if (timerDelivered_) {
        ++tick_;
        timerDelivered_ = false;
    }
    if (pending_.empty() && quitStatus_ < 0) ExpandDueEvents();
    // The end of the session and a close request come before other input and are never dropped
    // with the queue.
    if (TakeSessionEnd()) return HostMessage{WM_ENDSESSION, 0, 0, 0};
    // A flag, not a queue entry: several close events expanded in one go give a single WM_CLOSE.
    if (closeRequested_) {
        closeRequested_ = false;
        return HostMessage{WM_CLOSE, 0, 0, 0};
    }
    if (!pending_.empty()) {
        HostMessage m = pending_.front();
        pending_.pop_front();
        return m;
    }
    if (quitStatus_ >= 0) throw HostQuit(EndStatus(quitStatus_));
    // Checked after the input of the tick has gone out. With a limit of 3, ticks 0, 1 and 2 each
    // get a timer message, and events due at tick 3 are still delivered before the run ends.
    if (tickLimit_ != 0 && tick_ >= tickLimit_) throw HostQuit(EndStatus(0));
    timerDelivered_ = true;
    return HostMessage{WM_TIMER, timerId_, 0, 0};
}

// Hands out queued input only. A close request, a session end, a quit or the tick limit met here
// waits for the next WaitMessage, so this never throws HostQuit itself.
bool HeadlessHost::PollMessage(HostMessage& out) {
    // Only input already due at the current tick is "waiting"; the next timer message is not.
    if (pending_.empty() && quitStatus_ < 0 && !timerDelivered_) ExpandDueEvents();
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

void HeadlessHost::Present(const uint16_t* pixels, int width, int height, int pitchBytes) {
    PresentChanged(pixels, width, height, pitchBytes, FrameArea{0, 0, width, height});
}

void HeadlessHost::PresentAreas(const uint16_t* pixels, int width, int height, int pitchBytes,
                                const FrameArea* areas, size_t count) {
    // Counted before the checks, so a call with no pixels still counts as a present.
    ++presents_;
    if (!pixels || width <= 0 || height <= 0) return;
    // The kept frame is what a shot shows; only the changed parts of it are copied, unless the
    // frame is new or of another size.
    const FrameArea whole{0, 0, width, height};
    // A new or resized frame has no valid old pixels around the changed parts, so the caller's
    // areas are replaced by the whole frame.
    if (frameWidth_ != width || frameHeight_ != height || frame_.empty()) {
        frame_.resize(static_cast<size_t>(width) * height);
        frameWidth_ = width;
        frameHeight_ = height;
        areas = &whole;
        count = 1;
    }
    for (size_t i = 0; i < count; ++i) {
        const FrameArea copied = CopyFrameArea(pixels, width, height, pitchBytes, areas[i], frame_.data(), width);
        // Adds the area CopyFrameArea reports, not the one asked for; areas that overlap are
        // counted once each.
        if (!copied.Empty()) copiedPixels_ += static_cast<uint64_t>(copied.w) * copied.h;
    }
}

// Before the first frame this gives null and a size of 0 x 0. The pointer is into the kept frame,
// so a later present changes its pixels, and one of another size may invalidate it.
const uint16_t* HeadlessHost::LastFrame(int& width, int& height) const {
    width = frameWidth_;
    height = frameHeight_;
    return frame_.empty() ? nullptr : frame_.data();
}

// Without an input source this does not return: the exception unwinds to whoever runs the program.
// With one it returns normally, and the caller carries on.
void HeadlessHost::RequestQuit(int status) {
    if (source_) {
        ++refusedQuits_;
        return;
    }
    throw HostQuit(EndStatus(status));
}

void HeadlessHost::WriteShot(const std::string& file) {
    std::string error;
    // Nothing presented yet: the shot is a black frame, as a window would show.
    const std::vector<uint16_t> black(frame_.empty() ? 640 * 480 : 0, 0);
    // The kept frame has no padding between rows, so its pitch is the width times 2 bytes, 1280
    // for the 640-pixel black frame.
    const bool written = frame_.empty()
                             ? WritePng(file, Rgba555(black.data(), 640, 480, 640 * 2), &error)
                             : WritePng(file, Rgba555(frame_.data(), frameWidth_, frameHeight_, frameWidth_ * 2), &error);
    if (written) return;
    ++failedShots_;
    std::fprintf(stderr, "game: shot %s: %s\n", file.c_str(), error.c_str());
}

}  // namespace qel::platform

namespace qel::platform {

// Shares failedShots_ with WriteShot: a failed dump is reported on stderr and the run goes on, but
// a clean end then gives status 1.
void HeadlessHost::WriteTexts(const std::string& file) {
    std::string error;
    if (qel::util::WriteFileAtomically(file, TextAuditLines(), &error)) return;
    ++failedShots_;
    std::fprintf(stderr, "game: texts %s: %s\n", file.c_str(), error.c_str());
}

}  // namespace qel::platform
