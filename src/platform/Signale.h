// SIGTERM, SIGINT, SIGQUIT and SIGHUP (logout, system shutdown, Ctrl+C or Ctrl+\ in a
// terminal, the terminal closed or its SSH session gone) end the program the orderly way, so
// settings and the due backup are written as on a normal close; a SIGHUP ignored from the start
// (nohup) stays ignored. The request to end also cuts short what waits on the network: a logout
// does not wait for a transfer.
#pragma once
#include <functional>

// Catches the signals from the first line of main on, before the application object exists:
// a request that comes then is noted (EndeAngefordert) and acted on once
// BeendenSignaleAbfangen is in place.
void BeendenSignaleVormerken();
// Installs the handlers (BeendenSignaleVormerken when not yet done); `beenden` runs on the
// event loop after a signal, also after one that came before.
void BeendenSignaleAbfangen(std::function<void()> beenden);

// Names in the log (kep.start) each signal that asked for the end and is not named yet. The
// event loop does so as it acts on one; main does so on its way out, so that a signal that
// came before any event loop ran, or during the shutdown, is named as well.
void EndsignaleMelden();

// The program's main event loop. The shutdown unloads pages and windows, so it never runs
// under a handler still at work: a request to end only leaves this loop, which returns once
// the handler that waited (an upload, a message box) has returned, and the caller shuts
// down from there. Returns at once when the end was asked for before it started.
int Hauptschleife();

// The request to end the program, by a signal or from the window: from then on a transfer
// stops at once and no message box waits for an answer (platform/Dialoge). The connections
// named below are cut, so that a query waiting for the server returns now, and the main
// loop is left.
void EndeAnfordern();
// The same request as a signal: the flag above and, on the event loop, what
// BeendenSignaleAbfangen installed (the open dialogs answered). For a window manager's close
// request while work runs (platform/Eingabesperre).
void BeendenWieSignal();
bool EndeAngefordert();
void EndeZuruecksetzen();  // tests

// A socket (a remote database connection) that the request to end cuts. Until it is
// withdrawn, before it is closed.
void AbbrechbareVerbindungAnmelden(int fd);
void AbbrechbareVerbindungAbmelden(int fd);
