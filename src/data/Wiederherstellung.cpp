#include "data/Wiederherstellung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <utility>

#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Journal.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "platform/Dateien.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

// All or nothing across both files. Before the first file is replaced, every copy the
// restore needs is on the disk: the data as they were (".vor-Wiederherstellung-<time>",
// kept for the user) and each backup beside its file (the waiting copy, kZwischenNeu). Then
// a journal names the files. Each file is replaced by two renames: the file to its ".alt"
// name (kZwischenAlt), the waiting copy to the file. While the journal lies there, the next
// start can complete every file from its waiting copy, or put every file back from its
// ".alt"; the name of the journal says which of the two is under way. Renames need no room
// on the disk, so neither direction can fail for a full disk.
// The journal goes only once the user has read the outcome, and the ".alt" files only after
// the journal. Just before a waiting copy takes a file's place, and just before a file goes
// back, the journal notes it: a file with neither its waiting copy nor its ".alt" (one of them
// lost) is then still known to hold the backup or the data before, and the next start
// completes or undoes only where that leads to one pair; where neither does, the copy of the
// data before may stand in for a lost ".alt", when the user says so. From before the first
// file is replaced until the journal goes, a mark lies beside it: a journal removed by hand
// leaves the mark, and the files decide as for a damaged journal.

