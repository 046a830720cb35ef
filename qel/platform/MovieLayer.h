#pragma once
// What the real host draws over the frame while a clip plays: the host asks it for new pictures
// each time round its loop and draws its texture over the frame's place in the window.
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace qel::platform {

class MovieLayer {
public:
    virtual ~MovieLayer() = default;
    // Brings the clip's picture up to `nowMs`; returns the milliseconds until the next picture
    // is due, or -1 when the clip has ended (its last picture stays). newPicture tells whether
    // the texture changed.
    virtual int Pump(SDL_Renderer* renderer, uint64_t nowMs, bool& newPicture) = 0;
    // The current picture, null before the first; its size in *w, *h.
    virtual SDL_Texture* Texture(int* w, int* h) const = 0;
};

}  // namespace qel::platform
