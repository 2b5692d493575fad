#include "data/Wiederherstellung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "platform/Dateien.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

// All or nothing across both files. Before the first file is replaced, every copy the
// restore needs is on the disk: the data as they were (".vor-Wiederherstellung-<time>",
// kept for the user) and each backup beside its file (".neu"). Then a journal names the
// files. Each file is replaced by two renames: the file to ".alt", the ".neu" copy to the
// file. While the journal lies there, the next start can complete every file from its
// ".neu" copy, or put every file back from its ".alt" one; the name of the journal says
// which of the two is under way. Renames need no room on the disk, so neither direction
// can fail for a full disk.

namespace {
const QString kJournalNeu = QStringLiteral("Wiederherstellung.journal.neu");

QString datenOrdner() { return ProgrammPfad("Daten"); }
QString imOrdner(const QString& name) { return QDir(datenOrdner()).filePath(name); }
QString dateiName(const QString& pfad) { return QFileInfo(pfad).fileName(); }
QString anzeige(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

struct Datei {
  SchemaDB db = SchemaDB::Kep;
  QString pfad;      // the database file in use
  QString beiseite;  // copy of the data before the restore, kept for the user
  QString sicherung() const { return SicherungsDatei(db); }
  QString neu() const { return pfad + ".neu"; }  // the backup, ready to take the file's place
  QString alt() const { return pfad + ".alt"; }  // the file itself, until the restore is done
};

struct Journal {
  QDate stand;  // the day of the backup
  QList<Datei> dateien;
  bool zuruecknehmen = false;
};

void journalDateienEntfernen(const QString& pfad) {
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
  QString grund;
  if (DateiKopieren(d.pfad, d.beiseite, &grund)) return true;
  *fehler = "Die Datei " + anzeige(d.pfad) + " kann nicht kopiert werden: " + grund + ".";
  return false;
}

bool bereitlegen(const Datei& d, QString* fehler) {
  QString grund;
  if (!DateiKopieren(d.sicherung(), d.neu(), &grund)) {
    *fehler = "Die Sicherungsdatei " + dateiName(d.sicherung()) +
              " kann nicht kopiert werden: " + grund + ".";
    return false;
  }
  // the copy must be as good as the backup was
  const QString befund = DatenbankPruefen(d.neu(), d.db);
  if (!befund.isEmpty()) {
    *fehler = dateiName(d.sicherung()) + ": " + befund;
    return false;
  }
  return true;
}

// What only a file's write-ahead log holds would be lost with the log: a cleanly closed
// database has none.
bool abgeschlossen(const QList<Datei>& dateien, QString* fehler) {
  for (const Datei& d : dateien) {
    if (QFileInfo(d.pfad + "-wal").size() > 0) {
      *fehler = "Die Datei " + anzeige(d.pfad) + " lässt sich nicht vollständig schließen.";
      return false;
    }
  }
  return true;
}

bool journalSchreiben(const Journal& j, QString* fehler) {
  QByteArray text = "Stand=" + j.stand.toString(Qt::ISODate).toUtf8() + "\n";
  for (const Datei& d : j.dateien)
    text += (dateiName(d.pfad) + "=" + dateiName(d.beiseite)).toUtf8() + "\n";
  const QString tmp = imOrdner(kJournalNeu);
  const QString ziel = imOrdner(kJournalErsetzen);
  bool ok = false;
  {
    QFile f(tmp);
    ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size() &&
         f.flush();
  }
  QString grund;
  // the copies it names, then the journal itself, are on the disk before any file is replaced
  ok = ok && DateiSichern(tmp) && OrdnerSichern(datenOrdner()) && Umbenennen(tmp, ziel, &grund);
  if (ok && !OrdnerSichern(datenOrdner())) {
    QFile::remove(ziel);
    ok = false;
  }
  if (!ok) {
    QFile::remove(tmp);
    *fehler = "Das Protokoll der Wiederherstellung kann nicht im Ordner " + anzeige(datenOrdner()) +
              " angelegt werden" + (grund.isEmpty() ? QString() : ": " + grund) + ".";
  }
  return ok;
}

// The journal of a restore that did not end, if there is one.
std::optional<Journal> journalLesen() {
  Journal j;
  j.zuruecknehmen = QFile::exists(imOrdner(kJournalZuruecknehmen));
  QFile f(imOrdner(j.zuruecknehmen ? kJournalZuruecknehmen : kJournalErsetzen));
  if (!f.exists()) return std::nullopt;
  if (f.open(QIODevice::ReadOnly)) {
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split('\n')) {
      const QString schluessel = zeile.section('=', 0, 0);
      const QString wert = zeile.section('=', 1);
      if (schluessel == "Stand") {
        j.stand = QDate::fromString(wert, Qt::ISODate);
        continue;
      }
      for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten}) {
        Datei d;
        d.db = db;
        d.pfad = imOrdner(db == SchemaDB::Kep ? "Kep.VEK" : "Daten.VEK");
        if (schluessel != dateiName(d.pfad)) continue;
        if (!wert.isEmpty()) d.beiseite = imOrdner(wert);
        j.dateien << d;
      }
    }
  }
  if (j.dateien.isEmpty()) {
    // a journal that says nothing: every file goes back to what it was, as far as known
    j.zuruecknehmen = true;
    for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten})
      j.dateien << Datei{db, imOrdner(db == SchemaDB::Kep ? "Kep.VEK" : "Daten.VEK"), {}};
  }
  return j;
}

