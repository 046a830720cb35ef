#pragma once
// The timer-driven half of an application: a queue of scripted events worked off one per tick
// (or several when chained), and two arrays of 32-bit variables saved to and loaded from a file.
// An application derives from it, adds its per-tick logic in OnTimer and receives the values
// that events hand back in OnUserEvent.
#include <cstdint>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/Core.h"

class QelIntegration;
class QelOffScreenBuffer;
class QelAudio;

// One scripted event, copied into the queue.
class QEL_API QelEventControler {
public:
    static constexpr int32_t maxItems = 8;

    // Event kinds (`type`).
    enum Kind : int32_t {
        CreatePics = 1,
        RemovePics = 2,
        CreateSprite = 3,
        RemoveSprite = 4,
        PlaceSprite = 5,
        ShowSprite = 6,
        ChangeSpritePic = 7,
        CreateAnims = 8,
        DestroyAnims = 9,
        MoveAnim = 10,
        ShowAnims = 11,
        StartAnims = 12,
        StopAnims = 13,
        RedrawAll = 14,
        RedrawArea = 15,
        WaitTime = 16,
        WaitKey = 17,
        WaitButton = 18,
        WaitAnim = 19,
        WaitTimeOrKey = 20,
        WaitKeyOrButton = 21,
        WaitTimeOrButton = 22,
        WaitTimeKeyOrButton = 23,
        SelectSprite = 24,
        UserEvent = 25,
    };

    QelEventControler() = default;
    void Reset() { *this = QelEventControler(); }

    int32_t type = 0;
    int32_t count = 0;  // items used by the kinds that work on several (at most 8)
    int32_t values[maxItems] = {};
    int32_t spare[maxItems][2] = {};
    // Per item: the QelPicGroup to take a picture from, or the QelAnimSet owning an animation.
    void* sources[maxItems] = {};
    // Per item: where a created handle goes, or the handle to work on (owned by the application).
    QelGuider* targets[maxItems] = {};
    QelString names[maxItems];
    unsigned char chain = 0;  // run the next event in the same tick
    Cycle<void*> spareRing;
};

// The tick-driven game logic of an application: scripted events and saved variables.
class QEL_API QelGameFlowControl : public QelObj {
public:
    QelGameFlowControl() = default;
    QelGameFlowControl(const QelGameFlowControl&) = delete;
    QelGameFlowControl& operator=(const QelGameFlowControl&) = delete;
    virtual ~QelGameFlowControl() = default;

    // Variable arrays of 3000 and 1000 entries, cleared.
    virtual void Initialize() { Initialize(3000, 1000); }
    virtual void Exit() {}
    virtual void Restart() {}
    virtual long LoadInit(QelFile& file) { return 0; }
    // Reads both arrays; returns the bytes read, or 0 (nothing changed) for a damaged record.
    virtual long Load(QelFile& file);
    // Writes both arrays; returns the bytes written.
    virtual long Save(QelFile& file);
    // Receives the value chosen by a select event or handed over by a user event.
    virtual void OnUserEvent(long value) = 0;
    // Runs the event at the queue's current position.
    virtual void DoWhileTimer();
    // Works off the queue: one event, or a run of chained ones. Returns 1.
    virtual unsigned char OnTimer();

    void CleanVariable();
    Cycle<QelEventControler>& GetEventQueue() { return eventQueue; }

    int32_t* GetVariablesA() { return variablesA.data(); }
    uint32_t GetVariableCountA() const { return static_cast<uint32_t>(variablesA.size()); }
    int32_t* GetVariablesB() { return variablesB.data(); }
    uint32_t GetVariableCountB() const { return static_cast<uint32_t>(variablesB.size()); }

    void SetOffScreenBufferPtr(QelOffScreenBuffer* buffer) { offScreenBuffer = buffer; }
    void SetAudioPtr(QelAudio* audioPlayer) { audio = audioPlayer; }
    void SetIntegrationPtr(QelIntegration* integrationPtr) { integration = integrationPtr; }
    QelIntegration* GetIntegrationPtr() const { return integration; }

protected:
    void Initialize(unsigned long countA, unsigned long countB);

    Cycle<QelEventControler> eventQueue;
    std::vector<int32_t> variablesA;
    std::vector<int32_t> variablesB;
    QelOffScreenBuffer* offScreenBuffer = nullptr;
    QelAudio* audio = nullptr;
    QelIntegration* integration = nullptr;

private:
    void RunEvent(const QelEventControler& event);
    bool QueueHolds(void* node);
};
