#pragma once
// The two clip views: the logo clip at start-up and the staff clip after an ending. The clip
// plays over the frame until its wait ends (its time or a left click), then the game goes on.
#include <cstdint>
#include <memory>

#include "game/shell/GameView.h"
#include "qel/core/QelString.h"

namespace qel::platform {
class MoviePlayer;
}

class MovieView : public GameView {
public:
    MovieView();
    ~MovieView() override;

    void SetMovieFile(const char* file) { movieFile = file; }
    const QelString& GetMovieFile() const { return movieFile; }
    void SetMoviePlayer(std::unique_ptr<qel::platform::MoviePlayer> player);

    unsigned char Disable() override;
    // No music check while a clip plays.
    unsigned char OnTimer(uint32_t timerId) override { return 1; }

protected:
    // Opens, plays and shows the clip, waits up to `ms` or a left click, then closes it.
    void PlayClip(uint32_t ms);
    void CloseClip();

    QelString movieFile;
    std::unique_ptr<qel::platform::MoviePlayer> moviePlayer;
};

class LogoMovieView : public MovieView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char Enable() override;
};

class StaffMovieView : public MovieView {
    QAF_DECLARE_MESSAGE_MAP()

public:
    unsigned char Enable() override;
};
