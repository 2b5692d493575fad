// The shutdown's backup of both databases: it replaces both backup files or neither.
#include "data/DatenbankSicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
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
// Just before a new copy takes its name the journal notes it: when an old file set aside is
// lost, the new one in its place is known as new, and the backup is completed instead, as
// long as every new copy is there or in place. The way chosen is noted before its first step,
// since an old file moved back would look like the new one noted in its place.
// A file is removed only where the journal and the files agree that it is a leftover; a
// journal that cannot be used, or a backup that neither way makes whole, goes aside with
// every backup file, and the next shutdown makes a new pair.

namespace {
const QString kProtokoll = QStringLiteral("Das Protokoll der Datensicherung");

QString sicherungsOrdner() { return ProgrammPfad("Sicherungsdateien"); }
QString journalPfad() { return QDir(sicherungsOrdner()).filePath(kSicherungsJournal); }

const QString kEingesetzt = QStringLiteral("Eingesetzt");
const QString kZuruecklegen = QStringLiteral("zurueck");
const QString kAbschliessen = QStringLiteral("abschliessen");

struct Sicherung {
  SchemaDB db = SchemaDB::Kep;
  QString pfad;
  bool vorhanden = true;    // there was a backup file before: it goes back, else the new one goes
  bool eingesetzt = false;  // the journal notes that the new copy took the file's name
  QString neu() const { return pfad + kZwischenNeu; }
  QString alt() const { return pfad + kZwischenAlt; }
  QString name() const { return QFileInfo(pfad).fileName(); }
  // The new copy waiting, the old file set aside: regular files as the backup makes them. A
  // link in their place is none of them and is never renamed into the backup's name.
  bool neuDa() const { return IstDatei(neu()); }
  bool altDa() const { return IstDatei(alt()); }
};

QList<Sicherung> sicherungen() {
  QList<Sicherung> l;
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten})
    l << Sicherung{db, SicherungsDatei(db), QFileInfo::exists(SicherungsDatei(db))};
  return l;
}

QByteArray journalText(const QList<Sicherung>& l) {
  QByteArray text = "Vermerke=" + kEingesetzt.toUtf8() + "\n";
  for (const Sicherung& s : l)
    text += (s.name() + "=" + (s.vorhanden ? "vorhanden" : "neu")).toUtf8() + "\n";
  return text;
}

struct SicherungsJournal {
  QList<Sicherung> liste;
  bool vermerkt =
      false;         // notes each new copy that took its name (one of an earlier version does not)
  QString richtung;  // the way a cut-off start chose, if any
  QString beschaedigt;  // why the journal cannot be used; empty when it can
};

// Every line must be one the backup writes: a journal with any other is damaged, and nothing
// is done on its word. A file the journal does not name as new had one before; one it names
// as new had one all the same when the files say so (an old file set aside, a file in its
// place that no note says the backup put there, or one beside which the new copy still
// waits, so that it cannot be the new one): a backup file is never removed on a guess.
SicherungsJournal journalLesen() {
  SicherungsJournal j;
  j.liste = sicherungen();
  QStringList zeilen;
  QString grund;
  if (!JournalGanzeZeilen(journalPfad(), &zeilen, &grund)) {
    j.beschaedigt = "es lässt sich nicht lesen (" + grund + ")";
    return j;
  }
  QSet<QString> genannt;
  for (int i = 0; i < zeilen.size(); ++i) {
    const QString& z = zeilen[i];
    const QString schluessel = z.section('=', 0, 0), wert = z.section('=', 1);
    bool gueltig = z.contains('=');
    if (schluessel == "Vermerke") {
      gueltig = gueltig && wert == kEingesetzt;
      j.vermerkt = true;
    } else if (schluessel == "Richtung") {
      gueltig = gueltig && j.richtung.isEmpty() && (wert == kZuruecklegen || wert == kAbschliessen);
      j.richtung = wert;
    } else {
      bool bekannt = false;
      for (Sicherung& s : j.liste) {
        if (schluessel == kEingesetzt && wert == s.name()) {
          s.eingesetzt = bekannt = true;
        } else if (schluessel == s.name() && !genannt.contains(s.name()) &&
                   (wert == "vorhanden" || wert == "neu")) {
          s.vorhanden = wert == "vorhanden";
          genannt.insert(s.name());
          bekannt = true;
        }
      }
      gueltig = gueltig && bekannt;
    }
    if (!gueltig) {
      j.beschaedigt =
          "Zeile " + QString::number(i + 1) + " ist ungültig: " + JournalZeileZitiert(z);
      return j;
    }
  }
  if (genannt.size() != j.liste.size()) {
    j.beschaedigt = QStringLiteral("es ist unvollständig");
    return j;
  }
  for (Sicherung& s : j.liste)
    s.vorhanden = s.vorhanden || s.altDa() ||
                  (QFileInfo::exists(s.pfad) && ((j.vermerkt && !s.eingesetzt) || s.neuDa()));
  return j;
}

