// Context help: a window name chooses one topic file under the program folder's Hilfe/.
#pragma once
#include <QString>
#include <functional>

// Topic of a window name; exact, case-sensitive; anything else gives "index.htm".
QString HilfeThema(const QString& fensterName);
// Full path of a topic file in the help folder.
QString HilfeDatei(const QString& thema);

void HilfeAufrufen(const QString& fensterName);
void HilfeDateiOeffnen(const QString& thema);
// Hands file and topic to the help viewer; failures are ignored, nothing is shown.
void HtmlHilfeAnzeigen(const QString& datei, const QString& thema);

// The window library installs the help viewer here; tests record the calls instead.
using HilfeAnzeige = std::function<void(const QString& datei, const QString& thema)>;
void HilfeAnzeigeSetzen(HilfeAnzeige anzeige);