namespace {

// The ending of the copy of a file's data from before a restore, before its time.
const QString kKopieVor = QStringLiteral(".vor-Wiederherstellung-");

// The two files of one backup are written one after the other, within moments.
constexpr qint64 kSicherungsSpanneSekunden = 10 * 60;
// The reason of an undo names a file with its path: room for a long one.
constexpr int kGrundLaenge = 1000;

QString datenOrdner() { return ProgrammPfad("Daten"); }
QString imOrdner(const QString& name) { return QDir(datenOrdner()).filePath(name); }
QString dateiName(const QString& pfad) { return QFileInfo(pfad).fileName(); }
QString anzeige(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

struct Datei {
  SchemaDB db = SchemaDB::Kep;
  QString pfad;      // the database file in use
  QString beiseite;  // copy of the data before the restore, kept for the user; empty: no file
  QString neuAnhang = kZwischenNeu;
  QString altAnhang = kZwischenAlt;
  bool eingesetzt = false;     // the journal notes that the waiting copy took its place
  bool zurueckgelegt = false;  // ... and that the file went back
  // A damaged journal does not say whether the file was there before, and nothing goes on its
  // word: what it set aside is kept for the user.
  bool journalBrauchbar = true;
  // The endings of the previous version (".neu", ".alt") are names a person gives a file too:
  // which of them are the restore's own, their content decides (neuDa, altDa).
  bool alteFassung = false;
  QString sicherung() const { return SicherungsDatei(db); }
  QString neu() const { return pfad + neuAnhang; }  // the backup, ready to take the file's place
  QString alt() const { return pfad + altAnhang; }  // the file itself, until the restore is done
};

struct Journal {
  QDate stand;  // the day of the backup
  QList<Datei> dateien;
  bool zuruecknehmen = false;
  QString grund = {};        // why it is undone, for the message that comes again after a kill
  bool vermerkt = false;     // notes each file's steps (a journal of an earlier version does not)
  QString pfad = {};         // the journal itself
  QString beschaedigt = {};  // why it cannot be used: then the files alone decide
  bool fehlt = false;        // only the mark lies there: the journal was removed by hand
};

// What a database file holds while a journal lies there.
enum class Inhalt { Keiner, Bisher, Sicherung };

const QString kEingesetzt = QStringLiteral("Eingesetzt");
const QString kZurueckgelegt = QStringLiteral("Zurueckgelegt");

const QString kProtokoll = QStringLiteral("Das Protokoll der Wiederherstellung");

void journalDateienEntfernen(const QString& pfad) {
  for (const char* anhang : {"-wal", "-shm", "-journal"}) QFile::remove(pfad + anhang);
}

// There, also as a link that leads nowhere.
bool da(const QString& pfad) {
  const QFileInfo f(pfad);
  return f.exists() || f.isSymLink();
}

// A folder that someone placed at a name the restore gives a file is not the restore's: it
// stays, and every step that needs the name fails, at every start, until it is moved away.
bool ordnerAmOrt(const QString& pfad) {
  const QFileInfo f(pfad);
  return f.isDir() && !f.isSymLink();
}
QString ordnerWegRat(const QString& pfad) {
  return "Bitte verschieben Sie den Ordner " + anzeige(pfad) +
         " an einen anderen Ort: Er stammt nicht von der Wiederherstellung, und solange er dort "
         "liegt, lässt sie sich nicht zu Ende führen.";
}

QString freierName(const QString& basis) {
  QString name = basis;
  for (int i = 2; QFile::exists(name); ++i) name = basis + "-" + QString::number(i);
  return name;
}

// A copy of the file as it is now, through its open connection so that nothing written
// is missing; a file that is not open is copied as it lies.
bool beiseiteKopieren(Datei& d, QString* fehler) {
  d.beiseite = freierName(d.pfad + kKopieVor + Jetzt().toString("yyyyMMdd-HHmmss"));
  QSqlDatabase c = d.db == SchemaDB::Kep ? cnKep() : cnDaten();
  if (c.isOpen()) return DatenbankKopieren(c, d.beiseite, d.pfad + kZwischenKopie, fehler);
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
// database has none. The log stays when the folder takes no change, or when another program
// still has the file open (the last to close it empties the log).
bool abgeschlossen(const QList<Datei>& dateien, QString* fehler) {
  for (const Datei& d : dateien) {
    if (QFileInfo(d.pfad + "-wal").size() > 0) {
      QString grund = OrdnerSchreibfehler(datenOrdner());
      if (grund.isEmpty()) grund = "sie ist noch in einem anderen Programm geöffnet";
      *fehler = "Die Datei " + anzeige(d.pfad) +
                " lässt sich nicht vollständig schließen: " + grund + ".";
      return false;
    }
  }
  return true;
}

// The copies it names, then the journal itself, are on the disk before any file is replaced.
bool journalSchreiben(const Journal& j, QString* fehler) {
  QByteArray text = "Stand=" + j.stand.toString(Qt::ISODate).toUtf8() + "\n";
  text += ("Anhaenge=" + kZwischenNeu + " " + kZwischenAlt).toUtf8() + "\n";
  text += "Vermerke=" + kEingesetzt.toUtf8() + " " + kZurueckgelegt.toUtf8() + "\n";
  for (const Datei& d : j.dateien)
    text += (dateiName(d.pfad) + "=" + dateiName(d.beiseite)).toUtf8() + "\n";
  return JournalAnlegen(imOrdner(kJournalErsetzen), text, kProtokoll, fehler);
}

QList<Datei> beideDateien() {
  QList<Datei> l;
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten})
    l << Datei{db, imOrdner(db == SchemaDB::Kep ? "Kep.VEK" : "Daten.VEK"), {}};
  return l;
}

// The name the restore gives the copy of a file's data from before it.
bool kopieName(const QString& datei, const QString& name) {
  static const QRegularExpression zeit("^" + QRegularExpression::escape(kKopieVor) +
                                       "[0-9]{8}-[0-9]{6}(-[0-9]+)?$");
  return name.startsWith(datei) && zeit.match(name.mid(datei.size())).hasMatch();
}

// Why the journal's lines cannot be used, or nothing. Every line must be one the restore
// writes, with a value it writes, and every file it names must be the copy it makes in the
// data folder.
QString journalPruefen(const QStringList& zeilen, Journal& j) {
  QStringList eingesetzt, zurueckgelegt;
  bool stand = false, anhaenge = false;
  for (int i = 0; i < zeilen.size(); ++i) {
    const QString& zeile = zeilen[i];
    const QString schluessel = zeile.section('=', 0, 0);
    const QString wert = zeile.section('=', 1);
    const QString nr = "Zeile " + QString::number(i + 1);
    bool gueltig = zeile.contains('=');
    if (schluessel == "Stand") {
      j.stand = QDate::fromString(wert, Qt::ISODate);
      gueltig = gueltig && !stand && j.stand.isValid();
      stand = true;
    } else if (schluessel == "Anhaenge") {
      // the endings this version gives its copies, and no others
      gueltig = gueltig && !anhaenge && wert == kZwischenNeu + " " + kZwischenAlt;
      anhaenge = true;
    } else if (schluessel == "Grund") {
      // the program's own sentence, shown again; a hand-made line may be as long as the file
      j.grund = JournalText(wert, kGrundLaenge);
    } else if (schluessel == "Vermerke") {
      gueltig = gueltig && !j.vermerkt && wert == kEingesetzt + " " + kZurueckgelegt;
      j.vermerkt = true;
    } else if (schluessel == kEingesetzt || schluessel == kZurueckgelegt) {
      // notes follow their announcement; a file goes back only under the journal of the undo
      gueltig = gueltig && j.vermerkt && (wert == "Kep.VEK" || wert == "Daten.VEK") &&
                (schluessel == kEingesetzt || j.zuruecknehmen);
      (schluessel == kEingesetzt ? eingesetzt : zurueckgelegt) << wert;
    } else {
      bool bekannt = false;
      for (Datei d : beideDateien()) {
        if (schluessel != dateiName(d.pfad)) continue;
        bekannt = true;
        for (const Datei& genannt : j.dateien) gueltig = gueltig && genannt.db != d.db;
        if (!wert.isEmpty()) {
          d.beiseite = PfadImOrdner(datenOrdner(), wert, JournalKodierung::Keine);
          // the message names it as the user's data, and a start may put it back: only the
          // copy the restore made, under the name it gives it, and no link to another file
          if (d.beiseite.isEmpty() || wert.contains('/') || QFileInfo(d.beiseite).isSymLink())
            return nr + " nennt eine Datei außerhalb des Ordners " + anzeige(datenOrdner()) + ": " +
                   JournalZeileZitiert(zeile);
          gueltig = gueltig && kopieName(schluessel, wert);
        }
        j.dateien << d;
      }
      gueltig = gueltig && bekannt;
    }
    if (!gueltig) return nr + " ist ungültig: " + JournalZeileZitiert(zeile);
  }
  // it is written whole before any file is replaced: one without both files was cut short
  if (!stand || j.dateien.size() != 2) return QStringLiteral("es ist unvollständig");
  // A journal of an earlier version names no endings: its copies end in ".neu" and ".alt".
  // That version never made a copy with this version's mark: one beside a database was made
  // under another journal than this one.
  if (!anhaenge) {
    for (const Datei& d : j.dateien)
      for (const QString& anhang : {kZwischenNeu, kZwischenAlt})
        if (da(d.pfad + anhang))
          return "es nennt die Endungen seiner Kopien nicht, neben der Datenbank liegt aber " +
                 dateiName(d.pfad + anhang);
  }
  for (Datei& d : j.dateien) {
    d.alteFassung = !anhaenge;
    d.neuAnhang = anhaenge ? kZwischenNeu : QStringLiteral(".neu");
    d.altAnhang = anhaenge ? kZwischenAlt : QStringLiteral(".alt");
    d.eingesetzt = eingesetzt.contains(dateiName(d.pfad));
    d.zurueckgelegt = zurueckgelegt.contains(dateiName(d.pfad));
  }
  return {};
}

// The journal of a restore that did not end, if there is one. One that cannot be used says
// why; then both files are decided from what lies in the folder and what they hold. So, too,
// when only the mark lies there: the journal was removed by hand after a file may have been
// replaced.
std::optional<Journal> journalLesen() {
  Journal j;
  j.zuruecknehmen = da(imOrdner(kJournalZuruecknehmen));
  j.pfad = imOrdner(j.zuruecknehmen ? kJournalZuruecknehmen : kJournalErsetzen);
  QStringList zeilen;
  QString grund;
  if (!da(j.pfad)) {
    if (!da(imOrdner(kWiederherstellungOffen))) return std::nullopt;
    j.fehlt = true;
    j.beschaedigt = QStringLiteral("es fehlt");
  } else if (!JournalGanzeZeilen(j.pfad, &zeilen, &grund)) {
    j.beschaedigt = "es lässt sich nicht lesen (" + grund + ")";
  } else {
    j.beschaedigt = journalPruefen(zeilen, j);
  }
  if (!j.beschaedigt.isEmpty()) {
    j.dateien = beideDateien();
    for (Datei& d : j.dateien) d.journalBrauchbar = false;
    j.vermerkt = false;
    j.grund.clear();
    // the day of the older backup file, as the restore took it
    j.stand = {};
    for (const Datei& d : j.dateien) {
      const QFileInfo f(d.sicherung());
      if (f.exists() && (!j.stand.isValid() || f.lastModified().date() < j.stand))
        j.stand = f.lastModified().date();
    }
  }
  return j;
}

// The same pages as `b`: the database header aside, which an opening may change (the journal
// mode, the change counter) without any data changing. `a` is a name the restore puts its
// copies under: a link there is none of them, and a pipe is never read.
bool gleicheSeiten(const QString& a, const QString& b) {
  // a backup's name is the user's to arrange: reached through a link or not
  if (!IstDatei(a) || !FuehrtZuDatei(b)) return false;
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size() ||
      !fa.seek(100) || !fb.seek(100))
    return false;
  while (!fa.atEnd())
    if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
  return true;
}

