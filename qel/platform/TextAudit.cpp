/*
 * Keeps a single owner and writer pair: the latest registration replaces the last, and its writer
 * runs on each request.
 */
#include "qel/platform/TextAudit.h"

namespace qel::platform {
namespace {
const void* auditOwner = nullptr;
TextAuditWriter auditWriter = nullptr;
}  // namespace

void SetTextAuditSource(const void* owner, TextAuditWriter writer) {
    auditOwner = owner;
    auditWriter = writer;
}

void DropTextAuditSource(const void* owner) {
    // An owner already replaced leaves its successor registered.
    if (owner != auditOwner) return;
    auditOwner = nullptr;
    auditWriter = nullptr;
}

std::string TextAuditLines() { return auditWriter ? auditWriter(auditOwner) : std::string(); }

}  // namespace qel::platform
