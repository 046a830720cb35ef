/*
 * Works off a queue of scripted events on timer ticks and keeps two variable arrays that can be
 * saved and loaded. OnTimer picks the event at the queue's cursor, DoWhileTimer copies it, and
 * RunEvent passes it to the off-screen buffer, an animation set or the integration; values from
 * select and user events end in OnUserEvent. Events may wait while they run, so the queue is
 * looked at afresh afterwards. Events that need the buffer or the integration do nothing while
 * that pointer is null.
 */
#include "qel/app/QelGameFlowControl.h"

#include <algorithm>

#include "qel/anim/QelAnimSet.h"
#include "qel/app/QelIntegration.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/image/QelDataGroup.h"

// Old values are dropped even when the sizes stay the same. Pointers from GetVariablesA and
// GetVariablesB must be fetched again afterwards.
void QelGameFlowControl::Initialize(unsigned long countA, unsigned long countB) {
    variablesA.assign(countA, 0);
    variablesB.assign(countB, 0);
}

void QelGameFlowControl::CleanVariable() {
    std::fill(variablesA.begin(), variablesA.end(), 0);
    std::fill(variablesB.begin(), variablesB.end(), 0);
}

long QelGameFlowControl::Save(QelFile& file) {
    const unsigned long start = file.GetPosition();
    // Each array is stored as its count followed by its values. At the four bytes per number that
    // Load expects, 3000 and 1000 entries give 4 + 12000 + 4 + 4000 = 16008 bytes.
    file << static_cast<unsigned int>(variablesA.size());
    for (int32_t v : variablesA) file << static_cast<int>(v);
    file << static_cast<unsigned int>(variablesB.size());
    for (int32_t v : variablesB) file << static_cast<int>(v);
    return static_cast<long>(file.GetPosition() - start);
}

long QelGameFlowControl::Load(QelFile& file) {
    const unsigned long start = file.GetPosition();
    const unsigned long length = file.GetFileLength();
    // Reads one array, refusing a count that the rest of the file cannot hold.
    const auto readArray = [&](std::vector<int32_t>& out) {
        unsigned int count = 0;
        const unsigned long before = file.GetPosition();
        file >> count;
        if (file.GetPosition() != before + 4) return false;
        const unsigned long left = length > file.GetPosition() ? length - file.GetPosition() : 0;
        // Dividing the rest avoids the overflow that count * 4 could have: 0x40000000 * 4 is 0 in
        // 32 bits. With 10 bytes left, at most 2 values are accepted. The check comes before
        // resize, so a damaged count cannot demand a huge allocation.
        if (count > left / 4) return false;
        out.resize(count);
        for (int32_t& v : out) {
            int value = 0;
            file >> value;
            v = value;
        }
        return true;
    };
    std::vector<int32_t> a, b;
    // Both arrays are read into locals first, so a damaged second array does not leave a new A
    // beside an old B.
    if (!readArray(a) || !readArray(b)) return 0;
    variablesA = std::move(a);
    variablesB = std::move(b);
    return static_cast<long>(file.GetPosition() - start);
}

// Walks the ring once, bounded by its size, and puts the cursor back. The node is only compared by
// address, not read, so it may already have been removed.
bool QelGameFlowControl::QueueHolds(void* node) {
    void* saved = eventQueue.GetAddress();
    bool found = false;
    const unsigned long count = eventQueue.GetSize();
    for (unsigned long k = 0; k < count && !found; ++k) {
        found = eventQueue.GetAddress() == node;
        eventQueue.Next();
    }
    eventQueue.GotoAddress(saved);
    return found;
}

unsigned char QelGameFlowControl::OnTimer() {
    while (eventQueue.GetSize() > 0) {
        void* node = eventQueue.GetAddress();
        // Read before the event runs, because the entry may be gone afterwards.
        const unsigned char chain = eventQueue.GetInfo()->chain;
        DoWhileTimer();
        // A wait inside the event may have let the application change the queue: take out the
        // event that ran, wherever the cursor is now, and only if it is still there.
        if (!QueueHolds(node)) break;
        eventQueue.GotoAddress(node);
        eventQueue.Remove();
        if (!chain) break;
    }
    return 1;
}

void QelGameFlowControl::DoWhileTimer() {
    const QelEventControler* current = eventQueue.GetInfo();
    if (!current) return;
    // A copy: the queue may change while the event waits.
    const QelEventControler event = *current;
    RunEvent(event);
}

