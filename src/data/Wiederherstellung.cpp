#include "data/Wiederherstellung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

namespace {
struct Datei {
  SchemaDB db = SchemaDB::Kep;
  QString pfad;       // the database file in use
  QString sicherung;  // its backup
  QString beiseite;   // copy of the current state
  QString neu;        // the backup copied next to the file, before it takes its place
  bool ersetzt = false;
};

QString dateiName(const QString& pfad) { return QFileInfo(pfad).fileName(); }

bool umbenennen(const QString& von, const QString& nach) {
  // rename() replaces the target in one step; QFile::rename refuses an existing target
  return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

void journalEntfernen(const QString& pfad) {
  for (const char* anhang : {"-wal", "-shm", "-journal"}) QFile::remove(pfad + anhang);
}

QString freierName(const QString& basis) {
  QString name = basis;
  for (int i = 2; QFile::exists(name); ++i) name = basis + "-" + QString::number(i);
  return name;
}

// A copy of the file as it is now, through its open connection so that nothing written
// is missing; a file that is not open is copied as it lies.
bool beiseiteKopieren(Datei& d, QString* fehler) {
  d.beiseite = freierName(d.pfad + ".vor-Wiederherstellung-" + Jetzt().toString("yyyyMMdd-HHmmss"));
  QSqlDatabase c = d.db == SchemaDB::Kep ? cnKep() : cnDaten();
  if (c.isOpen()) return DatenbankKopieren(c, d.beiseite, fehler);
  if (!QFile::exists(d.pfad)) {
    d.beiseite.clear();
    return true;
  }
  if (QFile::copy(d.pfad, d.beiseite)) return true;
  *fehler = "Die Datei " + d.pfad + " kann nicht kopiert werden.";
  return false;
}

bool bereitlegen(Datei& d, QString* fehler) {
  d.neu = d.pfad + ".neu";
  QFile::remove(d.neu);
  if (!QFile::copy(d.sicherung, d.neu) ||
      !QFile::setPermissions(d.neu, QFile::ReadOwner | QFile::WriteOwner)) {
    *fehler = "Die Sicherungsdatei " + dateiName(d.sicherung) + " kann nicht kopiert werden.";
    return false;
  }
  // the copy must be as good as the backup was
  const QString befund = DatenbankPruefen(d.neu, d.db);
  if (!befund.isEmpty()) {
    *fehler = dateiName(d.sicherung) + ": " + befund;
    return false;
  }
  return true;
}

void aufraeumen(QList<Datei>& dateien, bool beiseiteAuch) {
  for (Datei& d : dateien) {
    if (!d.neu.isEmpty()) QFile::remove(d.neu);
    if (beiseiteAuch && !d.beiseite.isEmpty()) QFile::remove(d.beiseite);
  }
}

void fehlschlagMelden(const QString& fehler, bool zurueckgelegt) {
  MeldungZeigen("Die Datensicherung konnte nicht wieder hergestellt werden.\n" + fehler + "\n" +
                    (zurueckgelegt ? "Ihre bisherigen Daten wurden wieder eingesetzt."
                                   : "Ihre aktuellen Daten sind unverändert."),
                kProgrammTitel, MeldungSymbol::Warnung);
}
}  // namespace

WiederherstellungsBericht LetzteSicherungWiederherstellen() {
  WiederherstellungsBericht bericht;
  auto& e = Einst();
  if (e.strPfadKep.isEmpty() || e.strPfadDaten.isEmpty()) DatenbankPfadeSetzen();
  QList<Datei> dateien;
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten}) {
    Datei d;
    d.db = db;
    d.pfad = db == SchemaDB::Kep ? e.strPfadKep : e.strPfadDaten;
    d.sicherung = SicherungsDatei(db);
    dateien << d;
  }

  // Both backups must be usable before anything is touched.
  QStringList probleme;
  for (const Datei& d : dateien) {
    const QString befund = DatenbankPruefen(d.sicherung, d.db);
    if (!befund.isEmpty())
      probleme << "Die Sicherungsdatei \"" + dateiName(d.sicherung) +
                      "\" kann nicht verwendet werden: " + befund;
  }
  if (!probleme.isEmpty()) {
    MeldungZeigen("Die Datensicherung kann nicht wieder hergestellt werden.\n" +
                      probleme.join("\n") + "\nIhre aktuellen Daten sind unverändert.",
                  kProgrammTitel, MeldungSymbol::Warnung);
    bericht.ergebnis = WiederherstellungsErgebnis::SicherungUnbrauchbar;
    return bericht;
  }

  // the day of the older copy: what the restored data are as of
  QDate stand;
  for (const Datei& d : dateien) {
    const QDate tag = QFileInfo(d.sicherung).lastModified().date();
    if (!stand.isValid() || tag < stand) stand = tag;
  }
  Meldung frage;
  frage.text = "Die letzte Datensicherung vom " + DatumText(stand) +
               " ersetzt Ihre aktuellen Daten. Was Sie seitdem eingegeben oder geändert haben, "
               "ist danach nicht mehr im Programm enthalten; die bisherigen Dateien werden im "
               "Ordner \"Daten\" aufbewahrt.\n\nSoll die letzte Datensicherung wieder "
               "hergestellt werden?";
  frage.titel = kProgrammTitel;
  frage.symbol = MeldungSymbol::Frage;
  frage.knoepfe = MeldungKnoepfe::JaNein;
  frage.vorgabe = MeldungAntwort::Nein;
  if (MeldungZeigen(frage) != MeldungAntwort::Ja) return bericht;

  bericht.ergebnis = WiederherstellungsErgebnis::Fehlgeschlagen;
  QString fehler;
  for (Datei& d : dateien) {
    if (!beiseiteKopieren(d, &fehler) || !bereitlegen(d, &fehler)) {
      aufraeumen(dateien, true);
      fehlschlagMelden(fehler, false);
      return bericht;
    }
  }

  DatenbankenSchliessen();
  // The journal files of a cleanly closed database are gone; any left over belong to the
  // old file (its state is in the copy) and must not be applied to the backup.
  bool ok = true;
  for (Datei& d : dateien) {
    journalEntfernen(d.pfad);
    d.ersetzt = umbenennen(d.neu, d.pfad);
    if (!d.ersetzt) {
      fehler = "Die Datei " + d.pfad + " kann nicht ersetzt werden.";
      ok = false;
      break;
    }
  }
  if (!ok) {
    // what was replaced already goes back to its state before the restore
    for (Datei& d : dateien) {
      if (!d.ersetzt || d.beiseite.isEmpty()) continue;
      const QString zurueck = d.pfad + ".zurueck";
      QFile::remove(zurueck);
      if (QFile::copy(d.beiseite, zurueck)) umbenennen(zurueck, d.pfad);
    }
    aufraeumen(dateien, true);
    ProgrammDBOeffnen();
    DatenDBOeffnen();
    fehlschlagMelden(fehler, true);
    return bericht;
  }

  ProgrammDBOeffnen();
  DatenDBOeffnen();
  aufraeumen(dateien, false);
  for (const Datei& d : dateien)
    if (!d.beiseite.isEmpty()) bericht.beiseite << d.beiseite;
  if (!cnKep().isOpen() || !cnDaten().isOpen()) {
    MeldungZeigen("Die wieder hergestellten Dateien lassen sich nicht öffnen. Ihre bisherigen "
                  "Daten liegen im Ordner \"Daten\":\n" + bericht.beiseite.join("\n"),
                  kProgrammTitel, MeldungSymbol::Kritisch);
    return bericht;
  }
  // The reference data are those of the backup day: the next update must fetch what
  // changed since then.
  if (stand.isValid() && stand < e.datLetztesUpdate.date()) e.datLetztesUpdate = stand.startOfDay();
  bericht.ergebnis = WiederherstellungsErgebnis::Wiederhergestellt;
  MeldungZeigen(kWiederhergestellt, kProgrammTitel);
  return bericht;
}
