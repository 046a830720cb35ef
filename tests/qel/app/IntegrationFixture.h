#pragma once
// An integration wired to a compositor, a sound player, a recording flow controller and the
// scripted host, with helpers to register recording views.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "TestViews.h"
#include "qel/audio/QelAudio.h"
#include "qel/compositor/QelOffScreenBuffer.h"

class IntegrationFixture : public ::testing::Test {
protected:
    RecordingView* Register(uint32_t id) {
        auto* view = new RecordingView(id, &log);
        view->SetIntegrationPtr(&integration);
        integration.AddView(view);
        return view;
    }
    void Wire() {
        integration.SetGameFlowControlPtr(&flow);
        integration.SetOffScreenBufferPtr(&buffer);
        integration.SetAudioPtr(&audio);
        integration.SetTimerClick(100, 1, 1, 1, 1);
    }
    void Tick(int n = 1) {
        for (int k = 0; k < n; ++k) integration.DispatchHostMessage({WM_TIMER, 1, 0, 0});
    }
    // A picture of the main buffer's colour type, filled with a colour other than the mask's.
    QelGuider MakePic(long width, long height) {
        QelGuider pic = buffer.CreatePicFromScreen(0, 0, width - 1, height - 1);
        const unsigned char colour[4] = {7, 7, 7, 7};
        if (QelPicBlock* block = buffer.GetPicBlockPtr(pic)) block->Fill(colour);
        return pic;
    }

    FakeHost host;
    QelOffScreenBuffer buffer;
    QelAudio audio;
    TestFlowControl flow;
    CallLog log;
    // Declared last so that it is destroyed first: it deletes its views.
    TestIntegration integration;
};