// The steps for one file; each may run again after a cut-off run.
bool neuEinsetzen(const Datei& d, QString* fehler) {
  if (!QFile::exists(d.neu())) return true;  // in its place already
  QString grund;
  if (QFile::exists(d.pfad)) {
    journalDateienEntfernen(d.pfad);
    if (!Umbenennen(d.pfad, d.alt(), &grund)) {
      *fehler = "Die Datei " + anzeige(d.pfad) + " kann nicht ersetzt werden: " + grund + ".";
      return false;
    }
  }
  if (!Umbenennen(d.neu(), d.pfad, &grund)) {
    *fehler = "Die Datei " + anzeige(d.pfad) + " kann nicht ersetzt werden: " + grund + ".";
    return false;
  }
  return true;
}

bool altZuruecklegen(const Datei& d, QString* fehler) {
  if (QFile::exists(d.alt())) {
    QString grund;
    journalDateienEntfernen(d.pfad);
    if (!Umbenennen(d.alt(), d.pfad, &grund)) {
      *fehler = "Die Datei " + anzeige(d.pfad) + " kann nicht zurückgelegt werden: " + grund + ".";
      return false;
    }
  }
  QFile::remove(d.neu());
  return true;
}

bool journalEntfernen() {
  const bool ok =
      QFile::remove(imOrdner(kJournalErsetzen)) || QFile::remove(imOrdner(kJournalZuruecknehmen));
  OrdnerSichern(datenOrdner());
  return ok;
}

// Once the undo is named by the journal, a cut-off run is undone by the next start too.
bool alleZuruecklegen(const QList<Datei>& dateien, QString* fehler) {
  if (!QFile::exists(imOrdner(kJournalZuruecknehmen)) &&
      (!Umbenennen(imOrdner(kJournalErsetzen), imOrdner(kJournalZuruecknehmen), fehler) ||
       !OrdnerSichern(datenOrdner())))
    return false;
  for (const Datei& d : dateien)
    if (!altZuruecklegen(d, fehler)) return false;
  return OrdnerSichern(datenOrdner());
}

QString kopienText(const QList<Datei>& dateien) {
  QStringList l;
  for (const Datei& d : dateien)
    if (!d.beiseite.isEmpty() && QFile::exists(d.beiseite)) l << anzeige(d.beiseite);
  return l.join("\n");
}

