#pragma once
// Frames drawn as the program's screens were designed: a frame's title sits
// on its top line at the left, the line running through the title's middle,
// and a frame without a title has its line at its top edge. Qt's own style
// puts the title above the line, so controls placed a little below a
// frame's top would stand on the line or under the title.

class QStyle;

namespace kestro::ui {

// Makes the application's style draw frames so (once; later calls keep it).
void installFrameStyle();

// The style that draws them, over the given base style (taken over).
QStyle* newFrameStyle(QStyle* base);

}  // namespace kestro::ui
