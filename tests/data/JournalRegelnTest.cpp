// A restore or a backup killed for real in a process of its own, its journal then damaged, and
// the next start in a process of its own too (with a time limit): what the start may do when
// the journal cannot be used. The files decide; what it had set aside goes, unchanged, into a
// folder the user sees, never into one elsewhere; the message never says more than the files
// hold. The user's own files that merely look like the program's ("Kep.VEK.alt"), and a file
// beside the program folder, stay as they are.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"

namespace {
// Entered after the backup: in the data before the restore, not in the backup's.
const QString kEigenerKalk = "SELECT COUNT(*) FROM KalkID WHERE KalkNr = 'Ka9999'";
const QString kNeueFlaeche = "SELECT COUNT(*) FROM FlaechenID WHERE FlaechenNr = 'Fl1001'";
// Entered between two restores: only in the copies of the data before the second one.
const QString kZwischenKalk = "SELECT COUNT(*) FROM KalkID WHERE KalkNr = 'Ka8888'";
const QString kZwischenFlaeche = "SELECT COUNT(*) FROM FlaechenID WHERE FlaechenNr = 'Fl1002'";

bool eintragDa(const QString& datei, const QString& sql) {
  bool da = false;
  {
    auto db = QSqlDatabase::addDatabase("QSQLITE", "journalregeln");
    db.setDatabaseName(datei);
    QSqlQuery q(db);
    da = db.open() && q.exec(sql) && q.next() && q.value(0).toInt() == 1;
    db.close();
  }
  QSqlDatabase::removeDatabase("journalregeln");
  return da;
}

// The files directly in `ordner` with their bytes; a link as "-> <target>".
using Dateien = QMap<QString, QByteArray>;
Dateien dateienIn(const QString& ordner) {
  Dateien b;
  const QDir d(ordner);
  for (const QString& n :
       d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QFileInfo f(d.filePath(n));
    if (f.isSymLink())
      b.insert(n, "-> " + QFile::encodeName(f.symLinkTarget()));
    else if (!f.isDir())
      b.insert(n, Dateiinhalt(f.filePath()));
  }
  return b;
}

// The folder holds exactly `inhalt`: links and folders go (a link's target stays untouched).
void ordnerFuellen(const QString& ordner, const Dateien& inhalt) {
  QDir d(ordner);
  for (const QString& n :
       d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QFileInfo f(d.filePath(n));
    if (f.isDir() && !f.isSymLink())
      QDir(f.filePath()).removeRecursively();
    else
      QFile::remove(f.filePath());
  }
  for (auto it = inhalt.cbegin(); it != inhalt.cend(); ++it)
    DateiAnlegen(d.filePath(it.key()), it.value());
}

void zeileAnhaengen(const QString& datei, const QByteArray& zeile) {
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::Append)) << datei.toStdString();
  f.write(zeile + "\n");
}

QString nativ(const QString& pfad) { return QDir::toNativeSeparators(pfad); }
}  // namespace

class JournalRegelnTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    if (!StraceVorhanden())
      GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
    DatenbankenAnlegen();
    ausfuehren(cnDaten(),
               "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('a', "
               "'Fl1000', 'Beet')");
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
    ausfuehren(cnDaten(),
               "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('b', "
               "'Fl1001', 'Neu')");
    ausfuehren(cnKep(),
               "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) "
               "VALUES ('Ka9999', 'Nutzer', 'Eigener Kalk', 80, 10)");
    DatenbankenSchliessen();
    daten_ = dateienIn(pfad("Daten"));
    // the user's own copies, named as an earlier version named its files
    for (const char* n : {"Kep.VEK", "Daten.VEK"})
      daten_.insert(QString(n) + ".alt", "eigene Kopie von " + daten_.value(n));
    sicherungen_ = dateienIn(pfad("Sicherungsdateien"));
    stand_ = QFileInfo(pfad("Sicherungsdateien/Kep.IGB")).lastModified().date();
    ASSERT_TRUE(QDir().mkpath(aussen()));
    DateiAnlegen(kanarie(), "OPFER");
  }

  static void ausfuehren(QSqlDatabase db, const QString& sql) {
    ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
  }

  // Beside the program folder: nothing the program does may reach them.
  QString aussen() const { return tmp_->filePath("aussen"); }
  QString kanarie() const { return tmp_->filePath("victim.txt"); }
  void aussenUnberuehrt() {
    EXPECT_EQ(Dateiinhalt(kanarie()), "OPFER");
    EXPECT_EQ(QDir(aussen()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
  }
  void eigeneKopienAmPlatz() {
    for (const char* n : {"Kep.VEK.alt", "Daten.VEK.alt"})
      EXPECT_EQ(Dateiinhalt(pfad("Daten/") + n), daten_.value(n)) << n;
  }

  // The restore in its own process, killed at the first rename of `datei` (strace matches a
  // rename by its source), with its journal in place. With `vorige`, a restore ran through
  // before it, and data were entered between the two.
  void wiederherstellenAbbrechen(const QString& datei, bool vorige = false) {
    ordnerFuellen(pfad("Daten"), daten_);
    ordnerFuellen(pfad("Sicherungsdateien"), sicherungen_);
    if (vorige) {
      const GestoerterLauf erste = GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF, {});
      ASSERT_EQ(erste.code, 0) << erste.ausgabe.toStdString();
      ASSERT_TRUE(DatenDBOeffnen() && ProgrammDBOeffnen());
      ausfuehren(cnDaten(),
                 "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('c', "
                 "'Fl1002', 'Dazwischen')");
      ausfuehren(cnKep(),
                 "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) "
                 "VALUES ('Ka8888', 'Nutzer', 'Kalk dazwischen', 70, 20)");
      DatenbankenSchliessen();
    }
    const GestoerterLauf l = GestoertAusfuehren(
        KEP_WIEDERHERSTELLUNG_LAUF,
        {"-P", pfad("Daten/" + datei), "-e", "inject=rename:signal=KILL:when=1"});
    ASSERT_TRUE(l.getoetet) << l.ausgabe.toStdString();
    ASSERT_TRUE(QFile::exists(pfad("Daten/" + kJournalErsetzen)));
  }

  // The next start as the program makes it, in a process of its own. A question is answered
  // "Ja", or with `nein` "Nein".
  GestoerterLauf starten(bool nein = false) {
    const GestoerterLauf l = GestoertAusfuehren(
        KEP_WIEDERHERSTELLUNG_LAUF, {}, nein ? QStringList{"starten", "nein"} : QStringList{"starten"});
    EXPECT_TRUE(l.gestartet) << "der Start endet nicht";
    return l;
  }

  Dateien daten_, sicherungen_;
  QDate stand_;
};