void aufraeumen(const QList<Datei>& dateien) {
  for (const Datei& d : dateien) {
    QFile::remove(d.neu());
    if (!d.beiseite.isEmpty()) QFile::remove(d.beiseite);
  }
}

void wiederOeffnen() {
  ProgrammDBOeffnen();
  DatenDBOeffnen();
}

void fehlschlagMelden(const QString& fehler, bool zurueckgelegt) {
  MeldungZeigen("Die Datensicherung konnte nicht wieder hergestellt werden.\n" + fehler + "\n" +
                    (zurueckgelegt ? "Die bereits ersetzte Datei wurde zurückgelegt: Ihre Daten "
                                     "sind wie vor der Wiederherstellung."
                                   : "Ihre aktuellen Daten sind unverändert."),
                kProgrammTitel, MeldungSymbol::Warnung);
}
}  // namespace

WiederherstellungsBericht LetzteSicherungWiederherstellen() {
  WiederherstellungsBericht bericht;
  auto& e = Einst();
  if (e.strPfadKep.isEmpty() || e.strPfadDaten.isEmpty()) DatenbankPfadeSetzen();
  QList<Datei> dateien;
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten})
    dateien << Datei{db, db == SchemaDB::Kep ? e.strPfadKep : e.strPfadDaten, {}};

  // Both backups must be usable before anything is touched.
  QStringList probleme;
  for (const Datei& d : dateien) {
    const QString befund = DatenbankPruefen(d.sicherung(), d.db);
    if (!befund.isEmpty())
      probleme << "Die Sicherungsdatei \"" + dateiName(d.sicherung()) +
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
    const QDate tag = QFileInfo(d.sicherung()).lastModified().date();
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
    // what an earlier attempt left beside the file has nothing to do with this one
    QFile::remove(d.neu());
    QFile::remove(d.alt());
    if (!beiseiteKopieren(d, &fehler) || !bereitlegen(d, &fehler)) {
      aufraeumen(dateien);
      fehlschlagMelden(fehler, false);
      return bericht;
    }
  }

  DatenbankenSchliessen();
  if (!abgeschlossen(dateien, &fehler) || !journalSchreiben({stand, dateien}, &fehler)) {
    aufraeumen(dateien);
    wiederOeffnen();
    fehlschlagMelden(fehler, false);
    return bericht;
  }
  bool ok = true;
  for (const Datei& d : dateien)
    if (!(ok = neuEinsetzen(d, &fehler))) break;
  if (!ok) {
    bool ersetzt = false;
    for (const Datei& d : dateien) ersetzt |= QFile::exists(d.alt());
    QString grund;
    if (!alleZuruecklegen(dateien, &grund)) {
      // the connections stay closed: they would open a pair of different days
      MeldungZeigen("Die Datensicherung konnte nicht wieder hergestellt werden.\n" + fehler +
                        "\nAuch die bisherigen Dateien lassen sich nicht zurücklegen: " + grund +
                        "\n\nBitte beenden Sie das Programm. Der nächste Start bringt beide "
                        "Dateien auf einen gemeinsamen Stand und sagt, auf welchen.",
                    kProgrammTitel, MeldungSymbol::Kritisch);
      return bericht;
    }
    journalEntfernen();
    aufraeumen(dateien);
    wiederOeffnen();
    fehlschlagMelden(fehler, ersetzt);
    return bericht;
  }

  OrdnerSichern(datenOrdner());
  wiederOeffnen();
  for (const Datei& d : dateien) {
    QFile::remove(d.alt());
    if (!d.beiseite.isEmpty()) bericht.beiseite << d.beiseite;
  }
  if (!cnKep().isOpen() || !cnDaten().isOpen()) {
    journalEntfernen();
    MeldungZeigen(
        "Die wieder hergestellten Dateien lassen sich nicht öffnen. Ihre bisherigen "
        "Daten liegen im Ordner \"Daten\":\n" +
            kopienText(dateien),
        kProgrammTitel, MeldungSymbol::Kritisch);
    return bericht;
  }
  // The reference data are those of the backup day: the next update must fetch what
  // changed since then.
  if (stand.isValid() && stand < e.datLetztesUpdate.date()) e.datLetztesUpdate = stand.startOfDay();
  bericht.ergebnis = WiederherstellungsErgebnis::Wiederhergestellt;
  MeldungZeigen(kWiederhergestellt, kProgrammTitel);
  // until the user has read that, a cut-off run is reported by the next start
  journalEntfernen();
  return bericht;
}

