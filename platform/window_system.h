// Opening the window system for the wizard's window.
#pragma once

#include <QApplication>
#include <memory>

namespace platform {

// The application object of the window, which takes Qt's standard options
// (-platform, -style, -reverse, -stylesheet...) out of argc and argv. When
// the display cannot be opened the program says so in one line on standard
// error and ends with exit code 1, in place of Qt's abort.
// The scale follows the desktop's as long as a window of `window` device-
// independent pixels fits the screen's available area; otherwise it is the
// largest at which it fits (fittingScale).
std::unique_ptr<QApplication> openWindowSystem(int &argc, char **argv, QSize window);

} // namespace platform