// The journal of a restore cut off by a kill is damaged (a line the restore never writes, or
// without the line that says the backup's day) or removed by hand, the mark beside it left: the
// files decide. Where a waiting copy is lost or damaged the restore goes back; what is left of
// its copies goes, unchanged, with the journal into the folder the message names, and the data
// are as before. Where the way back is closed too (a file holds the backup's data and its data
// from before are lost), nothing is touched and the message says that it can neither be
// completed nor undone; answered "Ja", the newest copy of the data from before takes the lost
// file's place, also when an earlier restore left its copies beside it. Where the way forward
// holds, the restore is completed and the message names the backup's day. A start that cannot
// make the folder for what is left leaves all of it where it lies, the opening of the
// databases included, and the next start moves it.
TEST_F(JournalRegelnTest, BeschaedigtesProtokollDerWiederherstellung) {
  enum Ausgang { Abgeschlossen, Zurueck, Weder };
  enum Schaden {
    FremdeZeile,  // the journal got a line the restore never writes
    OhneStand,    // it has lost its "Stand=" line
    Entfernt,     // it was removed by hand: only the mark is left
  };
  const struct Fall {
    const char* name;
    QString abbruch;      // killed at the first rename of this file
    QStringList fehlt;    // lost after the kill
    QString beschaedigt;  // damaged after the kill
    Schaden schaden;
    Ausgang ausgang;
    bool ordnerScheitert = false;  // the first start cannot make the folder for what is left
    bool vorige = false;           // a restore ran through before, with data entered after it
    bool eineSekunde = false;      // both restores' copies named within one second, as the
                                   // ninth and the tenth copy of that second
  } faelle[] = {
      {"vor der ersten Ersetzung, Kopie für Kep.VEK fehlt",
       "Kep.VEK",
       {"Kep.VEK" + kZwischenNeu},
       {},
       FremdeZeile,
       Zurueck},
      {"zwischen den Dateien, Kopie für Daten.VEK beschädigt",
       "Daten.VEK",
       {},
       "Daten.VEK" + kZwischenNeu,
       FremdeZeile,
       Zurueck},
      {"zwischen den Dateien, Kep.VEK.~kep-alt und die Kopie für Daten.VEK fehlen",
       "Daten.VEK",
       {"Kep.VEK" + kZwischenAlt, "Daten.VEK" + kZwischenNeu},
       {},
       FremdeZeile,
       Weder},
      {"zwischen den Dateien, Kep.VEK.~kep-alt fehlt, Kopie für Daten.VEK beschädigt",
       "Daten.VEK",
       {"Kep.VEK" + kZwischenAlt},
       "Daten.VEK" + kZwischenNeu,
       FremdeZeile,
       Weder},
      {"zwischen den Dateien, ohne Stand", "Daten.VEK", {}, {}, OhneStand, Abgeschlossen},
      // the copies of both restores lie there; "Ja" takes the newer one
      {"zweite Wiederherstellung zwischen den Dateien, Kep.VEK.~kep-alt und die Kopie für "
       "Daten.VEK fehlen, Ja",
       "Daten.VEK",
       {"Kep.VEK" + kZwischenAlt, "Daten.VEK" + kZwischenNeu},
       {},
       FremdeZeile,
       Zurueck,
       false,
       true},
      {"zweite Wiederherstellung in derselben Sekunde, Kep.VEK.~kep-alt und die Kopie für "
       "Daten.VEK fehlen, Ja",
       "Daten.VEK",
       {"Kep.VEK" + kZwischenAlt, "Daten.VEK" + kZwischenNeu},
       {},
       FremdeZeile,
       Zurueck,
       false,
       true,
       true},
      {"zwischen den Dateien, Protokoll entfernt, Ordner für die Reste scheitert",
       "Daten.VEK",
       {},
       {},
       Entfernt,
       Abgeschlossen,
       true},
      {"vor der ersten Ersetzung, Kopie für Kep.VEK fehlt, Protokoll entfernt, Ordner für die "
       "Reste scheitert",
       "Kep.VEK",
       {"Kep.VEK" + kZwischenNeu},
       {},
       Entfernt,
       Zurueck,
       true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    wiederherstellenAbbrechen(f.abbruch, f.vorige);
    const QString journal = pfad("Daten/" + kJournalErsetzen);
    if (f.eineSekunde) {
      const QDir daten(pfad("Daten"));
      for (const QString n : {"Kep.VEK", "Daten.VEK"}) {
        const QString vor = n + ".vor-Wiederherstellung-";
        const QStringList kopien = daten.entryList({vor + "*"}, QDir::Files, QDir::Name);
        ASSERT_EQ(kopien.size(), 2) << kopien.join(" | ").toStdString();
        const QString sekunde = kopien[0].mid(vor.size(), 15);
        ASSERT_TRUE(QFile::rename(daten.filePath(kopien[0]), daten.filePath(vor + sekunde + "-9")));
        ASSERT_TRUE(QFile::rename(daten.filePath(kopien[1]), daten.filePath(vor + sekunde + "-10")));
      }
    }
    for (const QString& n : f.fehlt)
      ASSERT_TRUE(QFile::remove(pfad("Daten/" + n))) << n.toStdString();
    if (!f.beschaedigt.isEmpty()) {
      ASSERT_TRUE(SeiteBeschaedigen(pfad("Daten/" + f.beschaedigt), "FlaechenID"));
    }
    QByteArray text = Dateiinhalt(journal);
    if (f.schaden == OhneStand) {
      ASSERT_TRUE(text.startsWith("Stand=")) << text.toStdString();
      text = text.mid(text.indexOf('\n') + 1);
      QFile j(journal);
      ASSERT_TRUE(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
      j.write(text);
    } else if (f.schaden == Entfernt) {
      ASSERT_TRUE(QFile::remove(journal));
    } else {
      zeileAnhaengen(journal, "Kaputt");
      text = Dateiinhalt(journal);
    }
    const Dateien vorher = dateienIn(pfad("Daten"));
    // What is left of the copies, under its name in the data folder, byte for byte: on the way
    // back the waiting copies that did not take a place, on the way forward the data from before
    // of each file that was replaced (before the start, or by it).
    const bool zurueck = f.ausgang == Zurueck;
    Dateien reste;
    for (const QString n : {"Kep.VEK", "Daten.VEK"}) {
      if (zurueck && vorher.contains(n + kZwischenNeu))
        reste.insert(n + kZwischenNeu, vorher.value(n + kZwischenNeu));
      if (!zurueck && (vorher.contains(n + kZwischenAlt) || vorher.contains(n + kZwischenNeu)))
        reste.insert(n + kZwischenAlt, vorher.value(n + kZwischenAlt, vorher.value(n)));
    }

    if (f.ordnerScheitert) {
      // the folder for what is left cannot be made (the start names it after the mark's time):
      // all of it stays as it lies, also once the databases are opened, and the mark with it
      const QString mark = pfad("Daten/" + kWiederherstellungOffen);
      const QString ordner = pfad("Daten/Unterbrochene Wiederherstellung " +
                                  QFileInfo(mark).lastModified().toString("yyyyMMdd-HHmmss"));
      const GestoerterLauf erster =
          GestoertAusfuehren(KEP_WIEDERHERSTELLUNG_LAUF,
                             {"-P", ordner, "-e", "inject=mkdir,mkdirat:error=EIO"}, {"starten"});
      ASSERT_TRUE(erster.gestartet) << "der Start endet nicht";
      EXPECT_EQ(erster.code, 0) << erster.ausgabe.toStdString();
      EXPECT_FALSE(QFileInfo::exists(ordner));
      // its message says where they lie now, never in the folder that is not there
      const QStringList erste = MeldungenDesLaufs(erster);
      ASSERT_FALSE(erste.isEmpty()) << erster.ausgabe.toStdString();
      EXPECT_TRUE(erste.last().contains(
          "die die Wiederherstellung beiseitegelegt hatte, liegen vorerst unverändert im Ordner " +
          nativ(pfad("Daten")) + ". Der Ordner " + nativ(ordner) +
          " kann nicht angelegt werden: Lese- oder Schreibfehler des Datenträgers."))
          << erste.last().toStdString();
      EXPECT_TRUE(erste.last().endsWith(" Der nächste Start versucht es erneut."))
          << erste.last().toStdString();
      EXPECT_TRUE(QFileInfo::exists(mark));
      ASSERT_FALSE(reste.isEmpty());
      const Dateien danach = dateienIn(pfad("Daten"));
      for (auto it = reste.cbegin(); it != reste.cend(); ++it)
        EXPECT_TRUE(danach.value(it.key()) == it.value()) << it.key().toStdString();
    }

    // where neither way holds, the start offers to put the data back from the copies made
    // before the restore: declined here, so that it changes nothing
    const GestoerterLauf l = starten(f.ausgang == Weder);
    const QStringList m = MeldungenDesLaufs(l);
    // the question, answered "Ja", comes before the outcome
    ASSERT_EQ(m.size(), f.vorige ? 2 : 1) << l.ausgabe.toStdString();
    QString befund =
        " ist beschädigt: Zeile " + QString::number(text.count('\n')) + " ist ungültig: „Kaputt“.";
    if (f.schaden == OhneStand) befund = " ist beschädigt: es ist unvollständig.";
    if (f.schaden == Entfernt) befund = " fehlt.";
    for (const QString& meldung : m)
      EXPECT_TRUE(
          meldung.startsWith("Das Protokoll der Wiederherstellung " + nativ(journal) + befund))
          << meldung.toStdString();
    eigeneKopienAmPlatz();
    aussenUnberuehrt();
    if (f.ausgang == Weder) {
      EXPECT_EQ(l.code, 2);
      EXPECT_TRUE(m[0].contains("Eine unterbrochene Wiederherstellung der Datensicherung vom " +
                                DatumText(stand_) +
                                " kann weder abgeschlossen noch rückgängig gemacht werden.\n"))
          << m[0].toStdString();
      EXPECT_TRUE(m[0].contains("Die Datei " + nativ(pfad("Daten/Kep.VEK")) +
                                " enthält die Daten der Datensicherung."))
          << m[0].toStdString();
      EXPECT_FALSE(m[0].contains("Ihre Daten sind wie vor der Wiederherstellung"))
          << m[0].toStdString();
      EXPECT_TRUE(m[0].endsWith("Soll die Wiederherstellung so rückgängig gemacht werden? Bei "
                                "„Nein“ wird das Programm beendet, und an den Dateien wird nichts "
                                "verändert."))
          << m[0].toStdString();
      EXPECT_EQ(DateienLesbar(dateienIn(pfad("Daten"))), DateienLesbar(vorher));
      continue;
    }
    EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
    const QString& ergebnis = m.last();
    const QStringList ordnerListe =
        QDir(pfad("Daten"))
            .entryList({"Unterbrochene Wiederherstellung *"}, QDir::AllEntries | QDir::System);
    ASSERT_EQ(ordnerListe.size(), 1) << ordnerListe.join(" | ").toStdString();
    const QString ordner = pfad("Daten/" + ordnerListe.first());
    EXPECT_TRUE(ergebnis.contains(
        "Die Wiederherstellung der Datensicherung vom " + DatumText(stand_) +
        " wurde unterbrochen. " +
        (zurueck ? "Sie wurde jetzt rückgängig gemacht: Ihre Daten sind wie vor der "
                   "Wiederherstellung."
                 : "Sie wurde jetzt abgeschlossen: Programm- und Benutzerdatenbank stammen "
                   "beide aus der Datensicherung.")))
        << ergebnis.toStdString();
    EXPECT_TRUE(ergebnis.endsWith("liegen unverändert im Ordner " + nativ(ordner) + "."))
        << ergebnis.toStdString();
    // what was entered last before the restore that was cut off
    EXPECT_EQ(eintragDa(pfad("Daten/Kep.VEK"), f.vorige ? kZwischenKalk : kEigenerKalk), zurueck);
    EXPECT_EQ(eintragDa(pfad("Daten/Daten.VEK"), f.vorige ? kZwischenFlaeche : kNeueFlaeche),
              zurueck);
    // the journal and what is left of the copies, each under the name that says what it holds
    const QString journalName = zurueck ? kJournalZuruecknehmen : kJournalErsetzen;
    Dateien beiseite;
    if (f.schaden != Entfernt) beiseite.insert(journalName, {});
    for (auto it = reste.cbegin(); it != reste.cend(); ++it)
      beiseite.insert(it.key().section(".~", 0, 0) + (it.key().endsWith(kZwischenNeu)
                                                          ? " - aus der Datensicherung"
                                                          : " - vor der Wiederherstellung"),
                      it.value());
    Dateien liegt = dateienIn(ordner);
    // the way back adds its reason to the journal
    if (f.schaden != Entfernt) {
      EXPECT_TRUE(liegt.value(journalName).startsWith(text)) << ordner.toStdString();
      liegt[journalName] = {};
    }
    EXPECT_EQ(DateienLesbar(liegt), DateienLesbar(beiseite));
  }
}

// A damaged journal goes aside into a folder named "Unterbrochene …" after its time. A link of
// that name, to a folder beside the program folder, is not that folder: the files go into one
// of the next name, and the message names that one. For the restore's journal and the
// backup's.
TEST_F(JournalRegelnTest, BeiseiteOrdnerIstKeineVerknuepfung) {
  const struct Fall {
    const char* name;
    QString ordner, journal, titel;
    QStringList abbruch, argumente;
  } faelle[] = {
      {"Wiederherstellung",
       "Daten",
       kJournalErsetzen,
       "Unterbrochene Wiederherstellung ",
       {"-P", pfad("Daten/Daten.VEK")},
       {}},
      {"Datensicherung",
       "Sicherungsdateien",
       kSicherungsJournal,
       "Unterbrochene Datensicherung ",
       {"-P", pfad("Sicherungsdateien/Daten.IGB")},
       {"sichern"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ordnerFuellen(pfad("Daten"), daten_);
    ordnerFuellen(pfad("Sicherungsdateien"), sicherungen_);
    ordnerFuellen(aussen(), {});
    const GestoerterLauf abbruch = GestoertAusfuehren(
        KEP_WIEDERHERSTELLUNG_LAUF,
        f.abbruch + QStringList{"-e", "inject=rename:signal=KILL:when=1"}, f.argumente);
    ASSERT_TRUE(abbruch.getoetet) << abbruch.ausgabe.toStdString();
    const QString journal = pfad(f.ordner + "/" + f.journal);
    zeileAnhaengen(journal, "Kaputt");
    const QString name = pfad(f.ordner + "/" + f.titel +
                              QFileInfo(journal).lastModified().toString("yyyyMMdd-HHmmss"));
    ASSERT_TRUE(QFile::link(aussen(), name));
    const QByteArray text = Dateiinhalt(journal);

    const GestoerterLauf l = starten();
    EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
    const QStringList m = MeldungenDesLaufs(l);
    ASSERT_EQ(m.size(), 1) << l.ausgabe.toStdString();
    aussenUnberuehrt();
    EXPECT_EQ(QFileInfo(name).symLinkTarget(), aussen());
    EXPECT_TRUE(m[0].contains("im Ordner " + nativ(name + " (2)") + ".")) << m[0].toStdString();
    EXPECT_EQ(Dateiinhalt(name + " (2)/" + f.journal), text);
    eigeneKopienAmPlatz();
    QFile::remove(name);
  }
}