// The waiting copy and the file set aside, as the restore makes them: regular files, never a
// link to another file. Under the previous version's endings only the restore's own: a waiting
// copy is the backup's byte for byte; a file is set aside only before something takes its
// place, so its ".alt" is the restore's while the file is gone, or holds the backup with no
// copy left waiting for it. Any other is the user's.
bool neuDa(const Datei& d) {
  return IstDatei(d.neu()) && (!d.alteFassung || gleicheSeiten(d.neu(), d.sicherung()));
}
bool altDa(const Datei& d) {
  return IstDatei(d.alt()) &&
         (!d.alteFassung || !da(d.pfad) || (gleicheSeiten(d.pfad, d.sicherung()) && !neuDa(d)));
}
// A file of the user's under the name the file would go aside under: it stays, so the file
// cannot be replaced.
bool fremdesAlt(const Datei& d) { return d.alteFassung && da(d.alt()) && !altDa(d); }

Inhalt inhalt(const Journal& j, const Datei& d) {
  if (!QFile::exists(d.pfad)) return Inhalt::Keiner;
  // the file went to its ".alt" before anything took its place
  if (altDa(d)) return Inhalt::Sicherung;
  if (j.vermerkt) {
    if (d.zurueckgelegt) return Inhalt::Bisher;
    // a note counts where the files agree: the waiting copy gone once it took the place,
    // there while it waits; once the undo is under way, a file in place without its ".alt"
    // went back, or lost its ".alt", and only a note of each says which
    const bool wartet = neuDa(d);
    if (d.eingesetzt && !wartet && !j.zuruecknehmen) return Inhalt::Sicherung;
    if (!d.eingesetzt && wartet) return Inhalt::Bisher;
  }
  // an earlier version noted nothing, or the notes and the files disagree (a journal cut short
  // lost its last notes): the backup is its copy
  return gleicheSeiten(d.pfad, d.sicherung()) ? Inhalt::Sicherung : Inhalt::Bisher;
}
bool kannAbschliessen(const Journal& j, const Datei& d) {
  return (neuDa(d) && !fremdesAlt(d)) || inhalt(j, d) == Inhalt::Sicherung;
}
bool kannZuruecklegen(const Journal& j, const Datei& d) {
  return altDa(d) || inhalt(j, d) == Inhalt::Bisher || (d.journalBrauchbar && d.beiseite.isEmpty());
}
// Why a file that cannot be completed cannot.
QString nichtAbzuschliessen(const Datei& d) {
  const QString kopie = "Die Kopie der Sicherungsdatei " + dateiName(d.sicherung());
  if (fremdesAlt(d))
    return "Die Datei " + anzeige(d.alt()) +
           " stammt nicht von der Wiederherstellung und bleibt, wie sie ist.";
  if (d.alteFassung && IstDatei(d.neu()))
    return "Die Datei " + anzeige(d.neu()) + " ist keine Kopie der Sicherungsdatei " +
           dateiName(d.sicherung()) + " und bleibt, wie sie ist.";
  if (da(d.neu())) return kopie + " ist keine gewöhnliche Datei.";
  return kopie + " fehlt.";
}

// A line at the end of the journal in force, on the disk before the step it announces.
bool vermerken(const QString& journal, const QString& art, const Datei& d, QString* fehler) {
  QString grund;
  if (JournalZeileAnfuegen(imOrdner(journal), art + "=" + dateiName(d.pfad), &grund)) return true;
  *fehler = kProtokoll + " im Ordner " + anzeige(datenOrdner()) +
            " lässt sich nicht ergänzen: " + grund + ".";
  return false;
}

