// The look of the program on every desktop, the same that the layout tests measure with: the
// Fusion style and a 9-point sans-serif face, whatever theme the machine has; and the room the
// window manager's frame takes around a window, which a window must leave within the screen.
#pragma once

#include <QMargins>

class QWidget;

namespace ui_qt {

// Sets the style and the font of the application (once; later calls change nothing).
void apply_desktop_look();

// The frame around a top-level window: the window manager's own once the window is shown in
// one, else the title bar and borders of the common Linux desktops, so that a window sized
// before it is shown still fits once it is framed.
QMargins window_frame_margins(const QWidget* window);
// The title bar and borders of the common Linux desktops.
QMargins usual_frame_margins();

}  // namespace ui_qt
