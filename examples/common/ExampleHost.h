#pragma once
// What every example shares: a window of its own, or, with `--shot FILE`, the headless host,
// which runs a fixed number of ticks on a virtual clock, writes the last frame to FILE and ends.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <qel/platform/HeadlessHost.h>
#include <qel/platform/Host.h>
#include <qel/platform/SdlHost.h>

namespace example {

struct ExampleHost {
    std::unique_ptr<qel::platform::Host> host;
    bool headless = false;
    std::string shot;  // where the headless run writes its shot
};

// `program [--shot FILE]`: the headless host plays `input` (script lines: "TICK move X Y",
// "TICK lclick X Y", ...), takes the shot at `shotTick` and ends in that tick; without it a window
// titled `title` opens. A null host (after a message) when neither works.
inline ExampleHost OpenHost(int argc, char** argv, int shotTick, const char* title, const std::string& input = "") {
    ExampleHost made;
    if (argc == 3 && std::string(argv[1]) == "--shot") {
        made.headless = true;
        made.shot = argv[2];
        const std::string tick = std::to_string(shotTick);
        std::vector<qel::platform::ScriptEvent> events;
        std::string error;
        if (!qel::platform::ParseScript(input + tick + " shot " + made.shot + "\n" + tick + " quit\n", events, &error)) {
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return {};
        }
        made.host = std::make_unique<qel::platform::HeadlessHost>(std::move(events), 0);
    } else if (argc == 1) {
        qel::platform::SdlHostOptions options;
        options.title = title;
        auto window = std::make_unique<qel::platform::SdlHost>(options);
        std::string error;
        if (!window->Open(&error)) {
            std::fprintf(stderr, "%s: no window (%s); try --shot FILE\n", argv[0], error.c_str());
            return {};
        }
        made.host = std::move(window);
    } else {
        std::fprintf(stderr, "usage: %s [--shot FILE.png]\n", argv[0]);
        return {};
    }
    qel::platform::SetCurrentHost(made.host.get());
    return made;
}

// Calls `onMessage` with every message until the host ends the run; returns the run's status
// (1 when a headless shot could not be written).
template <typename OnMessage>
int RunUntilQuit(ExampleHost& made, OnMessage onMessage) {
    int status = 0;
    try {
        for (;;) onMessage(made.host->WaitMessage());
    } catch (const qel::platform::HostQuit& quit) {
        status = quit.status;
    }
    qel::platform::SetCurrentHost(nullptr);
    return status;
}

}  // namespace example
