// Installs the real message box behind MeldungZeigen, and the system beep; closes the open
// boxes and dialogs at a request to end the program.
#pragma once
#include <functional>

class QWidget;

// `titelBreite` tells how wide a window must be for the window manager to show its whole
// caption; each box is made at least that wide.
void MeldungsFensterEinrichten(std::function<int(const QWidget*)> titelBreite = {});

// The request to end the program (DialogeBeenden), and every modal window open now closed,
// innermost first: a message box with the answer that changes nothing, a dialog as on Esc.
// A signal's handler calls it, during the start as from the main window.
void OffeneDialogeBeenden();