// The steps for one file; each may run again after a cut-off run.
bool neuEinsetzen(const Datei& d, QString* fehler) {
  if (!neuDa(d)) return true;  // in its place already
  QString grund;
  if (da(d.pfad)) {
    journalDateienEntfernen(d.pfad);
    if (!Umbenennen(d.pfad, d.alt(), &grund)) {
      *fehler = "Die Datei " + anzeige(d.pfad) + " kann nicht ersetzt werden: " +
                (ordnerAmOrt(d.alt()) ? "An der Stelle von " + anzeige(d.alt()) +
                                            " liegt ein Ordner. " + ordnerWegRat(d.alt())
                                      : grund + ".");
      return false;
    }
  }
  // a journal that cannot be used takes no notes: the files decide
  if (d.journalBrauchbar && !vermerken(kJournalErsetzen, kEingesetzt, d, fehler)) return false;
  if (!Umbenennen(d.neu(), d.pfad, &grund)) {
    *fehler = "Die Datei " + anzeige(d.pfad) + " kann nicht ersetzt werden: " + grund + ".";
    return false;
  }
  return true;
}

bool altZuruecklegen(const Datei& d, QString* fehler) {
  if (altDa(d)) {
    QString grund;
    if (d.journalBrauchbar && !vermerken(kJournalZuruecknehmen, kZurueckgelegt, d, fehler))
      return false;
    journalDateienEntfernen(d.pfad);
    if (!Umbenennen(d.alt(), d.pfad, &grund)) {
      *fehler = "Die Datei " + anzeige(d.pfad) + " kann nicht zurückgelegt werden: " + grund + ".";
      return false;
    }
  }
  if (d.journalBrauchbar && (!d.alteFassung || neuDa(d))) QFile::remove(d.neu());
  return true;
}

// The mark goes before the journal: a journal without it is still in force, a mark without a
// journal would say the journal was lost.
bool markeEntfernen(QString* fehler) {
  return JournalEntfernen(imOrdner(kWiederherstellungOffen), kProtokoll, fehler);
}
bool journalEntfernen(QString* fehler = nullptr) {
  return markeEntfernen(fehler) &&
         JournalEntfernen(imOrdner(kJournalErsetzen), kProtokoll, fehler) &&
         JournalEntfernen(imOrdner(kJournalZuruecknehmen), kProtokoll, fehler);
}

// The mark that a journal is in force, on the disk before the first file is replaced. When it
// cannot be made, the journal goes again and nothing is replaced.
bool markeSetzen(QString* fehler) {
  QString grund;
  if (DateiAnOrtSchreiben(imOrdner(kWiederherstellungOffen), {}, &grund) &&
      OrdnerSichern(datenOrdner(), &grund))
    return true;
  *fehler = kProtokoll + " kann nicht im Ordner " + anzeige(datenOrdner()) +
            " angelegt werden: " + grund + ".";
  journalEntfernen();
  return false;
}

// Once the undo is named by the journal, a cut-off run is undone by the next start too, and
// says why as the first run did: the reason goes into the journal before its new name.
bool alleZuruecklegen(const QList<Datei>& dateien, const QString& grund, QString* fehler) {
  const QString ersetzen = imOrdner(kJournalErsetzen);
  // a journal removed by hand names no way: the files alone decide, as they did now
  if (da(ersetzen) && !da(imOrdner(kJournalZuruecknehmen))) {
    QString nichtVermerkt;
    if (!grund.isEmpty() && !JournalZeileAnfuegen(ersetzen, "Grund=" + grund, &nichtVermerkt))
      qWarning("Grund der Rücknahme nicht vermerkt: %s", qPrintable(nichtVermerkt));
    if (!JournalUmbenennen(ersetzen, imOrdner(kJournalZuruecknehmen), kProtokoll, fehler))
      return false;
  }
  for (const Datei& d : dateien)
    if (!altZuruecklegen(d, fehler)) return false;
  return OrdnerAufDenDatentraeger(datenOrdner(), fehler);
}

// The copies of a file's data from before the restore: the one the journal names, or, when it
// cannot be used, those the folder holds under the names the restore gives them, oldest first.
QStringList kopienVon(const Datei& d) {
  QStringList l;
  if (!d.journalBrauchbar) {
    const QDir ordner(datenOrdner());
    const QString datei = dateiName(d.pfad);
    for (const QString& n :
         ordner.entryList({datei + kKopieVor + "*"}, QDir::Files, QDir::NoSort))
      if (kopieName(datei, n)) l << ordner.filePath(n);
    // by the time in the name, then by the number a further copy within that second got:
    // "-10" is newer than "-9"
    const auto rang = [&](const QString& pfad) {
      const QString zeit = dateiName(pfad).mid(datei.size() + kKopieVor.size());
      return std::pair(zeit.left(15), zeit.size() > 16 ? zeit.mid(16).toInt() : 1);
    };
    std::stable_sort(l.begin(), l.end(),
                     [&](const QString& a, const QString& b) { return rang(a) < rang(b); });
  } else if (!d.beiseite.isEmpty() && QFile::exists(d.beiseite)) {
    l << d.beiseite;
  }
  return l;
}
QString kopienText(const Journal& j) {
  QStringList l;
  for (const Datei& d : j.dateien)
    for (const QString& k : kopienVon(d)) l << anzeige(k);
  return l.join("\n");
}

// The copy that can stand in for a file's lost ".alt": the newest of its copies, a good
// database of this program. Empty when there is none.
QString ersatzFuerAlt(const Datei& d) {
  const QStringList l = kopienVon(d);
  // under the previous version's ending a file there is the user's; this version's own name
  // is taken over whatever lies there (a link: renamed over, never followed). The copy is the
  // user's too: it is only looked at, and nothing is left beside it.
  if (l.isEmpty() || (d.alteFassung && da(d.alt())) || !IstDatei(l.last()) ||
      !DatenbankAnsehen(l.last(), d.db).gut())
    return {};
  return l.last();
}

