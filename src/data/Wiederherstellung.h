// The settings window's restore of the last backup: both databases are replaced by their
// backup copies. It asks first (default "Nein"), checks both copies before it touches
// anything, keeps the current files beside them and says what really happened. It is all
// or nothing across both files, also when the program is killed or the power fails in the
// middle: the next start completes or undoes it.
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
  // The databases are closed and cannot be opened now (a full disk, say): the message said
  // so, and the program must end. The next start opens them (and finishes the restore).
  bool beenden = false;
};

inline const QString kWiederhergestellt =
    QStringLiteral("Gesicherte Dateien wurden wieder hergestellt");

// Needs both connections open (as while the program runs); reopens both at the end.
WiederherstellungsBericht LetzteSicherungWiederherstellen();

// The start-up's first step, before either database opens: a restore that was cut off is
// completed from its journal, or undone when a backup copy it waits for is damaged or gone,
// and the message says which, why, and where the copies of the data before the restore lie.
// The journal goes only after that message. A journal that cannot be used (unreadable, no
// regular file, cut short, a line or value the restore does not write, a file outside the data
// folder) decides nothing: what each file holds is found from the files, the message says that
// the journal is damaged, and the journal goes aside with the files it set aside into a folder
// the user sees. So, too, when only the mark that a restore is under way lies there (the
// journal was removed by hand). Where neither way leads to one pair because files set aside
// are lost, the user is asked whether the copies of the data from before the restore shall
// take their place (default "Nein"); a folder placed where such a copy would go is named as
// what to move away. Where the undo leaves a damaged file and its copy from before is whole,
// that copy takes its place, the damaged file kept beside. False when neither can be done now
// (the message says why, or the user said "Nein"): the files stay as they are and the start
// must end. A backup that was cut off is taken back first (UnterbrocheneSicherungZuruecknehmen);
// when that fails, a warning says so and the start goes on.
bool UnterbrocheneWiederherstellungAbschliessen();
