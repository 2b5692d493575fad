// Real input for window tests on a real X server with a window manager (tests/common/x11-sitzung):
// keys and clicks go through the X server (xdotool), close requests through the window manager,
// so focus, key routing and closing are those a user meets. Offscreen none of it is real.
#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace EchteEingabe {

// True on a real X display with xdotool; a test that needs it skips otherwise.
bool Verfuegbar();
// Why Verfuegbar() is false (for GTEST_SKIP).
QString Grund();

// Runs xdotool with the arguments, waits until this process has handled every event the X
// server made of them (with Alt+F4, also the close request the window manager makes of it),
// then lets it handle what follows for `ruheMs` more.
bool Xdotool(const QStringList& argumente, int ruheMs = 150);

// Held by the test program's main for the application's life: it sees the marks through
// which Xdotool knows that the server's events have reached this process.
class Abgleich {
 public:
  Abgleich();
  ~Abgleich();
  Abgleich(const Abgleich&) = delete;
  Abgleich& operator=(const Abgleich&) = delete;
};

// Presses a key (xdotool names: "space", "Return", "KP_Enter", "Tab", "shift+Tab", "Menu",
// "shift+F10", "Escape", "alt+F4") at whatever holds the keyboard.
bool Taste(const QString& taste, int ruheMs = 150);
// Types a text into whatever holds the keyboard.
bool Tippen(const QString& text, int ruheMs = 150);

// Moves the real pointer to the widget's point (its centre when none is given) and clicks
// (1 = left, 3 = right); anzahl 2 is a double-click within the system's interval.
bool Klick(QWidget* w, QPoint punkt = QPoint(-1, -1), int knopf = 1, int anzahl = 1, int ruheMs = 150);

// Activates the top-level window through the window manager and waits until it has the focus.
bool Aktivieren(QWidget* fenster);
// Sends the window manager's close request (Alt+F4 on the activated window).
bool SchliessenAnfordern(QWidget* fenster, int ruheMs = 300);
// The close box the window manager draws at the right end of the window's title bar, in
// screen coordinates; clicking it, the manager sends WM_DELETE_WINDOW as for a user's click,
// and the click returns once the request is here.
QPoint Schliessknopf(const QWidget* fenster);
bool SchliessknopfKlicken(const QWidget* fenster, int ruheMs = 300);

// Returns once the window manager has handled every input made so far (a close request on
// Alt+F4 or a click on the close box is then sent to the program): it handles events in the
// order they come, and a request to it that follows them is answered only after them. Needs
// no event loop of the caller's: also from a thread beside a window thread that is held.
bool FenstermanagerAbgleichen();

// Handles events until bedingung holds or ms have passed; returns bedingung(). A deadline for
// what must come: ms widen by the build's time factor (MitZeitfaktor), as every deadline of
// these helpers and of EchtesProgramm does; callers give the times of a plain build.
bool WartenBis(const std::function<bool()>& bedingung, int ms = 5000);

}  // namespace EchteEingabe
