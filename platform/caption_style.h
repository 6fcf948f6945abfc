// Captions on the pixels they take at 100 %, at every desktop scale.
#pragma once

class QWidget;

namespace platform {

// A caption centred vertically in a box sits where its line's height puts it,
// often half a pixel off the grid. At 100 % the glyphs snap to the whole pixel;
// scaled to 125 % or 200 % the half pixel stays, and the descenders of a
// caption that fills its designed box ("Reset to default setting") fall
// outside the box and are cut. This gives `form` and every control below it a
// style that puts such a caption's baseline on the whole logical pixel it has
// at 100 %, so that it keeps its place at every scale. Called again for a part
// of a prepared form, it gives the controls added there the form's style.
void keepCaptionsOnWholePixels(QWidget *form);

} // namespace platform
