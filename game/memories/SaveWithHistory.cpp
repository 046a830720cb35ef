/*
 * Writes a save together with its history so that an interrupted write can be sorted out later.
 * The link between the two is the fingerprint stored in the pending history: SettlePendingHistory
 * compares it with the save on disk to choose between finishing the write and dropping it.
 * Settling belongs before GrowthHistory::ReadBeside, which would otherwise find the old side file
 * beside the new save and report another save's history.
 */
#include "game/memories/SaveWithHistory.h"

#include <filesystem>
#include <system_error>

#include "game/memories/GrowthHistory.h"
#include "game/memories/SetAside.h"
#include "qel/util/AtomicFile.h"

namespace memories {

namespace {

bool Exists(const std::string& path) {
    // Looks at the link itself and not its target, so a dangling link counts as present. A status
    // that cannot be read counts as absent.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Removes a pending history that names no save written; true when it is gone.
bool Discard(const std::string& pending, std::string* why) {
    std::error_code ec;
    // Removing a file that is not there sets no error, so that counts as gone too.
    std::filesystem::remove(pending, ec);
    if (ec && why) *why = "cannot remove " + pending + ": " + ec.message();
    return !ec;
}

}  // namespace

bool WriteSaveWithHistory(const std::string& savePath, const std::string& saveBytes, const GrowthHistory* history,
                          std::string* error, const SaveStepGate& gate) {
    const std::string pending = GrowthHistory::PendingPathFor(savePath);
    std::string why;
    if (history) {
        // The fingerprint comes from the bytes in memory, as the file at savePath still holds the
        // old save.
        if (!history->WriteNaming(pending, GrowthHistory::FingerprintOf(saveBytes), &why)) {
            if (error) *error = "the save " + savePath + " was not written, its growth history could not be: " + why;
            return false;
        }
        // The pending file stays behind, as after a kill, for SettlePendingHistory to deal with.
        if (gate && !gate(SaveStep::HistoryStaged)) return false;
    }
    if (!qel::util::WriteFileAtomically(savePath, saveBytes, &why)) {
        if (error) *error = "the save was not written: " + why;
        std::string left;
        if (history && !Discard(pending, &left) && error) *error += "; " + left;
        return false;
    }
    if (!history) return true;
    // From here on the result is true whatever becomes of the history, because the new save is
    // already in place.
    if (gate && !gate(SaveStep::SaveReplaced)) return true;
    if (!qel::util::ReplaceWithFile(pending, GrowthHistory::SidePathFor(savePath), &why)) {
        if (error) *error = "the growth history of " + savePath + " is left as " + pending + ": " + why;
        return true;
    }
    if (gate) gate(SaveStep::HistoryInPlace);
    return true;
}

std::string SettlePendingHistory(const std::string& savePath) {
    const std::string pending = GrowthHistory::PendingPathFor(savePath);
    if (!Exists(pending)) return {};
    uint64_t named = 0;
    std::string why;
    if (!GrowthHistory::SaveNamedBy(pending, &named, &why)) {
        // Written whole or not at all, so damage came from elsewhere: kept, never deleted.
        std::string setAsideError;
        const std::string aside = SetAside(pending, &setAsideError);
        return "the pending growth history " + pending + " is damaged (" + why + "); " +
               (aside.empty() ? "it could not be set aside: " + setAsideError : "it is kept as " + aside);
    }
    // A save that is missing hashes to 0 and so differs from a real fingerprint; the pending
    // history is then removed as well.
    if (named != GrowthHistory::FingerprintOfFile(savePath)) {
        // Its save never replaced the one there: the old pair stands.
        return Discard(pending, &why) ? std::string() : why;
    }
    if (!qel::util::ReplaceWithFile(pending, GrowthHistory::SidePathFor(savePath), &why))
        return "the growth history " + pending + " could not be put in place: " + why;
    return {};
}

}  // namespace memories
