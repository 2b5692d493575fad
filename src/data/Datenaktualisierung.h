// The update of the reference data from the server database "kep_update", with the
// glossary texts and pictures by FTP. The window (frmUpdate) watches through
// AktualisierungsAnzeige; the logic itself shows only message boxes.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// What the progress window shows while the update runs.
class AktualisierungsAnzeige {
 public:
  virtual ~AktualisierungsAnzeige() = default;
  virtual void Zeigen() {}
  virtual void Clip(const QString& datei) { (void)datei; }  // "Bilder/Pulse Connect.avi", ...
  virtual void Status(const QString& text) { (void)text; }
  virtual void OKZeigen() {}
  virtual void Schliessen() {}  // the update ends without a result to show
};

struct AktualisierungsOptionen {
  int major = KEP_VERSION_MAJOR;
  int minor = KEP_VERSION_MINOR;
  int revision = KEP_VERSION_PATCH;
  // Scale of the pauses that let the user read the status texts (1 = as designed).
  double pausenFaktor = 1.0;
};

enum class AktualisierungsErgebnis {
  Laeuft,             // a second start while one runs: refused
  NichtErreichbar,    // message shown, nothing changed
  KeineVerbindung,    // message "SQL-DB", nothing changed
  Abgebrochen,        // the fresh connection failed: window closed, nothing changed
  ServerDatenFehlen,  // no readable updatemanager row: nothing changed
  KeineAenderung,
  Aktualisiert,
  Teilweise,  // some blocks failed, or left something out: named in the final text
  Beendet,    // the program is ending: the running step stopped as on a time-out, no later
              // block ran, the last-update date stays; the caller closes the window
};

struct AktualisierungsBericht {
  AktualisierungsErgebnis ergebnis = AktualisierungsErgebnis::Laeuft;
  QStringList fehlgeschlagen;  // names of the blocks that failed
  QStringList ausgelassen;     // what blocks that ran refused to take, each with why
  QString endText;             // last status text
};

inline const QString kClipVerbinden = QStringLiteral("Bilder/Pulse Connect.avi");
inline const QString kClipLaden = QStringLiteral("Bilder/Download from Webfolder.avi");
inline const QString kDownloadSeite = QStringLiteral("https://www.beetrat.de/download");

// The whole update; runs on the window thread and lets events through in its pauses
// (never while a local transaction is open), but none of the user's input
// (platform/Eingabesperre). A request to end the program (platform/Signale), also a window
// manager's close request on any window, stops it within moments.
AktualisierungsBericht DatenAktualisierenMit(AktualisierungsAnzeige& anzeige,
                                             const AktualisierungsOptionen& optionen = {});
bool AktualisierungLaeuft();
// Called when an update begins and when it has ended (AktualisierungLaeuft() tells which):
// the main window says meanwhile that it takes no input.
void AktualisierungsBeobachterSetzen(std::function<void()> beobachter);

// " " or the notice of a newer program version (with its leading blank).
QString VersionsHinweis(int major, int minor, int revision, const QVariant& serverMajor,
                        const QVariant& serverMinor, const QVariant& serverRevision);

// Server rows are checked before they replace local ones: the table is not empty, every
// key has a value, number columns hold numbers (whole ones where the local table keeps
// them, within 16 bits for SMALLINT), date columns dates, and no text is longer than the
// column's width in the schema (VARCHAR(n); TEXT 65,535; MEDIUMTEXT 16,777,215 characters),
// and every crop (a row under a group row) lasts at least a day.
// Columns the local table does not have are not looked at. Empty text = good, else the
// German reason naming the remote table, field and row.
QString ServerZeilenPruefen(const QString& lokaleTabelle, const QString& entfernteTabelle,
                            const QStringList& spalten, const QList<QVariantList>& zeilen);

// Lets window events through for `sekunden` (at least once).
void AktualisierungsPause(double sekunden);