// Puts the copy at `ziel`: copied under the program's own mark and on the disk before it takes
// that name, so a kill leaves the old file there or a whole copy. With `defekt`, the damaged
// file at `ziel` goes aside just before, and its new name is given back.
bool kopieEinsetzen(const Datei& d, const QString& kopie, const QString& ziel, QString* fehler,
                    QString* defekt = nullptr) {
  const QString zwischen = d.pfad + kZwischenKopie;
  QString grund;
  bool ok = DateiKopieren(kopie, zwischen, &grund);
  if (ok && defekt) ok = !(*defekt = DefektBeiseitelegen(ziel, &grund)).isEmpty();
  if (ok && !Umbenennen(zwischen, ziel, &grund)) {
    ok = false;
    if (defekt) Umbenennen(*defekt, ziel);
  }
  if (ok && OrdnerSichern(datenOrdner(), &grund)) return true;
  QFile::remove(zwischen);
  *fehler = "Die Kopie " + anzeige(kopie) + " kann nicht nach " + anzeige(ziel) +
            " kopiert werden: " + grund + ".";
  return false;
}

// The copy in the place of the lost ".alt": the next start undoes the restore with it.
bool altAusKopie(const Datei& d, const QString& kopie, QString* fehler) {
  return kopieEinsetzen(d, kopie, d.alt(), fehler);
}

// A file the undo left that the opening would replace with its older backup (another program
// emptied it, say): the restore's copy of its data from before takes its place when it is
// whole, and the damaged file is kept beside. `zeilen` say what was put where, or that no copy
// could be used; `wieVorher` goes false then. False with `fehler` when a copy cannot be put
// in place: the journal stays, and the next start tries again.
bool beschaedigteAusKopien(const Journal& j, QStringList* zeilen, bool* wieVorher,
                           QString* fehler) {
  for (const Datei& d : j.dateien) {
    const DatenbankBefund b = DatenbankUntersuchen(d.pfad, d.db);
    if (b.zustand != DateiZustand::Beschaedigt) continue;
    const QString kopie = ersatzFuerAlt(d);
    if (kopie.isEmpty()) {
      *wieVorher = false;
      *zeilen << "Die Datei " + anzeige(d.pfad) + " " + b.text +
                     ", und es gibt keine unbeschädigte Kopie ihrer Daten von vor der "
                     "Wiederherstellung.";
      continue;
    }
    QString defekt;
    if (!kopieEinsetzen(d, kopie, d.pfad, fehler, &defekt)) return false;
    *zeilen << "Die Datei " + anzeige(d.pfad) + " " + b.text + ": Sie wurde aus der Kopie " +
                   anzeige(kopie) +
                   " zurückgelegt, und die beschädigte Datei liegt unverändert in " +
                   anzeige(defekt) + ".";
  }
  return true;
}

void aufraeumen(const QList<Datei>& dateien) {
  for (const Datei& d : dateien) {
    QFile::remove(d.neu());
    if (!d.beiseite.isEmpty()) QFile::remove(d.beiseite);
  }
}

// Both connections on the files as they lie, without the opening's restore and messages: the
// restore words what the user must know. Empty when both are open; else the reason for the
// first that is not, and both are closed.
QString wiederOeffnen() {
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten}) {
    const DatenbankBefund b = VerbindungHerstellen(db);
    if (b.gut()) continue;
    DatenbankenSchliessen();
    return ZugriffsfehlerText(db == SchemaDB::Kep ? Einst().strPfadKep : Einst().strPfadDaten, b);
  }
  return {};
}

// The reference data are those of the backup day: the next update must fetch what changed
// since. Saved at once, since the journal that would bring it again goes before any shutdown;
// false when the settings store refused.
bool aktualisierungsstandVermerken(const QDate& stand) {
  auto& e = Einst();
  if (!stand.isValid() || !(stand < e.datLetztesUpdate.date())) return true;
  e.datLetztesUpdate = stand.startOfDay();
  return LetztesUpdateSpeichern();
}

// Where the journal that cannot be used goes, with the files it set aside: named after its
// time, so that a start cut off while it moved them continues in the same folder.
QString beiseiteTitel() {
  QDateTime zeit;
  for (const QString& name : {kJournalZuruecknehmen, kJournalErsetzen, kWiederherstellungOffen})
    if (!zeit.isValid()) zeit = QFileInfo(imOrdner(name)).lastModified();
  return "Unterbrochene Wiederherstellung " +
         (zeit.isValid() ? zeit : Jetzt()).toString("yyyyMMdd-HHmmss");
}

// What a journal that cannot be used goes aside with: the files it set aside and itself.
QList<QPair<QString, QString>> reste(const Journal& j) {
  QList<QPair<QString, QString>> l;
  for (const Datei& d : j.dateien) {
    l << qMakePair(d.alt(), dateiName(d.pfad) + " - vor der Wiederherstellung");
    l << qMakePair(d.neu(), dateiName(d.pfad) + " - aus der Datensicherung");
  }
  for (const QString& name : {kJournalErsetzen, kJournalZuruecknehmen})
    l << qMakePair(imOrdner(name), name);
  return l;
}
bool resteDa(const Journal& j) {
  for (const auto& r : reste(j))
    if (da(r.first)) return true;
  return false;
}

// Once the user has read the outcome, and the update day is saved, the journal goes, then the
// files it kept aside; those of a journal that cannot be used go with it into a folder the
// user sees. Until then a kill (or an end request that closed the message) brings the message
// again at the next start.
void abschliessen(const Journal& j, bool vermerkt) {
  if (!vermerkt || DialogeBeendet()) return;
  QString fehler;
  if (j.beschaedigt.isEmpty()) {
    if (!journalEntfernen(&fehler)) {
      qWarning("%s", qPrintable(fehler));
      return;
    }
    for (const Datei& d : j.dateien)
      if (!d.alteFassung || altDa(d)) QFile::remove(d.alt());
    return;
  }
  // the mark goes last: until then the next start finds what is left to move
  if (!resteDa(j) ||
      !ResteBeiseitelegen(datenOrdner(), beiseiteTitel(), reste(j), &fehler).isEmpty())
    markeEntfernen(&fehler);
  if (!fehler.isEmpty()) qWarning("%s", qPrintable(fehler));
}

