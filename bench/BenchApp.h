// Driving the application in-process for the benchmarks and the demo-frames
// tool: the toolkit started under the application object, commands sent as
// the menu sends them, and the Select Survey dialog worked from inside its
// modal loop.
#pragma once

#include <string>

class CTolvaneApp;

namespace tvtest {
class TestDatabase;
}

namespace bench {

// Starts the toolkit with the application object in place (its start-up
// not run); false when there is no display.
bool StartToolkit();
void StopToolkit();
CTolvaneApp& App();

// Lets the toolkit deliver what is pending (idle handlers, deletions).
void Pump();

// A command as the menu sends it to the main frame.
void Command(int cmd);

// Runs New Survey or Add Survey (cmd) and picks the well in its dialog;
// false when the well was not in the list.
bool ChooseWell(int cmd, const std::string& uwi);

// Opens the main frame, document and view as start-up does and waits until
// the canvas is on screen; the client area is nWidth x nHeight.
bool OpenMainWindow(int nWidth, int nHeight);
// Closes it again (the view saves its camera table).
void CloseMainWindow();

// A new folder under /tmp; empty when it cannot be made.
std::string MakeTempDir();
// The application as start-up leaves it, on a connection to db (its
// follower of others' commits started), with its profile in dir.
bool StartApplication(tvtest::TestDatabase& db, const std::string& dir);
// The main window closed, the wells and the connection gone.
void StopApplication();

} // namespace bench
