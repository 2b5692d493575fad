// Installs the real message box behind MeldungZeigen, and the system beep.
#pragma once
#include <functional>

class QWidget;

// `titelBreite` tells how wide a window must be for the window manager to show its whole
// caption; each box is made at least that wide.
void MeldungsFensterEinrichten(std::function<int(const QWidget*)> titelBreite = {});