// `offen`: why the files cannot be opened again, if they cannot; the program must end then.
void fehlschlagMelden(WiederherstellungsBericht& bericht, const QString& fehler, bool zurueckgelegt,
                      const QString& offen) {
  QString text = "Die Datensicherung konnte nicht wieder hergestellt werden.\n" + fehler + "\n" +
                 (zurueckgelegt ? "Die bereits ersetzte Datei wurde zurückgelegt: Ihre Daten "
                                  "sind wie vor der Wiederherstellung."
                                : "Ihre aktuellen Daten sind unverändert.");
  if (!offen.isEmpty()) {
    text +=
        " Sie lassen sich jetzt aber nicht öffnen:\n" + offen + "\n\nDas Programm wird beendet.";
    bericht.beenden = true;
  }
  MeldungZeigen(text, kProgrammTitel,
                offen.isEmpty() ? MeldungSymbol::Warnung : MeldungSymbol::Kritisch);
}
}  // namespace

WiederherstellungsBericht LetzteSicherungWiederherstellen() {
  WiederherstellungsBericht bericht;
  auto& e = Einst();
  if (e.strPfadKep.isEmpty() || e.strPfadDaten.isEmpty()) DatenbankPfadeSetzen();
  QList<Datei> dateien;
  for (SchemaDB db : {SchemaDB::Kep, SchemaDB::Daten})
    dateien << Datei{db, db == SchemaDB::Kep ? e.strPfadKep : e.strPfadDaten, {}};

  // a backup cut off earlier may have left the backup files of two backups
  QString fehler;
  if (!UnterbrocheneSicherungZuruecknehmen(&fehler)) {
    MeldungZeigen("Die Datensicherung kann nicht wieder hergestellt werden.\n" + fehler +
                      "\nIhre aktuellen Daten sind unverändert.",
                  kProgrammTitel, MeldungSymbol::Warnung);
    bericht.ergebnis = WiederherstellungsErgebnis::SicherungUnbrauchbar;
    return bericht;
  }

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
  frage.symbol = MeldungSymbol::Frage;
  frage.text = "Die letzte Datensicherung vom " + DatumText(stand) +
               " ersetzt Ihre aktuellen Daten. Was Sie seitdem eingegeben oder geändert haben, "
               "ist danach nicht mehr im Programm enthalten; die bisherigen Dateien werden im "
               "Ordner \"Daten\" aufbewahrt.\n\nSoll die letzte Datensicherung wieder "
               "hergestellt werden?";
  // One backup writes both files within moments; an earlier version of the program could
  // leave one file of a new backup beside the other of an old one.
  const QDateTime kepZeit = QFileInfo(dateien[0].sicherung()).lastModified();
  const QDateTime datenZeit = QFileInfo(dateien[1].sicherung()).lastModified();
  if (qAbs(kepZeit.secsTo(datenZeit)) > kSicherungsSpanneSekunden) {
    auto zeit = [](const QDateTime& t) {
      return DatumText(t.date()) + ", " + t.toString("HH:mm") + " Uhr";
    };
    frage.symbol = MeldungSymbol::Warnung;
    frage.text =
        "Die beiden Sicherungsdateien stammen aus verschiedenen Datensicherungen: " +
        dateiName(dateien[0].sicherung()) + " vom " + zeit(kepZeit) + ", " +
        dateiName(dateien[1].sicherung()) + " vom " + zeit(datenZeit) +
        ". Wieder hergestellt passen Programm- und Benutzerdatenbank womöglich nicht "
        "zueinander. Beide ersetzen Ihre aktuellen Daten; die bisherigen Dateien werden im "
        "Ordner \"Daten\" aufbewahrt.\n\nSollen die beiden Sicherungsdateien trotzdem "
        "wieder hergestellt werden?";
  }
  frage.titel = kProgrammTitel;
  frage.knoepfe = MeldungKnoepfe::JaNein;
  frage.vorgabe = MeldungAntwort::Nein;
  if (MeldungZeigen(frage) != MeldungAntwort::Ja) return bericht;

  bericht.ergebnis = WiederherstellungsErgebnis::Fehlgeschlagen;
  for (Datei& d : dateien) {
    // what an earlier attempt left beside the file has nothing to do with this one
    QFile::remove(d.neu());
    QFile::remove(d.alt());
    if (!beiseiteKopieren(d, &fehler) || !bereitlegen(d, &fehler)) {
      aufraeumen(dateien);
      fehlschlagMelden(bericht, fehler, false, {});
      return bericht;
    }
  }

  DatenbankenSchliessen();
  if (!abgeschlossen(dateien, &fehler) || !journalSchreiben({stand, dateien}, &fehler) ||
      !markeSetzen(&fehler)) {
    aufraeumen(dateien);
    fehlschlagMelden(bericht, fehler, false, wiederOeffnen());
    return bericht;
  }
  bool ok = true;
  for (const Datei& d : dateien)
    if (!(ok = neuEinsetzen(d, &fehler))) break;
  if (!ok) {
    bool ersetzt = false;
    for (const Datei& d : dateien) ersetzt |= QFile::exists(d.alt());
    QString grund;
    if (!alleZuruecklegen(dateien, fehler, &grund)) {
      // the connections stay closed: they would open a pair of different days
      bericht.beenden = true;
      MeldungZeigen("Die Datensicherung konnte nicht wieder hergestellt werden.\n" + fehler +
                        "\nAuch die bisherigen Dateien lassen sich nicht zurücklegen. " + grund +
                        "\n\nDas Programm wird beendet. Der nächste Start bringt beide "
                        "Dateien auf einen gemeinsamen Stand und sagt, auf welchen.",
                    kProgrammTitel, MeldungSymbol::Kritisch);
      return bericht;
    }
    journalEntfernen();
    aufraeumen(dateien);
    fehlschlagMelden(bericht, fehler, ersetzt, wiederOeffnen());
    return bericht;
  }

  OrdnerSichern(datenOrdner());
  for (const Datei& d : dateien)
    if (!d.beiseite.isEmpty()) bericht.beiseite << d.beiseite;
  bericht.ergebnis = WiederherstellungsErgebnis::Wiederhergestellt;
  if (const QString offen = wiederOeffnen(); !offen.isEmpty()) {
    // The backup is in place but cannot be used now (a full disk): the journal stays, and the
    // next start finishes the restore and says so.
    bericht.beenden = true;
    MeldungZeigen("Die Datensicherung vom " + DatumText(stand) +
                      " ist wieder hergestellt: Programm- und Benutzerdatenbank stammen beide "
                      "aus der Datensicherung. Sie lassen sich jetzt aber nicht öffnen:\n" +
                      offen +
                      "\n\nDas Programm wird beendet. Beim nächsten Start wird die "
                      "Wiederherstellung abgeschlossen.",
                  kProgrammTitel, MeldungSymbol::Kritisch);
    return bericht;
  }
  const bool vermerkt = aktualisierungsstandVermerken(stand);
  MeldungZeigen(kWiederhergestellt, kProgrammTitel);
  abschliessen({stand, dateien}, vermerkt);
  return bericht;
}

