#pragma once
// Video clips shown in the host window over the frame, scaled like it. The clip plays by itself
// while the program's message loop runs; the game only opens, plays and closes it.
#include <memory>
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

class Host;

// A video clip played in the host window over the frame.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;
    // False when the file is missing or not a playable clip; nothing is shown then.
    virtual bool Open(const std::string& file) = 0;
    virtual void Play() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

// The player for the program's host: decoding into the window for the real host, a player
// that shows nothing for the headless one.
QEL_API std::unique_ptr<MoviePlayer> CreateMoviePlayer(Host* host);

}  // namespace qel::platform
