#pragma once
// Windows of the framework: the command target at the root, the window with its child ring and
// message dispatch, and the control base. None of them is a native window: all live inside the
// one host window and receive framework messages.
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/app/QafMsg.h"
#include "qel/core/Core.h"

class QelIntegration;
class QelGameFlowControl;
class QelOffScreenBuffer;
class QelAudio;

// The root of the window classes: an object that handles messages through its message map.
class QEL_API QelCmdTarget : public QelObj {
public:
    QelCmdTarget() = default;
    QelCmdTarget(const QelCmdTarget&) = default;
    QelCmdTarget& operator=(const QelCmdTarget&) = default;
    // Virtual so that the integration can delete the views it owns through their base.
    virtual ~QelCmdTarget() = default;

    static const stQafMsgMapEntry _pMsgEntries[];
    static const stQafMsgMap _mMsgMap;

protected:
    virtual const stQafMsgMap* GetMessageMap() const;

public:
    // Calls the kind-1 row of this class's own map whose code is param1 and whose id range holds
    // param2; 0 when it ran, 0xFF when there is none (base maps are not searched).
    virtual unsigned char OnCommand(const stQafMsg& msg);
};

// A framework window inside the host window: a parent, a ring of children and message dispatch.
class QEL_API QelWnd : public QelCmdTarget {
    QAF_DECLARE_MESSAGE_MAP()

public:
    QelWnd() = default;
    // A copy holds the same child pointers in a ring of its own and is not a child of anyone.
    QelWnd(const QelWnd&) = default;
    QelWnd& operator=(const QelWnd&) = default;

    // Stores value and flag; with a parent, joins its children. Always 1.
    virtual bool Create(long value, unsigned char flag, QelWnd* parentWnd);
    // Leaves the parent's ring; 0 without a parent or when not found there.
    virtual bool Destroy();
    // Routes one message: commands to OnCommand, else the children first, then the map chain.
    // Returns 0 when consumed, another value when not (0xFF when no handler exists).
    virtual unsigned char OnQafMsg(const stQafMsg& msg, int32_t* result);

    uint32_t GetId() const { return id; }
    void SetId(uint32_t value) { id = value; }
    QelWnd* GetParent() const { return parent; }
    long GetCreateValue() const { return createValue; }
    unsigned char GetCreateFlag() const { return createFlag; }
    Cycle<QelWnd*>& GetChildren() { return children; }
    // The child with that id (the ring stays on it), else null.
    QelWnd* FindChild(uint32_t childId);

    static void SetPointers(QelIntegration* integration, QelGameFlowControl* flowControl,
                            QelOffScreenBuffer* offScreenBuffer, QelAudio* audioPlayer);

    // Shared by every window of the process.
    inline static QelIntegration* pInte = nullptr;
    inline static QelGameFlowControl* pQGFC = nullptr;
    inline static QelOffScreenBuffer* pQOSB = nullptr;
    inline static QelAudio* pQA = nullptr;

protected:
    Cycle<QelWnd*> children;
    QelWnd* parent = nullptr;
    uint32_t id = 0;
    int32_t createValue = 0;
    unsigned char createFlag = 0;
    QelGuider wndGuider;
};

// Base of the controls (buttons) that live as children of a view.
class QEL_API QelControl : public QelWnd {
public:
    QelControl() { id = 0; }
};
