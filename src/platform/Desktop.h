// Stand-in for the shell's "open with its program": hands a file or an address to the desktop.
#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// What the caller does when the desktop does not show what it was handed. Called at most once:
// at once when the address is refused or no opener starts, or later, when the desktop's opener
// ends with an error (xdg-open finds no program for the type). Runs on the window thread.
using DesktopFehler = std::function<void()>;

// Only local files, http(s) and mailto addresses are handed over. False when refused or when
// nothing could be started (`beiFehler` has run); true when an opener is on its way, whose
// failure still comes through `beiFehler`. Never waits for the opener.
bool DesktopOeffnen(const QUrl& url, DesktopFehler beiFehler = {});
bool DateiMitProgrammOeffnen(const QString& pfad, DesktopFehler beiFehler = {});

// Openers started and not yet ended (on a desktop without its own opener service xdg-open
// lasts as long as the program it started).
int LaufendeDesktopOeffner();

// Tests replace the desktop opener and see what was asked for.
void DesktopOeffnerSetzen(std::function<bool(const QUrl&)> oeffner);
