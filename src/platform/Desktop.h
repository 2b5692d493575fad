// Stand-in for the shell's "open with its program": hands a file or an address to the desktop.
#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// Only local files, http(s) and mailto addresses are handed over. False when refused or
// when the desktop has no handler.
bool DesktopOeffnen(const QUrl& url);
bool DateiMitProgrammOeffnen(const QString& pfad);

// Tests replace the desktop opener and see what was asked for.
void DesktopOeffnerSetzen(std::function<bool(const QUrl&)> oeffner);
