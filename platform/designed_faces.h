// The faces the window is designed in, or faces with their metrics.
#pragma once

#include <QFont>

namespace platform {

// Where Debian's fonts-wine puts its Tahoma, a face with the metrics of the
// designed one. Fontconfig does not know the folder, so the program adds
// the one file itself. (Times New Roman needs nothing: fontconfig gives
// Liberation Serif, of fonts-liberation, for it.)
inline constexpr char kTahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";

// Controls are made while one of these lives. It makes the designed faces
// known to the application (once; without the file the window falls back to
// another face) and, until it ends, makes the application's font the
// desktop's in the designed face. A new text field lays out its empty text
// in the application's font before it takes its own, so the controls would
// otherwise load the desktop's face, which the window never shows. Message
// boxes, menus and tooltips, made later, keep the desktop's font.
class ControlsInDesignedFace {
public:
    ControlsInDesignedFace();
    ~ControlsInDesignedFace();
    ControlsInDesignedFace(const ControlsInDesignedFace &) = delete;
    ControlsInDesignedFace &operator=(const ControlsInDesignedFace &) = delete;

private:
    QFont desktop_;
    bool changed_ = false;
};

} // namespace platform