// The note is on the disk before the new copy takes the name. A start that completes the
// backup runs it again for each copy still waiting.
bool einsetzen(const Sicherung& s, QString* fehler) {
  QString grund;
  const bool ok = (!QFileInfo::exists(s.pfad) || Umbenennen(s.pfad, s.alt(), &grund)) &&
                  JournalZeileAnfuegen(journalPfad(), kEingesetzt + "=" + s.name(), &grund) &&
                  Umbenennen(s.neu(), s.pfad, &grund);
  if (!ok) *fehler = ErsetzfehlerText("Die Sicherungsdatei", s.pfad, grund);
  return ok;
}

// The file under the backup's name is the new copy.
bool neuAmPlatz(const Sicherung& s) {
  return s.eingesetzt && !s.neuDa() && QFileInfo::exists(s.pfad);
}
bool kannZuruecklegen(const Sicherung& s) {
  return !s.vorhanden || s.altDa() || (QFileInfo::exists(s.pfad) && !neuAmPlatz(s));
}
bool kannAbschliessen(const Sicherung& s) { return s.neuDa() || neuAmPlatz(s); }

// Each step may run again after a cut-off run.
bool zuruecklegen(const Sicherung& s, QString* fehler) {
  QString grund;
  if (s.vorhanden) {
    if (s.altDa() && !Umbenennen(s.alt(), s.pfad, &grund)) {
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

enum class Ruecknahme {
  Erledigt,       // nothing under way any more: the old pair back, or none was under way
  Abgeschlossen,  // an old file that was replaced is lost: the new pair is completed instead
  Fehler,         // a step failed; the next start tries again
  Weder,          // neither pair can be whole: nothing touched
  Beschaedigt,    // the journal cannot be used: nothing touched
};

// The old pair back in place of a backup under way, and the journal gone. Where an old file
// that was replaced is lost, the new pair is completed instead, if every new copy is there;
// where neither pair can be whole, or the journal cannot be used, nothing is touched and
// `fehler` says why.
Ruecknahme zuruecknehmen(QString* fehler) {
  // a journal never finished: no file was replaced under it
  DateiEntfernen(journalPfad() + kZwischenNeu);
  if (!QFileInfo::exists(journalPfad()) && !QFileInfo(journalPfad()).isSymLink())
    return Ruecknahme::Erledigt;
  const SicherungsJournal j = journalLesen();
  if (!j.beschaedigt.isEmpty()) {
    *fehler = kProtokoll + " " + QDir::toNativeSeparators(journalPfad()) +
              " ist beschädigt: " + j.beschaedigt + ".";
    return Ruecknahme::Beschaedigt;
  }
  const QList<Sicherung>& liste = j.liste;
  bool zurueck = j.richtung != kAbschliessen;
  if (j.vermerkt && j.richtung.isEmpty()) {
    bool vorwaerts = true;
    for (const Sicherung& s : liste) {
      zurueck = zurueck && kannZuruecklegen(s);
      vorwaerts = vorwaerts && kannAbschliessen(s);
    }
    if (!zurueck && !vorwaerts) {
      for (const Sicherung& s : liste) {
        if (kannZuruecklegen(s)) continue;
        *fehler = "Die bisherige Sicherungsdatei " + QDir::toNativeSeparators(s.alt()) +
                  " fehlt, und die neue Sicherung ist nicht vollständig.";
        break;
      }
      return Ruecknahme::Weder;
    }
    QString grund;
    if (!JournalZeileAnfuegen(journalPfad(),
                              "Richtung=" + (zurueck ? kZuruecklegen : kAbschliessen), &grund)) {
      *fehler = kProtokoll + " im Ordner " + QDir::toNativeSeparators(sicherungsOrdner()) +
                " lässt sich nicht ergänzen: " + grund + ".";
      return Ruecknahme::Fehler;
    }
  }
  for (const Sicherung& s : liste)
    if (zurueck ? !zuruecklegen(s, fehler) : s.neuDa() && !einsetzen(s, fehler))
      return Ruecknahme::Fehler;
  if (!OrdnerAufDenDatentraeger(sicherungsOrdner(), fehler) ||
      !JournalEntfernen(journalPfad(), kProtokoll, fehler))
    return Ruecknahme::Fehler;
  if (zurueck) return Ruecknahme::Erledigt;
  for (const Sicherung& s : liste) QFile::remove(s.alt());
  return Ruecknahme::Abgeschlossen;
}

// A backup that the start cannot take back or complete goes aside whole, the journal with it,
// into a folder the user sees: the backup folder is free for the next backup, which makes a
// new pair from the databases. The folder is named after the journal's time, so that a start
// cut off in the middle is continued in the same folder.
bool resteBeiseitelegen(const QString& warum, QString* fehler) {
  const QDateTime zeit = QFileInfo(journalPfad()).lastModified();
  const QString titel = "Unterbrochene Datensicherung " +
                        (zeit.isValid() ? zeit : Jetzt()).toString("yyyyMMdd-HHmmss");
  QList<QPair<QString, QString>> dateien;
  for (const Sicherung& s : sicherungen()) {
    dateien << qMakePair(s.pfad, s.name());
    dateien << qMakePair(s.neu(), s.name() + " - neue Kopie");
    dateien << qMakePair(s.alt(), s.name() + " - bisherige Sicherung");
  }
  dateien << qMakePair(journalPfad(), kSicherungsJournal);
  const QString ordner = ResteBeiseitelegen(sicherungsOrdner(), titel, dateien, fehler);
  if (ordner.isEmpty()) return false;
  MeldungZeigen(warum + "\nDie Sicherungsdateien und das Protokoll liegen unverändert im Ordner " +
                    QDir::toNativeSeparators(ordner) +
                    ".\nBeim nächsten Beenden des Programms wird eine neue, vollständige "
                    "Datensicherung angelegt; bis dahin lässt sich keine Datensicherung wieder "
                    "herstellen.",
                kProgrammTitel, MeldungSymbol::Warnung);
  return true;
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
  switch (zuruecknehmen(&grund)) {
    case Ruecknahme::Erledigt:
    case Ruecknahme::Abgeschlossen:
      return true;
    case Ruecknahme::Weder:
      grund =
          "Eine unterbrochene Datensicherung lässt sich weder zurücknehmen noch "
          "abschließen: " +
          grund;
      break;
    case Ruecknahme::Beschaedigt:
      grund = "Eine unterbrochene Datensicherung lässt sich nicht zurücknehmen: " + grund;
      break;
    case Ruecknahme::Fehler:
      if (fehler)
        *fehler = "Eine unterbrochene Datensicherung lässt sich nicht zurücknehmen. " + grund;
      return false;
  }
  QString beiseite;
  if (resteBeiseitelegen(grund, &beiseite)) return true;
  if (fehler) *fehler = grund + "\n" + beiseite;
  return false;
}

bool DatenbankenSichern() {
  auto& e = Einst();
  const QDate heute = Heute();
  if (IstNullDatum(e.datLetzteDS)) e.datLetzteDS = heute.addDays(-(e.intDS + 1));
  // without a whole pair (the first backup, or one set aside after it was cut off) there is
  // nothing to restore: the backup is due at once
  bool paar = true;
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten})
    paar = paar && QFileInfo::exists(SicherungsDatei(db));
  if (paar && e.datLetzteDS.daysTo(heute) < e.intDS) return true;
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
    const Ruecknahme r = zuruecknehmen(&grund);
    const bool zurueck = r == Ruecknahme::Erledigt;
    if (r == Ruecknahme::Abgeschlossen) {
      // an old file was lost meanwhile: the new pair is whole in its place
      e.datLetzteDS = heute;
      return true;
    }
    MeldungZeigen(zurueck ? kNichtAngelegt + bleibt(liste) + "\n" + fehler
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
