#pragma once
// What of the game in play is kept on disk: the bytes of the last save, autosave or load, the
// record as the running half month began, and whether a game is in play at all. It answers
// whether leaving now would lose progress, and writes the autosave.
#include <cstdint>
#include <functional>
#include <string>

class DaughterRecord;

class SavedProgress {
public:
    // A game begun or loaded is in play until it is left for the start menu or reaches its ending.
    void SetInGame(bool inGame) { inGame_ = inGame; }
    bool IsInGame() const { return inGame_; }

    // The record as it now stands is what a file holds (just saved, autosaved or loaded).
    void NoteSaved(const DaughterRecord& record);

    // The record leaves planning: a half month runs (until the next one's planning begins), or a
    // half month is being set up (from its start until her lines are said). In between the record
    // is in the middle of something the saved form cannot hold; what is kept is the record as the
    // transition began.
    void BeginTransition(const DaughterRecord& record);
    void EndTransition() { inTransition_ = false; }
    bool InTransition() const { return inTransition_; }

    // The saved form a save made now keeps: the record while planning, the record as the
    // transition began during one.
    std::string ResumeBytes(const DaughterRecord& record) const;
    // True when a game is in play and what a save would keep differs from the last file written
    // or loaded.
    bool HasUnsavedProgress(const DaughterRecord& record) const;

    // Writes a whole file (the autosave's path and bytes), saying why not in `error`.
    using FileWriter = std::function<bool(const std::string& path, const std::string& bytes, std::string* error)>;
    // Writes ResumeBytes to the autosave file (atomically, or through `write`, which writes what
    // goes with it too). On failure says why in `error`, keeps the old autosave and arms the
    // failure notice.
    bool WriteAutosave(const DaughterRecord& record, std::string* error = nullptr, const FileWriter& write = {});
    // The date of the record a save made now keeps (the transition's start during one).
    struct KeptDate {
        int32_t year = 0, month = 0, day = 0;
    };
    KeptDate KeptDateOf(const DaughterRecord& record) const;
    // True once after a failed autosave, until an autosave succeeds again: its notice is shown once.
    bool TakeFailureNotice();

private:
    bool inGame_ = false;
    bool inTransition_ = false;
    bool failureNoticeDue_ = false;
    bool failureNoticeShown_ = false;
    std::string lastSaved_;
    std::string transitionStart_;
    KeptDate transitionDate_;
};
