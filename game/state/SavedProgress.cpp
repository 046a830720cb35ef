/*
 * Judges unsaved progress by comparing whole saved forms byte for byte, so code that changes the
 * record need not report it. BeginTransition freezes the bytes and the date, and until
 * EndTransition the resume bytes, the comparison and the autosave work from that frozen copy
 * instead of the live record.
 */
#include "game/state/SavedProgress.h"

#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/util/AtomicFile.h"

void SavedProgress::NoteSaved(const DaughterRecord& record) { lastSaved_ = save_file::RecordBytes(record); }

void SavedProgress::BeginTransition(const DaughterRecord& record) {
    transitionStart_ = save_file::RecordBytes(record);
    transitionDate_ = {record.calendar.year, record.calendar.month, record.calendar.day};
    inTransition_ = true;
}

SavedProgress::KeptDate SavedProgress::KeptDateOf(const DaughterRecord& record) const {
    if (inTransition_) return transitionDate_;
    return {record.calendar.year, record.calendar.month, record.calendar.day};
}

std::string SavedProgress::ResumeBytes(const DaughterRecord& record) const {
    return inTransition_ ? transitionStart_ : save_file::RecordBytes(record);
}

bool SavedProgress::HasUnsavedProgress(const DaughterRecord& record) const {
    return inGame_ && ResumeBytes(record) != lastSaved_;
}

bool SavedProgress::WriteAutosave(const DaughterRecord& record, std::string* error, const FileWriter& write) {
    const std::string bytes = ResumeBytes(record);
    const bool written = write ? write(save_file::AutosavePath(), bytes, error)
                               : qel::util::WriteFileAtomically(save_file::AutosavePath(), bytes, error);
    if (!written) {
        // A notice already shown is not armed again; the next successful write clears both flags.
        if (!failureNoticeShown_) failureNoticeDue_ = true;
        return false;
    }
    // Not NoteSaved(record): during a transition the file holds the frozen bytes, not the record
    // as it now stands.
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
