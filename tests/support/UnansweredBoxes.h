// A message box that no test answers fails the test that raised it, at
// once: the box is closed as Escape would close it and never waits on the
// screen for a click that does not come. Tests that expect a box answer it
// through the seam (MessageBoxRecorder, ScopedMessageBoxHandler), which
// takes precedence while it lives. Every test program's main installs this
// before its first test.
#pragma once

namespace tvtest {

void FailUnansweredMessageBoxes();

}  // namespace tvtest
