// The shutdown's backup of both databases: it replaces both backup files or neither.
#include "data/DatenbankSicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Journal.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "platform/Dateien.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

// Both copies are made beside the backups under their marked names (kZwischenNeu) and are on
// the disk before a journal in the backup folder names the pair. Then each backup file is
// replaced by two renames: the old one to its ".alt" name (kZwischenAlt), the new copy to its
// name. The journal goes only once both new files are in place, and the old ones after it.
// While the journal lies there, the backup did not happen: the old files go back to their
// names (a file that had no old one goes), which takes renames only, and the next shutdown
// that finds the backup due makes it again. So every kill leaves one pair of one backup.

namespace {
const QString kProtokoll = QStringLiteral("Das Protokoll der Datensicherung");

QString sicherungsOrdner() { return ProgrammPfad("Sicherungsdateien"); }
QString journalPfad() { return QDir(sicherungsOrdner()).filePath(kSicherungsJournal); }

struct Sicherung {
  SchemaDB db = SchemaDB::Kep;
  QString pfad;
  bool vorhanden = true;  // there was a backup file before: it goes back, else the new one goes
  QString neu() const { return pfad + kZwischenNeu; }
  QString alt() const { return pfad + kZwischenAlt; }
  QString name() const { return QFileInfo(pfad).fileName(); }
};

QList<Sicherung> sicherungen() {
  QList<Sicherung> l;
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten})
    l << Sicherung{db, SicherungsDatei(db), QFileInfo::exists(SicherungsDatei(db))};
  return l;
}

QByteArray journalText(const QList<Sicherung>& l) {
  QByteArray text;
  for (const Sicherung& s : l)
    text += (s.name() + "=" + (s.vorhanden ? "vorhanden" : "neu")).toUtf8() + "\n";
  return text;
}

// A file the journal does not name as new had one before: a backup file is never removed on a
// guess.
QList<Sicherung> journalLesen() {
  QList<Sicherung> l = sicherungen();
  const QStringList zeilen = JournalZeilen(journalPfad());
  for (Sicherung& s : l) {
    s.vorhanden = true;
    for (const QString& z : zeilen)
      if (z.section('=', 0, 0) == s.name()) s.vorhanden = z.section('=', 1) != "neu";
  }
  return l;
}

bool einsetzen(const Sicherung& s, QString* fehler) {
  QString grund;
  if ((s.vorhanden && !Umbenennen(s.pfad, s.alt(), &grund)) ||
      !Umbenennen(s.neu(), s.pfad, &grund)) {
    *fehler = ErsetzfehlerText("Die Sicherungsdatei", s.pfad, grund);
    return false;
  }
  return true;
}

// Each step may run again after a cut-off run.
bool zuruecklegen(const Sicherung& s, QString* fehler) {
  QString grund;
  if (s.vorhanden) {
    if (QFileInfo::exists(s.alt()) && !Umbenennen(s.alt(), s.pfad, &grund)) {
      *fehler = "Die bisherige Sicherungsdatei " + QDir::toNativeSeparators(s.pfad) +
                " kann nicht zurückgelegt werden: " + grund + ".";
      return false;
    }
  } else if (!DateiEntfernen(s.pfad, &grund)) {
    *fehler = "Die unvollständige Sicherungsdatei " + QDir::toNativeSeparators(s.pfad) +
              " kann nicht entfernt werden: " + grund + ".";
    return false;
  }
  if (!DateiEntfernen(s.neu(), &grund)) {
    *fehler = "Die unvollständige Sicherungsdatei " + QDir::toNativeSeparators(s.neu()) +
              " kann nicht entfernt werden: " + grund + ".";
    return false;
  }
  return true;
}

