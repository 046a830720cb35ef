/*
 * Dispatches messages through a tree of windows and keeps that tree up to date. OnQafMsg sends
 * commands to OnCommand; other messages go down the child ring first and reach the window's own
 * map chain only when no child returned 0. Create and Destroy add a window to and take it from its
 * parent's ring, so they decide which windows get messages. The ring has a current position that
 * dispatch, Destroy and FindChild all move.
 */
#include "qel/app/QelWnd.h"

namespace {
constexpr unsigned char kNoHandler = 0xFF;

int32_t SignExtend(unsigned char byte) { return static_cast<int8_t>(byte); }
}  // namespace

const stQafMsgMapEntry* FindQafMsgMapEntry(const stQafMsgMapEntry* entries, uint32_t message,
                                           uint32_t code, uint32_t id) {
    if (!entries) return nullptr;
    // The table has no length, so it must end with a QafKindEnd row. The first match wins, and
    // both ends of the id range are included.
    for (const stQafMsgMapEntry* row = entries; row->kind != QafKindEnd; ++row) {
        if (row->message == message && row->code == code && row->firstId <= id && id <= row->lastId)
            return row;
    }
    return nullptr;
}

constinit const stQafMsgMapEntry QelCmdTarget::_pMsgEntries[] = {QafEndOfMap()};
constinit const stQafMsgMap QelCmdTarget::_mMsgMap = {nullptr, QelCmdTarget::_pMsgEntries};

const stQafMsgMap* QelCmdTarget::GetMessageMap() const { return &QelCmdTarget::_mMsgMap; }

unsigned char QelCmdTarget::OnCommand(const stQafMsg& msg) {
    const stQafMsgMap* map = GetMessageMap();
    if (!map) return kNoHandler;
    const stQafMsgMapEntry* row =
        FindQafMsgMapEntry(map->entries, msg.message, msg.param1, static_cast<uint32_t>(msg.param2));
    // Only the first matching row is considered: if it is of another kind or has no handler, the
    // command counts as unhandled.
    if (!row || row->kind != QafKindCommand || !row->handler) return kNoHandler;
    row->handler(*this, msg);
    return 0;
}

QAF_BEGIN_MESSAGE_MAP(QelWnd, QelCmdTarget)
QAF_END_MESSAGE_MAP()

bool QelWnd::Create(long value, unsigned char flag, QelWnd* parentWnd) {
    createValue = static_cast<int32_t>(value);
    createFlag = flag;
    if (parentWnd) {
        parent = parentWnd;
        parentWnd->children.Insert(this);
    }
    return true;
}

bool QelWnd::Destroy() {
    if (!parent) return false;
    Cycle<QelWnd*>& ring = parent->children;
    // The ring has no end to test for, so the count taken here limits the walk to one full turn.
    const unsigned long count = ring.GetSize();
    for (unsigned long step = 0; step < count; ++step) {
        QelWnd** slot = ring.GetInfo();
        if (slot && *slot == this) {
            ring.Remove();
            parent = nullptr;
            createValue = 0;
            createFlag = 0;
            return true;
        }
        ring.Next();
    }
    return false;
}

QelWnd* QelWnd::FindChild(uint32_t childId) {
    const unsigned long count = children.GetSize();
    for (unsigned long step = 0; step < count; ++step) {
        QelWnd** slot = children.Next();
        if (slot && *slot && (*slot)->id == childId) return *slot;
    }
    return nullptr;
}

unsigned char QelWnd::OnQafMsg(const stQafMsg& msg, int32_t* result) {
    // Commands stop at this window and are not offered to its children.
    if (msg.message == COMMAND_MESSAGE) return OnCommand(msg);

    int32_t childResult = 0;
    bool anyChild = false;
    unsigned char lastChildByte = kNoHandler;
    const unsigned long count = children.GetSize();
    // A handler may change this ring (a view switch destroys buttons), so every step re-reads it.
    for (unsigned long step = 0; step < count && children.GetSize() > 0; ++step) {
        QelWnd** slot = children.GetInfo();
        if (!slot) break;
        if (QelWnd* child = *slot) {
            const unsigned char byte = child->OnQafMsg(msg, &childResult);
            // A child that consumed the message ends the routing at once, and the caller's result
            // is left unwritten.
            if (byte == 0) return 0;
            lastChildByte = byte;
            anyChild = true;
        }
        children.Next();
    }

    const stQafMsgMapEntry* row = nullptr;
    // The most derived map with a matching row wins. The lookup passes code 0 and id 0, so a row
    // whose id range leaves out 0 is not found here.
    for (const stQafMsgMap* map = GetMessageMap(); map && !row; map = map->baseMap)
        row = FindQafMsgMapEntry(map->entries, msg.message, 0, 0);

    if (!row) {
        if (result) *result = -1;
        return kNoHandler;
    }
    const int32_t kind = row->kind;
    // For these kinds the handler's byte decides: 0 means consumed, while 0xFF is passed on as
    // unhandled and stored in result as -1.
    if (kind >= QafKindParam1 && kind <= QafKindKey && row->handler) {
        const unsigned char byte = row->handler(*this, msg);
        if (result) *result = SignExtend(byte);
        return byte;
    }
    if (result) *result = childResult;
    // A handler of this kind has no say in the outcome: the message counts as consumed once it has
    // run.
    if (kind == QafKindVoid && row->handler) {
        row->handler(*this, msg);
        return 0;
    }
    return anyChild ? lastChildByte : kNoHandler;
}

void QelWnd::SetPointers(QelIntegration* integration, QelGameFlowControl* flowControl,
                         QelOffScreenBuffer* offScreenBuffer, QelAudio* audioPlayer) {
    pInte = integration;
    pQGFC = flowControl;
    pQOSB = offScreenBuffer;
    pQA = audioPlayer;
}
