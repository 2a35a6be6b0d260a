#pragma once

class QApplication;

// What the program does before the main window exists.
namespace Startup {

// Application name "VistrelClient", organisation "Corvanta".
void setIdentity(QApplication &app);
// The "guiColor" style sheet (program-folder override first) and the "#F0F0F0" palette.
void applyStyle(QApplication &app);

} // namespace Startup