// The old pair back in place of a backup under way, and the journal gone.
bool zuruecknehmen(QString* fehler) {
  // a journal never finished: no file was replaced under it
  DateiEntfernen(journalPfad() + kZwischenNeu);
  if (!QFileInfo::exists(journalPfad())) return true;
  for (const Sicherung& s : journalLesen())
    if (!zuruecklegen(s, fehler)) return false;
  return OrdnerAufDenDatentraeger(sicherungsOrdner(), fehler) &&
         JournalEntfernen(journalPfad(), kProtokoll, fehler);
}

const QString kNichtAngelegt = QStringLiteral("Die Datensicherung konnte nicht angelegt werden.");

// What stays of the backup that was there (the first has none).
QString bleibt(const QList<Sicherung>& l) {
  for (const Sicherung& s : l)
    if (s.vorhanden) return QStringLiteral(" Die bisherige Sicherung bleibt erhalten.");
  return {};
}
}  // namespace

bool UnterbrocheneSicherungZuruecknehmen(QString* fehler) {
  QString grund;
  if (zuruecknehmen(&grund)) return true;
  if (fehler) *fehler = "Eine unterbrochene Datensicherung lässt sich nicht zurücknehmen. " + grund;
  return false;
}

bool DatenbankenSichern() {
  auto& e = Einst();
  const QDate heute = Heute();
  if (IstNullDatum(e.datLetzteDS)) e.datLetzteDS = heute.addDays(-(e.intDS + 1));
  if (e.datLetzteDS.daysTo(heute) < e.intDS) return true;
  // a restore that the next start finishes, or a database closed after a failed one: there is
  // no pair of one day to copy
  if (WiederherstellungsJournalVorhanden() || !cnKep().isOpen() || !cnDaten().isOpen())
    return false;
  QDir().mkpath(sicherungsOrdner());
  QString fehler;
  // the old pair must be whole before it can be kept
  if (!UnterbrocheneSicherungZuruecknehmen(&fehler)) {
    MeldungZeigen(kNichtAngelegt + "\n" + fehler + "\nBeim nächsten Start wird es erneut versucht.",
                  kProgrammTitel, MeldungSymbol::Warnung);
    return false;
  }
  const QList<Sicherung> liste = sicherungen();
  bool ok = true;
  for (const Sicherung& s : liste) {
    if (s.vorhanden && !QFileInfo(s.pfad).isFile()) {
      fehler = ErsetzfehlerText("Die Sicherungsdatei", s.pfad, SystemfehlerText(EISDIR));
      ok = false;
      break;
    }
  }
  for (const Sicherung& s : liste)
    ok = ok && DatenbankKopieren(s.db == SchemaDB::Kep ? cnKep() : cnDaten(), s.neu(),
                                 s.pfad + kZwischenKopie, &fehler);
  ok = ok && JournalAnlegen(journalPfad(), journalText(liste), kProtokoll, &fehler);
  if (!ok) {
    for (const Sicherung& s : liste) QFile::remove(s.neu());
    MeldungZeigen(kNichtAngelegt + bleibt(liste) + "\n" + fehler, kProgrammTitel,
                  MeldungSymbol::Warnung);
    return false;
  }
  for (const Sicherung& s : liste)
    if (!(ok = einsetzen(s, &fehler))) break;
  ok = ok && OrdnerAufDenDatentraeger(sicherungsOrdner(), &fehler) &&
       JournalEntfernen(journalPfad(), kProtokoll, &fehler);
  if (!ok) {
    // the first file may be new already: the old one goes back before anything is said
    QString grund;
    MeldungZeigen(zuruecknehmen(&grund)
                      ? kNichtAngelegt + bleibt(liste) + "\n" + fehler
                      : kNichtAngelegt + "\n" + fehler +
                            "\nDie bisherige Sicherung lässt sich jetzt nicht vollständig "
                            "zurücklegen. " +
                            grund + "\nBeim nächsten Start wird sie zurückgelegt.",
                  kProgrammTitel, MeldungSymbol::Warnung);
    return false;
  }
  for (const Sicherung& s : liste) QFile::remove(s.alt());
  e.datLetzteDS = heute;
  return true;
}
