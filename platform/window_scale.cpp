/*
 * Keeps the desktop's scale if the framed window fits, else tries lower multiples of 0.25 and
 * settles for the floor, even when the window does not fit there either.
 */
#include "platform/window_scale.h"

#include <algorithm>
#include <cmath>

namespace platform {

double fittingScale(double desktop, QSize client, QSize available)
{
    const auto fits = [&](double scale) {
        return client.width() * scale + kWindowFrameAllowance.width() * desktop <= available.width()
            && client.height() * scale + kWindowFrameAllowance.height() * desktop <= available.height();
    };
    // From 1.5 the first step tried is 1.25, from 1.6 it is 1.5.
    const double smallest = std::min(desktop, 1.0);
    if (fits(desktop) || desktop <= smallest)
        return desktop;
    // The steps below the desktop's scale, from the largest.
    for (double step = std::ceil(desktop * 4 - 1e-9) / 4 - 0.25; step > smallest; step -= 0.25)
        if (fits(step))
            return step;
    return smallest;
}

} // namespace platform
