/*
 * Switches the log between capturing and echoing; releasing undoes what capturing in the same mode
 * switched.
 */
#include "LogCapture.h"

#include "engine/Log.h"

namespace mc::test {

void CaptureLog(LogCapture mode) {
    if (mode == LogCapture::Off) return;
    Log::SetCapture(true);
    if (mode == LogCapture::Quiet) Log::SetEcho(false);
    // Cleared last, so the test reads only lines logged from here on.
    Log::ClearCaptured();
}

void ReleaseLog(LogCapture mode) {
    if (mode == LogCapture::Off) return;
    Log::SetCapture(false);
    if (mode == LogCapture::Quiet) Log::SetEcho(true);
}

}  // namespace mc::test
