// The faces the window is designed in, or faces with their metrics.
#pragma once

namespace platform {

// Where Debian's fonts-wine puts its Tahoma, a face with the metrics of the
// designed one. Fontconfig does not know the folder, so the program adds
// the one file itself. (Times New Roman needs nothing: fontconfig gives
// Liberation Serif, of fonts-liberation, for it.)
inline constexpr char kTahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";

// Makes the faces known to the application, once; without the file the
// window falls back to another face. Call after the application object is
// made and before the first control.
void addDesignedFaces();

} // namespace platform
