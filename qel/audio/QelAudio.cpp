#include "qel/audio/QelAudio.h"

// No device is opened yet, so there is never a finished buffer to release.
bool QelAudio::OnTimer() { return false; }

// No device is opened yet, so there is nothing to close.
void QelAudio::Exit() {}
