// The benchmark serves the recorder simulator itself (the test library carries a test main).
#include "sim/usb/pty_recorder.cpp"
#include "sim/usb/recorder_core.cpp"