bool UnterbrocheneWiederherstellungAbschliessen() {
  // a journal never finished: no file was replaced under it
  QFile::remove(imOrdner(kJournalNeu));
  std::optional<Journal> j = journalLesen();
  if (!j) return true;

  QString grund;  // why the restore cannot be completed
  if (!j->zuruecknehmen) {
    for (const Datei& d : j->dateien) {
      if (!QFile::exists(d.neu())) continue;
      const DatenbankBefund b = DatenbankUntersuchen(d.neu(), d.db, false);
      if (b.gut()) continue;
      if (!b.ersetzbar()) {
        MeldungZeigen(
            "Eine unterbrochene Wiederherstellung der Datensicherung kann nicht "
            "abgeschlossen werden.\n" +
                ZugriffsfehlerText(d.neu(), b) +
                "\n\nDas Programm wird beendet; an den Dateien wurde nichts verändert.",
            kProgrammTitel, MeldungSymbol::Kritisch);
        return false;
      }
      grund = "Die Kopie der Sicherungsdatei " + dateiName(d.sicherung()) + " " + b.text + ".";
      j->zuruecknehmen = true;
      break;
    }
  }
  QString fehler;
  bool ok = true;
  if (j->zuruecknehmen) {
    ok = alleZuruecklegen(j->dateien, &fehler);
  } else {
    for (const Datei& d : j->dateien) ok = ok && neuEinsetzen(d, &fehler);
    ok = ok && OrdnerSichern(datenOrdner());
  }
  if (!ok) {
    MeldungZeigen(QString("Eine unterbrochene Wiederherstellung der Datensicherung kann nicht ") +
                      (j->zuruecknehmen ? "rückgängig gemacht" : "abgeschlossen") + " werden.\n" +
                      fehler +
                      "\n\nDas Programm wird beendet. Beim nächsten Start wird es erneut versucht.",
                  kProgrammTitel, MeldungSymbol::Kritisch);
    return false;
  }
  for (const Datei& d : j->dateien) QFile::remove(d.alt());
  journalEntfernen();

  const QString vom = j->stand.isValid() ? " vom " + DatumText(j->stand) : QString();
  const QString kopien = kopienText(j->dateien);
  QString text = "Die Wiederherstellung der Datensicherung" + vom + " wurde unterbrochen. ";
  if (j->zuruecknehmen) {
    text += "Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor der Wiederherstellung.";
    if (!grund.isEmpty()) text += "\n" + grund;
    if (!kopien.isEmpty())
      text += "\n\nKopien Ihrer Daten von vor der Wiederherstellung liegen in:\n" + kopien;
  } else {
    text +=
        "Sie wurde jetzt abgeschlossen: Programm- und Benutzerdatenbank stammen beide aus "
        "der Datensicherung.";
    if (!kopien.isEmpty())
      text += "\n\nIhre Daten von vor der Wiederherstellung liegen unverändert in:\n" + kopien;
    // as after a restore that ran through: the next update fetches what changed since
    auto& e = Einst();
    if (j->stand.isValid() && j->stand < e.datLetztesUpdate.date())
      e.datLetztesUpdate = j->stand.startOfDay();
  }
  MeldungZeigen(text, kProgrammTitel,
                j->zuruecknehmen ? MeldungSymbol::Warnung : MeldungSymbol::Information);
  return true;
}
