#pragma once
// A screen of the application. The integration switches between views by their id and drives
// their life: Initialize once, then rounds of Enable -> Active ... Deactive -> Disable, Exit once.
#include <cstdint>

#include "qel/core/QelExport.h"
#include "qel/app/QelWnd.h"

namespace qel::platform {
class DeviceContext;
}

// A screen of the application, switched to by its id through the integration.
class QEL_API QelView : public QelWnd {
public:
    // Clears the shared compositor and sound-player pointers: the integration sets them again when
    // it is wired, after every view has been constructed.
    QelView();

    virtual QelIntegration* GetIntegrationPtr() = 0;
    virtual void SetIntegrationPtr(QelIntegration* integration) = 0;
    virtual void SetGameFlowControlPtr(QelGameFlowControl* flowControl) = 0;
    // Creates the view's pictures, sprites and animations; the base marks the view enabled.
    virtual unsigned char Enable();
    // Releases what Enable created; the base marks the view disabled.
    virtual unsigned char Disable();
    // Called every time the view becomes current (after Enable when that ran).
    virtual unsigned char Active();
    // Called every time the view stops being current (before Disable).
    virtual unsigned char Deactive();
    virtual unsigned char Initialize();
    virtual unsigned char Exit();
    // The host window repaints while this view is current; draw overlays into dc.
    virtual unsigned char OnDrawToScreen(qel::platform::DeviceContext* dc);

    static void SetOffScreenBufferPtr(QelOffScreenBuffer* buffer) { pQOSB = buffer; }
    static void SetAudioPtr(QelAudio* audioPlayer) { pQA = audioPlayer; }

    uint32_t GetIntegrationStatus() const { return integrationStatus; }
    void SetIntegrationStatus(uint32_t status) { integrationStatus = status; }
    bool IsEnabled() const { return enabled != 0; }
    void SetEnabled(unsigned char flag) { enabled = flag; }
    bool IsOtherEnabled() const { return otherEnabled != 0; }
    void SetOtherEnabled(unsigned char flag) { otherEnabled = flag; }
    int32_t GetViewValue() const { return viewValue; }
    void SetViewValue(int32_t value) { viewValue = value; }

protected:
    uint32_t integrationStatus = 0;
    int32_t viewValue = 0;
    unsigned char enabled = 0;
    // Enabled by its own Enable outside a view switch: a switch away leaves it enabled.
    unsigned char otherEnabled = 0;
    int32_t viewWord = 0;
    QelGuider viewGuider;
};