void QelGameFlowControl::RunEvent(const QelEventControler& event) {
    using E = QelEventControler;
    // Keeps item loops inside the arrays of 8: a count of 12 becomes 8, a negative one 0.
    const int32_t n = std::clamp(event.count, 0, E::maxItems);
    const auto picGroup = [&](int i) { return static_cast<QelPicGroup*>(event.sources[i]); };
    const auto animSet = [&](int i) { return static_cast<QelAnimSet*>(event.sources[i]); };
    // Runs fn(i) for every item whose handle and (when needed) source are given.
    const auto forItems = [&](bool needSource, auto fn) {
        for (int32_t i = 0; i < n; ++i)
            if (event.targets[i] && (!needSource || event.sources[i])) fn(i);
    };
    QelOffScreenBuffer* buffer = offScreenBuffer;
    QelGuider* first = event.targets[0];
    QelGuider* second = event.targets[1];
    const int32_t* v = event.values;
    const auto waitButton = [](int32_t b) { return static_cast<QelIntegration::MouseButton>(b); };

    switch (event.type) {
    case E::CreatePics:
        if (buffer) forItems(true, [&](int i) { *event.targets[i] = buffer->CreatePic(*picGroup(i), event.names[i]); });
        break;
    case E::RemovePics:
        if (buffer) forItems(false, [&](int i) { buffer->RemovePic(*event.targets[i]); });
        break;
    case E::CreateSprite:
        if (buffer && first && second) *first = buffer->CreateSprite(*second, v[0]);
        break;
    case E::RemoveSprite:
        if (buffer && first) buffer->RemoveSprite(*first);
        break;
    case E::PlaceSprite:
        if (buffer && first) buffer->MoveSprite(*first, v[0], v[1]);
        break;
    case E::ShowSprite:
        if (buffer && first) buffer->SetSpriteVisible(*first, static_cast<unsigned char>(v[0]) != 0);
        break;
    case E::ChangeSpritePic:
        if (buffer && first && second) buffer->ChangePicBlock(*first, *second);
        break;
    case E::CreateAnims:
        forItems(true, [&](int i) { *event.targets[i] = animSet(i)->CreateAnim(event.names[i]); });
        break;
    case E::DestroyAnims:
        forItems(true, [&](int i) { animSet(i)->DestroyAnim(*event.targets[i]); });
        break;
    case E::MoveAnim:
        if (first && event.sources[0]) animSet(0)->MoveAnim(*first, v[0], v[1], true);
        break;
    case E::ShowAnims:
        forItems(true, [&](int i) { animSet(i)->ShowAnim(*event.targets[i], static_cast<unsigned char>(v[i]) != 0); });
        break;
    case E::StartAnims:
        forItems(true, [&](int i) { animSet(i)->ActiveAnim(*event.targets[i]); });
        break;
    case E::StopAnims:
        forItems(true, [&](int i) { animSet(i)->DeactiveAnim(*event.targets[i]); });
        break;
    case E::RedrawAll:
        if (buffer) buffer->Redraw(static_cast<unsigned char>(v[0]) != 0, static_cast<unsigned char>(v[1]) != 0);
        break;
    case E::RedrawArea:
        if (buffer) buffer->Redraw(v[0], v[1], v[2], v[3], v[4] != 0, v[5] != 0);
        break;
    case E::WaitTime:
        if (integration) integration->WaitTime(static_cast<uint32_t>(v[0]));
        break;
    case E::WaitKey:
        if (integration) integration->WaitKey(static_cast<uint32_t>(v[0]));
        break;
    case E::WaitButton:
        if (integration) integration->WaitButton(waitButton(v[0]));
        break;
    case E::WaitAnim:
        if (integration && first) {
            // The event's handle comes from the set itself; the integration finds a set by the
            // index in the handle's id, so give it the index of the event's set.
            QelGuider handle = *first;
            // If the event's set is number 2 in the integration, the id becomes 2. Only the local
            // copy changes; the application's handle keeps its own id.
            for (uint32_t k = 0; k < integration->GetAnimSetCount(); ++k)
                if (integration->GetAnimSet(k) == event.sources[0]) handle.id = k;
            integration->WaitAnim(handle);
        }
        break;
    case E::WaitTimeOrKey:
        // The casts choose the Wait overload: a time is unsigned long, a key uint32_t, a button
        // MouseButton. Dropping one can select another overload or make the call ambiguous.
        if (integration) integration->Wait(static_cast<unsigned long>(static_cast<uint32_t>(v[0])), static_cast<uint32_t>(v[1]));
        break;
    case E::WaitKeyOrButton:
        if (integration) integration->Wait(static_cast<uint32_t>(v[0]), waitButton(v[1]));
        break;
    case E::WaitTimeOrButton:
        if (integration) integration->Wait(static_cast<unsigned long>(static_cast<uint32_t>(v[0])), waitButton(v[1]));
        break;
    case E::WaitTimeKeyOrButton:
        if (integration)
            integration->Wait(static_cast<unsigned long>(static_cast<uint32_t>(v[0])), static_cast<uint32_t>(v[1]), waitButton(v[2]));
        break;
    case E::SelectSprite:
        if (integration && n > 0) {
            QelGuider* offered[E::maxItems] = {};
            // Null handles are copied in place too, so that positions in offered still match those
            // in values.
            std::copy(event.targets, event.targets + n, offered);
            const int32_t chosen = integration->GetSelect(offered, static_cast<uint32_t>(n), 1);
            // The choice is an index: with values 10, 20, 30 and choice 1, OnUserEvent receives
            // 20. A result outside the offered items reports nothing.
            if (chosen >= 0 && chosen < n) OnUserEvent(v[chosen]);
        }
        break;
    case E::UserEvent:
        OnUserEvent(v[0]);
        break;
    default:
        // An unknown type does nothing, yet OnTimer still removes the event, so it cannot block
        // the queue.
        break;
    }
}
