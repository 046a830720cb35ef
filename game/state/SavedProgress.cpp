/*
 * Compares the record's saved byte form with the bytes last written or loaded, so that leaving can
 * be judged and an autosave stays consistent even while a half month runs.
 */
#include "game/state/SavedProgress.h"

#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/util/AtomicFile.h"

void SavedProgress::NoteSaved(const DaughterRecord& record) { lastSaved_ = save_file::RecordBytes(record); }

void SavedProgress::BeginTransition(const DaughterRecord& record) {
    transitionStart_ = save_file::RecordBytes(record);
    inTransition_ = true;
}

std::string SavedProgress::ResumeBytes(const DaughterRecord& record) const {
    return inTransition_ ? transitionStart_ : save_file::RecordBytes(record);
}

bool SavedProgress::HasUnsavedProgress(const DaughterRecord& record) const {
    return inGame_ && ResumeBytes(record) != lastSaved_;
}

bool SavedProgress::WriteAutosave(const DaughterRecord& record, std::string* error) {
    // During a transition this is its start, so after the write ResumeBytes still equals
    // lastSaved_ and nothing counts as unsaved.
    const std::string bytes = ResumeBytes(record);
    if (!qel::util::WriteFileAtomically(save_file::AutosavePath(), bytes, error)) {
        // Stays unarmed once the notice was shown, until a write succeeds.
        if (!failureNoticeShown_) failureNoticeDue_ = true;
        return false;
    }
    lastSaved_ = bytes;
    failureNoticeDue_ = failureNoticeShown_ = false;
    return true;
}

bool SavedProgress::TakeFailureNotice() {
    if (!failureNoticeDue_) return false;
    failureNoticeDue_ = false;
    failureNoticeShown_ = true;
    return true;
}
