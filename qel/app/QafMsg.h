#pragma once
// The framework message and the table rows that map message numbers to handler members.
#include <cstdint>
#include <type_traits>

#include "qel/app/QafMessages.h"
#include "qel/core/Core.h"

class QelCmdTarget;

// One message: the window it is meant for (its `object` is a QelWnd*, null meaning the current
// view), the message number and six parameter words.
struct stQafMsg {
    QelGuider receiver;
    uint32_t message = 0;
    uint32_t param1 = 0;  // timer id, key code, mouse button flags or command code
    int32_t param2 = 0;   // key repeat count, mouse x or the sending control's id
    int32_t param3 = 0;   // key flags or mouse y
    int32_t param4 = 0;
    int32_t param5 = 0;
    int32_t param6 = 0;

    void Reset() { *this = stQafMsg(); }
    bool operator==(const stQafMsg& other) const {
        return receiver == other.receiver && message == other.message && param1 == other.param1 &&
               param2 == other.param2 && param3 == other.param3 && param4 == other.param4 &&
               param5 == other.param5 && param6 == other.param6;
    }
    bool operator!=(const stQafMsg& other) const { return !(*this == other); }
};

// Calls one handler member on a window; made per row by the QafOn... builders below, so the
// member's class and calling shape are fixed when the table is compiled.
using QafHandlerCall = unsigned char (*)(QelCmdTarget& target, const stQafMsg& msg);

// How a row's handler is called (its `kind`); 0 ends a table.
enum QafHandlerKind : int32_t {
    QafKindEnd = 0,
    QafKindCommand = 1,      // handler(param2), only through OnCommand; reports 0
    QafKindParam1 = 2,       // handler(param1) -> byte
    QafKindNoArgs = 3,       // handler() -> byte
    QafKindTimer = 4,        // handler(param1) -> byte
    QafKindMouse = 5,        // handler(flags, x, y) -> byte
    QafKindKey = 6,          // handler(key, repeat, flags) -> byte
    QafKindVoid = 7,         // handler(), no result; reports 0
};

// One row of a message map: the message (and command code and sender ids) a handler takes.
struct stQafMsgMapEntry {
    uint32_t message = 0;
    uint32_t code = 0;     // compared for COMMAND_MESSAGE only
    uint32_t firstId = 0;  // sender id range, inclusive
    uint32_t lastId = 0;
    int32_t kind = QafKindEnd;
    int32_t reserved = 0;
    QafHandlerCall handler = nullptr;
};

// A class's message map: its rows, and the map of its base class, searched after them.
struct stQafMsgMap {
    const stQafMsgMap* baseMap;
    const stQafMsgMapEntry* entries;
};

// The first row of `entries` matching the message number, code and id (unsigned comparisons);
// the walk stops at the row of kind 0. Null when none matches.
const stQafMsgMapEntry* FindQafMsgMapEntry(const stQafMsgMapEntry* entries, uint32_t message,
                                           uint32_t code, uint32_t id);

namespace qaf_detail {

template <class T>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> {
    using Class = C;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) noexcept> {
    using Class = C;
};

template <int32_t Kind, auto Fn>
unsigned char Call(QelCmdTarget& target, const stQafMsg& msg) {
    using C = typename MemberOf<decltype(Fn)>::Class;
    static_assert(std::is_base_of_v<QelCmdTarget, C>, "message handlers are members of a window class");
    C& self = static_cast<C&>(target);
    if constexpr (Kind == QafKindCommand) {
        (self.*Fn)(static_cast<uint32_t>(msg.param2));
        return 0;
    } else if constexpr (Kind == QafKindParam1 || Kind == QafKindTimer) {
        return static_cast<unsigned char>((self.*Fn)(msg.param1));
    } else if constexpr (Kind == QafKindNoArgs) {
        return static_cast<unsigned char>((self.*Fn)());
    } else if constexpr (Kind == QafKindMouse || Kind == QafKindKey) {
        return static_cast<unsigned char>((self.*Fn)(msg.param1, msg.param2, msg.param3));
    } else {
        static_assert(Kind == QafKindVoid, "unknown handler kind");
        (self.*Fn)();
        return 0;
    }
}

}  // namespace qaf_detail

// Row builders for a class's entry table. Fn is a pointer to a member of the window class, e.g.
// QafOnMouse<&MyView::OnLButtonDown>(WM_LBUTTONDOWN). A virtual member is called through its
// virtual slot, so an override in a derived view is reached without a row of its own.
template <auto Fn>
constexpr stQafMsgMapEntry QafOnTimer() {
    return {WM_TIMER, 0, 0, 0, QafKindTimer, 0, &qaf_detail::Call<QafKindTimer, Fn>};
}
// A mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...): handler(flags, x, y) -> byte.
template <auto Fn>
constexpr stQafMsgMapEntry QafOnMouse(uint32_t message) {
    return {message, 0, 0, 0, QafKindMouse, 0, &qaf_detail::Call<QafKindMouse, Fn>};
}
// A key message (WM_KEYDOWN, WM_KEYUP, WM_CHAR): handler(key, repeat, flags) -> byte.
template <auto Fn>
constexpr stQafMsgMapEntry QafOnKey(uint32_t message) {
    return {message, 0, 0, 0, QafKindKey, 0, &qaf_detail::Call<QafKindKey, Fn>};
}
// A control's command (code) from senders firstId..lastId: handler(uint32_t senderId).
template <auto Fn>
constexpr stQafMsgMapEntry QafOnCommand(uint32_t code, uint32_t firstId, uint32_t lastId) {
    return {COMMAND_MESSAGE, code, firstId, lastId, QafKindCommand, 0, &qaf_detail::Call<QafKindCommand, Fn>};
}
// Any other shape: kinds 2 (param1), 3 (no arguments) and 7 (no arguments, no result).
template <int32_t Kind, auto Fn>
constexpr stQafMsgMapEntry QafOnMessage(uint32_t message) {
    return {message, 0, 0, 0, Kind, 0, &qaf_detail::Call<Kind, Fn>};
}
// The row that ends a map's table.
constexpr stQafMsgMapEntry QafEndOfMap() { return {}; }

// In the class body: declares the class's map, its entry table and its GetMessageMap override.
// Leaves the access at protected.
#define QAF_DECLARE_MESSAGE_MAP()                       \
public:                                                 \
    static const stQafMsgMapEntry _pMsgEntries[];       \
    static const stQafMsgMap _mMsgMap;                  \
                                                        \
protected:                                              \
    const stQafMsgMap* GetMessageMap() const override;

// In one source file: the map of Class, chained to Base's, followed by its rows and closed by
// QAF_END_MESSAGE_MAP(). The tables are constant-initialised, so they are ready before any
// static constructor runs.
#define QAF_BEGIN_MESSAGE_MAP(Class, Base)                                                  \
    const stQafMsgMap* Class::GetMessageMap() const { return &Class::_mMsgMap; }            \
    constinit const stQafMsgMap Class::_mMsgMap = {&Base::_mMsgMap, Class::_pMsgEntries}; \
    constinit const stQafMsgMapEntry Class::_pMsgEntries[] = {

#define QAF_END_MESSAGE_MAP() \
    QafEndOfMap()             \
    }                         \
    ;
