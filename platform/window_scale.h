// The scale the window opens at: the desktop's, as long as the window fits
// the screen.
#pragma once

#include <QSize>

namespace platform {

// The title bar and borders a window manager draws around a window, at
// 100 %, in device-independent pixels: room kept for them on the screen.
inline constexpr QSize kWindowFrameAllowance{8, 40};

// The desktop's scale `desktop` (1.0 is 100 %), unless the window of
// `client` device-independent pixels, with its frame (kWindowFrameAllowance,
// drawn at the desktop's scale), would then not fit the screen's available
// area `available` (device pixels); then the largest scale in steps of 25 %
// below the desktop's at which it fits, the steps a desktop offers and at
// which its captions are proven to fit. Never below 100 % (nor below a
// desktop scale under 100 %): the text would be too small to read.
double fittingScale(double desktop, QSize client, QSize available);

} // namespace platform
