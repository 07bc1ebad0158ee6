#pragma once
// The log kept for a test to read (Log::Contains, Log::Captured) instead of only printed.
namespace mc::test {

enum class LogCapture {
    Off,    // the log is left as it is
    Keep,   // lines are kept for the test to read and still printed
    Quiet,  // kept and not printed: the test expects errors and checks them through the capture
};

// Starts keeping lines, the earlier ones dropped.
void CaptureLog(LogCapture mode);
// Back to printing only.
void ReleaseLog(LogCapture mode);

}  // namespace mc::test
