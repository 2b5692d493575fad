// The frame the window manager puts around a window, for placing a window with its frame
// before it is shown (until then its own frame is not known).
#pragma once
#include <QMargins>

class QWidget;

// The window's own frame once it has one; else that of another shown window that is
// neither maximised nor full-screen (the same manager frames it alike); else the main
// window's, at least a title bar's height on top.
QMargins FensterRahmen(const QWidget* fenster);

// How wide a window must be for the window manager to show its whole title between the
// window's icon and its buttons (the title in bold, room for three buttons on either side).
int TitelMindestbreite(const QWidget* fenster);
