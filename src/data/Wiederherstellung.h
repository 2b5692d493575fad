// The settings window's restore of the last backup: both databases are replaced by their
// backup copies. It asks first (default "Nein"), checks both copies before it touches
// anything, keeps the current files beside them and says what really happened.
#pragma once
#include <QString>
#include <QStringList>

enum class WiederherstellungsErgebnis {
  Abgelehnt,             // the user answered "Nein": nothing changed
  SicherungUnbrauchbar,  // a backup is missing or damaged: named, nothing changed
  Fehlgeschlagen,        // a step failed: the current files stay (or are put back)
  Wiederhergestellt,
};

struct WiederherstellungsBericht {
  WiederherstellungsErgebnis ergebnis = WiederherstellungsErgebnis::Abgelehnt;
  QStringList beiseite;  // copies of the files as they were before the restore
};

inline const QString kWiederhergestellt = QStringLiteral("Gesicherte Dateien wurden wieder hergestellt");

// Needs both connections open (as while the program runs); reopens both at the end.
WiederherstellungsBericht LetzteSicherungWiederherstellen();