bool UnterbrocheneWiederherstellungAbschliessen() {
  // The backup files are no part of the data: a start that cannot set them right says so and
  // goes on, and the restore waits until they are.
  QString sicherung;
  if (!UnterbrocheneSicherungZuruecknehmen(&sicherung))
    MeldungZeigen(sicherung +
                      "\n\nBis dahin lässt sich die letzte Datensicherung nicht wieder herstellen. "
                      "Beim nächsten Start wird es erneut versucht.",
                  kProgrammTitel, MeldungSymbol::Warnung);

  // a journal never finished: no file was replaced under it
  QFile::remove(imOrdner(kJournalEntwurf));
  std::optional<Journal> j = journalLesen();
  if (!j) return true;
  // every message of this start says first that the journal could not be used
  QString vorweg;
  if (!j->beschaedigt.isEmpty())
    vorweg = kProtokoll + " " + anzeige(j->pfad) +
             (j->fehlt ? " fehlt." : " ist beschädigt: " + j->beschaedigt + ".") +
             " Wie weit die Wiederherstellung gekommen war, wurde an den Dateien selbst "
             "geprüft.\n";
  const auto melden = [&](const QString& text, MeldungSymbol symbol) {
    MeldungZeigen(vorweg + text, kProgrammTitel, symbol);
  };

  QString grund = j->zuruecknehmen ? j->grund : QString();  // why the restore is undone
  if (!j->zuruecknehmen) {
    for (const Datei& d : j->dateien) {
      // waiting, or replaced: the backup is there for it
      if (kannAbschliessen(*j, d)) continue;
      // not (or half) replaced, and the copy it waits for is gone: only the way back may lead
      // to one pair
      grund = nichtAbzuschliessen(d);
      j->zuruecknehmen = true;
      break;
    }
  }
  if (!j->zuruecknehmen) {
    for (const Datei& d : j->dateien) {
      if (!neuDa(d)) continue;
      const DatenbankBefund b = DatenbankUntersuchen(d.neu(), d.db, false);
      if (b.gut()) continue;
      if (!b.ersetzbar()) {
        melden(
            "Eine unterbrochene Wiederherstellung der Datensicherung kann nicht "
            "abgeschlossen werden.\n" +
                ZugriffsfehlerText(d.neu(), b) +
                "\n\nDas Programm wird beendet; an den Dateien wurde nichts verändert.",
            MeldungSymbol::Kritisch);
        return false;
      }
      grund = "Die Kopie der Sicherungsdatei " + dateiName(d.sicherung()) + " " + b.text + ".";
      j->zuruecknehmen = true;
      break;
    }
  }
  const QString vom = j->stand.isValid() ? " vom " + DatumText(j->stand) : QString();
  const QString kopien = kopienText(*j);
  QStringList ausKopie;  // files put back from the copies of the data before the restore
  if (j->zuruecknehmen) {
    // a file replaced whose data from before are lost cannot go back either: nothing is
    // touched, and the message says what each file holds, unless the user lets the copies of
    // the data from before take the lost files' place
    QStringList verloren, ersatz, ordner;
    QList<QPair<Datei, QString>> wege;
    for (const Datei& d : j->dateien) {
      if (kannZuruecklegen(*j, d)) continue;
      if (ordnerAmOrt(d.alt())) {
        // no copy can take that name: the question would only lead to the same end again
        verloren << "An der Stelle der Datei " + anzeige(d.alt()) +
                        " mit Ihren Daten von vor der Wiederherstellung liegt ein Ordner.";
        ordner << ordnerWegRat(d.alt());
        wege << qMakePair(d, QString());
        continue;
      }
      verloren << "Die Datei " + anzeige(d.alt()) +
                      " mit Ihren Daten von vor der Wiederherstellung fehlt.";
      wege << qMakePair(d, ersatzFuerAlt(d));
      if (!wege.last().second.isEmpty())
        ersatz << "Die Datei " + anzeige(d.pfad) + " lässt sich aus der Kopie " +
                      anzeige(wege.last().second) + " zurücklegen.";
    }
    if (!verloren.isEmpty()) {
      QStringList stand;
      for (const Datei& d : j->dateien) {
        const Inhalt i = inhalt(*j, d);
        if (i == Inhalt::Sicherung)
          stand << "Die Datei " + anzeige(d.pfad) + " enthält die Daten der Datensicherung.";
        else if (i == Inhalt::Bisher)
          stand << "Die Datei " + anzeige(d.pfad) +
                       " enthält Ihre Daten von vor der Wiederherstellung.";
        else if (altDa(d))
          stand << "Ihre Daten von vor der Wiederherstellung für " + anzeige(d.pfad) +
                       " liegen in " + anzeige(d.alt()) + ".";
        else if (neuDa(d))
          stand << "Die Daten der Datensicherung für " + anzeige(d.pfad) + " liegen in " +
                       anzeige(d.neu()) + ".";
      }
      QString text = "Eine unterbrochene Wiederherstellung der Datensicherung" + vom +
                     " kann weder abgeschlossen noch rückgängig gemacht werden.\n";
      if (!grund.isEmpty()) text += grund + "\n";
      text += verloren.join("\n") + "\n" + stand.join("\n");
      if (!kopien.isEmpty())
        text += "\n\nKopien Ihrer Daten von vor der Wiederherstellung liegen in:\n" + kopien;
      if (!ordner.isEmpty()) text += "\n\n" + ordner.join("\n");
      if (ersatz.size() != wege.size()) {
        melden(text + "\n\nDas Programm wird beendet; an den Dateien wurde nichts verändert.",
               MeldungSymbol::Kritisch);
        return false;
      }
      // the way out the start can take itself, only when the user says so
      Meldung frage;
      frage.text = vorweg + text + "\n\n" + ersatz.join("\n") +
                   " Dann sind Ihre Daten wieder wie vor der Wiederherstellung.\n\nSoll die "
                   "Wiederherstellung so rückgängig gemacht werden? Bei „Nein“ wird das "
                   "Programm beendet, und an den Dateien wird nichts verändert.";
      frage.titel = kProgrammTitel;
      frage.symbol = MeldungSymbol::Warnung;
      frage.knoepfe = MeldungKnoepfe::JaNein;
      frage.vorgabe = MeldungAntwort::Nein;
      frage.ohneWahl = MeldungAntwort::Nein;
      if (MeldungZeigen(frage) != MeldungAntwort::Ja) return false;
      for (const auto& [d, kopie] : wege) {
        QString fehler;
        if (!altAusKopie(d, kopie, &fehler)) {
          melden(
              "Eine unterbrochene Wiederherstellung der Datensicherung kann nicht rückgängig "
              "gemacht werden.\n" +
                  fehler +
                  "\n\nDas Programm wird beendet. Beim nächsten Start wird es erneut "
                  "versucht.",
              MeldungSymbol::Kritisch);
          return false;
        }
        ausKopie << "Die Datei " + anzeige(d.pfad) + " wurde aus der Kopie " + anzeige(kopie) +
                        " zurückgelegt.";
      }
    }
  }
  QString fehler;
  bool ok = true;
  bool wieVorher = true;  // no file left damaged
  if (j->zuruecknehmen) {
    ok = alleZuruecklegen(j->dateien, grund, &fehler) &&
         beschaedigteAusKopien(*j, &ausKopie, &wieVorher, &fehler);
  } else {
    for (const Datei& d : j->dateien) ok = ok && neuEinsetzen(d, &fehler);
    ok = ok && OrdnerAufDenDatentraeger(datenOrdner(), &fehler);
  }
  if (!ok) {
    melden(QString("Eine unterbrochene Wiederherstellung der Datensicherung kann nicht ") +
               (j->zuruecknehmen ? "rückgängig gemacht" : "abgeschlossen") + " werden.\n" + fehler +
               "\n\nDas Programm wird beendet. Beim nächsten Start wird es erneut versucht.",
           MeldungSymbol::Kritisch);
    return false;
  }

  QString text = "Die Wiederherstellung der Datensicherung" + vom + " wurde unterbrochen. ";
  bool vermerkt = true;
  if (j->zuruecknehmen) {
    // a file the opening replaces next is not as it was
    text += wieVorher ? "Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor der "
                        "Wiederherstellung."
                      : "Sie wurde jetzt rückgängig gemacht.";
    if (!grund.isEmpty()) text += "\n" + grund;
    if (!ausKopie.isEmpty()) text += "\n" + ausKopie.join("\n");
    if (!kopien.isEmpty())
      text += "\n\nKopien Ihrer Daten von vor der Wiederherstellung liegen in:\n" + kopien;
  } else {
    text +=
        "Sie wurde jetzt abgeschlossen: Programm- und Benutzerdatenbank stammen beide aus "
        "der Datensicherung.";
    if (!kopien.isEmpty())
      text += "\n\nIhre Daten von vor der Wiederherstellung liegen unverändert in:\n" + kopien;
    vermerkt = aktualisierungsstandVermerken(j->stand);
  }
  if (!j->beschaedigt.isEmpty() && resteDa(*j)) {
    // they are moved once the user has read this: the folder is made first, so that the
    // message names where they will lie, or says that they stay where they are
    QString nichtAngelegt;
    const QString ordner = BeiseiteOrdnerAnlegen(datenOrdner(), beiseiteTitel(), &nichtAngelegt);
    text += QString(j->fehlt ? "\n\nDie Dateien" : "\n\nDas Protokoll und die Dateien") +
            ", die die Wiederherstellung beiseitegelegt hatte, " +
            (ordner.isEmpty() ? "liegen vorerst unverändert im Ordner " + anzeige(datenOrdner()) +
                                    ". " + nichtAngelegt + " Der nächste Start versucht es erneut."
                              : "liegen unverändert im Ordner " + anzeige(ordner) + ".");
  }
  melden(text, j->zuruecknehmen || !j->beschaedigt.isEmpty() ? MeldungSymbol::Warnung
                                                             : MeldungSymbol::Information);
  abschliessen(*j, vermerkt);
  return true;
}
