/*
 * Checks what the user meets when input, a write or a file copy is refused. The first tests cover
 * the locale's date pattern and decimal sign, the key filter for number boxes that depends on
 * them, and the fixed numbered messages. The later ones provoke real faults on files in the test's
 * own folder and read the text of the message that was shown. Those copy tests hand a table of
 * cases to one shared routine, which rebuilds databases and backup, causes the fault, runs the
 * step, removes the fault and only then checks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <optional>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Fehler.h"
#include "data/SystemEinstellungen.h"
#include "data/Wiederherstellung.h"
#include "platform/Dialoge.h"
#include "platform/Gebietsschema.h"

class FehlerTest : public TestUmgebung {};

TEST_F(FehlerTest, GebietsschemaGibtMusterUndTrenner) {
  EXPECT_EQ(Einst().strDatumsformat, "dd.mm.yyyy");
  EXPECT_EQ(Einst().strDezimalzeichen, ",");
  // The fixture has already read the German locale, so its values are cleared before another
  // locale is read.
  EinstellungenZuruecksetzen();
  GebietsschemaSetzen(QLocale(QLocale::English, QLocale::UnitedStates));
  SystemEinstellungenLesen();
  EXPECT_EQ(Einst().strDatumsformat, "mm/dd/yyyy");
  EXPECT_EQ(Einst().strDezimalzeichen, ".");
  EinstellungenZuruecksetzen();
  GebietsschemaSetzen(QLocale(QLocale::Swedish, QLocale::Sweden));  // 2026-05-04
  SystemEinstellungenLesen();
  // A short date that starts with the year fits neither supported order, so the pattern stays
  // empty.
  EXPECT_EQ(Einst().strDatumsformat, "");
}

// The returned key can differ from the typed one: a point after "2" comes back as the locale's
// comma. A comma in an empty box, or a second one as after "2,5", is swallowed without a sound,
// while letters, the minus sign and Enter are refused with a beep.
TEST_F(FehlerTest, Tastenfilter) {
  struct Fall { QString text; int taste; int erwartet; bool ton; };
  const Fall faelle[] = {
      {"", '5', '5', false},  {"", ',', 0, false},   {"", '-', 0, true},
      {"2", '.', ',', false}, {"2", ',', ',', false}, {"2,5", ',', 0, false},
      {"2,5", '7', '7', false}, {"abc", 8, 8, false}, {"", 13, 0, true},
      {"1", 3, 0, true},      {"1", 22, 0, true},    {"", 'a', 0, true},
  };
  for (const auto& f : faelle) {
    DialogeZuruecksetzen();
    EXPECT_EQ(ZahlEingabePruefen(f.taste, f.text), f.erwartet)
        << f.text.toStdString() << " + " << f.taste;
    EXPECT_EQ(SignaltonAnzahl(), f.ton ? 1 : 0) << f.text.toStdString() << " + " << f.taste;
  }
}

TEST_F(FehlerTest, TastenfilterAmerikanisch) {
  GebietsschemaSetzen(QLocale(QLocale::English, QLocale::UnitedStates));
  SystemEinstellungenLesen();
  // The exchange works the other way round in a point locale: the comma becomes a point, and a
  // second separator is still swallowed.
  EXPECT_EQ(ZahlEingabePruefen(',', "2"), '.');
  EXPECT_EQ(ZahlEingabePruefen('.', "2.5"), 0);
}

TEST_F(FehlerTest, NummerierteMeldungen) {
  struct Fall { QString schluessel; int nummer; MeldungSymbol symbol; QString titel; };
  // Numbers are not unique to a key: "Kultur" and "Kultureingabe" both report 102.
  const Fall faelle[] = {
      {"Flaeche", 101, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"Kultur", 102, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"Kultureingabe", 102, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"Analysenwerte", 103, MeldungSymbol::Information, "Beetrat - Analysenwerte eintragen"},
      {"Flaechenmaße", 104, MeldungSymbol::Information, "Beetrat - Düngeberechnung"},
      {"SQL-DB", 1002, MeldungSymbol::Warnung, "Beetrat - Datenübertragung"},
      {"SQL-CN", 1005, MeldungSymbol::Warnung, "Beetrat - Datenbankverbindung"},
  };
  for (const auto& f : faelle) {
    DialogeZuruecksetzen();
    FehlerMelden(f.schluessel);
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const Meldung& m = GezeigteMeldungen().first();
    EXPECT_TRUE(m.text.startsWith(QString("Fehler Nr. %1: ").arg(f.nummer))) << m.text.toStdString();
    EXPECT_EQ(m.symbol, f.symbol);
    EXPECT_EQ(m.titel, f.titel);
    EXPECT_EQ(m.knoepfe, MeldungKnoepfe::OK);
  }
  DialogeZuruecksetzen();
  FehlerMelden("kultur");  // keys are compared exactly
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

// A refused write without a German name of its own (here a trigger's refusal) is framed in
// German, naming the file, with the database's own message quoted; the driver's words stay out.
TEST_F(FehlerTest, FremderSchreibfehlerMitMeldungDerDatenbank) {
  DatenbankenAnlegen();
  // A TEMP trigger belongs to this connection alone and is not stored in the database file.
  // RAISE(ABORT, ...) makes the insert fail with exactly this text as the database's message.
  ASSERT_TRUE(
      QSqlQuery(cnDaten()).exec("CREATE TEMP TRIGGER sperre BEFORE INSERT ON Nmin "
                                "BEGIN SELECT RAISE(ABORT, 'Wert gesperrt'); END"));
  QSqlQuery q(cnDaten());
  ASSERT_FALSE(q.exec("INSERT INTO Nmin (ID) VALUES ('x')"));
  const QString datei =
      "Die Datenbank \"" + QDir::toNativeSeparators(pfad("Daten/Daten.VEK")) + "\"";
  EXPECT_EQ(SchreibfehlerText(cnDaten(), q.lastError()).toStdString(),
            (datei + " kann nicht geschrieben werden (Meldung der Datenbank: Wert gesperrt).")
                .toStdString());
  EXPECT_EQ(
      LesefehlerText(cnDaten(), q.lastError()).toStdString(),
      (datei + " kann nicht gelesen werden (Meldung der Datenbank: Wert gesperrt).").toStdString());
}

// The copy steps of the backup, the restore and the start on real faults: each message gives
// the German reason and names the file and the folder, never SQLite's English words.
class KopierschrittTest : public TestUmgebung {
 protected:
  // One copy step under one fault. stoeren causes the fault and beheben removes it; both may be
  // empty. schritt is called without a check and must be set.
  struct Fall {
    const char* name;
    std::function<void()> stoeren, schritt, beheben;
    QString erwartet;  // the sentence that gives the reason
  };

  // both databases and their backup, as after a shutdown
  void mitSicherung() {
    // The connections are closed before their files are deleted. Both folders are then made anew,
    // so nothing a previous case damaged or left behind reaches the next.
    DatenbankenSchliessen();
    QDir(pfad("Daten")).removeRecursively();
    QDir(pfad("Sicherungsdateien")).removeRecursively();
    DatenbankenAnlegen();
    Einst().intDS = 0;
    ASSERT_TRUE(DatenbankenSichern());
  }
  QString anzeige(const char* relativ) const { return QDir::toNativeSeparators(pfad(relativ)); }
  // The full stop is added here, so grund is passed without one.
  QString kopie(const char* datei, const char* ordner, const char* grund) const {
    return "Die Datei " + anzeige(datei) + " kann nicht in den Ordner " + anzeige(ordner) +
           " kopiert werden: " + grund + ".";
  }
  static void wiederherstellen() {
    // The answer has to be waiting before the restore asks. It is set within the step, after
    // pruefen has cleared the dialogs.
    NaechsteAntwortSetzen(MeldungAntwort::Ja);
    LetzteSicherungWiederherstellen();
  }

  // Runs each case from a fresh backup. With rechteWirksam, a DateirechteWirksam object exists
  // during the step.
  void pruefen(const QList<Fall>& faelle, bool rechteWirksam) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.name);
      mitSicherung();
      if (f.stoeren) f.stoeren();
      // Cleared after the fault is in place, so that only messages from the step itself are
      // examined.
      DialogeZuruecksetzen();
      {
        // The optional keeps the object's life to this block: it is gone before beheben runs, and
        // is never made when rechteWirksam is false.
        std::optional<DateirechteWirksam> rechte;
        if (rechteWirksam) rechte.emplace();
        f.schritt();
      }
      // The fault is removed before the first check, because a failed ASSERT leaves this function
      // at once and would otherwise leave the fault standing.
      if (f.beheben) f.beheben();
      ASSERT_FALSE(GezeigteMeldungen().isEmpty());
      // A step may show more than one message; the last one is taken as its outcome.
      const QString m = GezeigteMeldungen().last().text;
      EXPECT_TRUE(m.contains(f.erwartet))
          << m.toStdString() << "\nerwartet: " << f.erwartet.toStdString();
      // The word boundary after "row" keeps longer words such as "Browser" from matching. The
      // other words match anywhere, in either case.
      static const QRegularExpression englisch("unable|disk|database|fetch|row\\b",
                                               QRegularExpression::CaseInsensitiveOption);
      EXPECT_FALSE(m.contains(englisch)) << m.toStdString();
    }
  }
};

TEST_F(KopierschrittTest, VollerDatentraeger) {
  const KleinerDatentraeger platte(pfad(""), 16 * 1024);
  if (!platte.eingehaengt()) GTEST_SKIP() << "kein tmpfs einhängbar (nur als root)";
  // Both lambdas share this path by reference: filling stores the name of the filler file, and
  // emptying deletes that same file before the next case.
  QString fuellung;
  auto fuellen = [&] { fuellung = DatentraegerFuellen(pfad("")); };
  auto leeren = [&] { QFile::remove(fuellung); };
  pruefen({{"Sicherung beim Beenden", fuellen, [] { DatenbankenSichern(); }, leeren,
            kopie("Daten/Kep.VEK", "Sicherungsdateien", "der Datenträger ist voll")},
           {"Wiederherstellung", fuellen, wiederherstellen, leeren,
            kopie("Daten/Kep.VEK", "Daten", "der Datenträger ist voll")}},
          false);
}

// Another program holds the database locked while the backup and the restore copy it.
TEST_F(KopierschrittTest, GesperrteDatenbank) {
  // With no waiting time a locked database fails at once instead of holding up the test. The usual
  // value is put back at the end for the tests that follow.
  SperrWartezeitSetzen(0);
  // Declared outside the lambdas so that the lock outlives the one that takes it and lasts through
  // the step until freigeben drops it.
  std::unique_ptr<GesperrteVerbindung> sperre;
  auto sperren = [&] {
    sperre = std::make_unique<GesperrteVerbindung>("cnKep");
    ASSERT_TRUE(sperre->haelt());
  };
  auto freigeben = [&] { sperre.reset(); };
  const QString grund = "die Datei wird von einem anderen Programm verwendet";
  // kopie wants a plain char pointer; the temporary byte array behind it lives until this whole
  // call ends, long enough for the text to be built.
  pruefen({{"Sicherung beim Beenden", sperren, [] { DatenbankenSichern(); }, freigeben,
            kopie("Daten/Kep.VEK", "Sicherungsdateien", grund.toUtf8().constData())},
           {"Wiederherstellung", sperren, wiederherstellen, freigeben,
            kopie("Daten/Kep.VEK", "Daten", grund.toUtf8().constData())}},
          false);
  SperrWartezeitSetzen(kSperrWartezeitMs);
}

// SQLite's findings about a damaged backup are no reason a gardener can act on.
TEST_F(KopierschrittTest, BeschaedigteSicherung) {
  // The expected text ends with the line break, so nothing can follow "beschädigt." on that line.
  // No repair is needed, since each case makes its backup anew.
  pruefen({{"Wiederherstellung",
            [this] {
              ASSERT_TRUE(SeiteBeschaedigen(pfad("Sicherungsdateien/Daten.IGB"), "FlaechenID"));
            },
            wiederherstellen,
            {},
            "Die Sicherungsdatei \"Daten.IGB\" kann nicht verwendet werden: Die Datei ist "
            "beschädigt.\n"}},
          false);
}

TEST_F(KopierschrittTest, KeineBerechtigungOderVerbauteDatei) {
  // Without the write right no entry in the folder can be created, renamed or deleted, while its
  // files can still be opened. The call only builds the function; a second pair of brackets runs
  // it.
  auto schuetzen = [this](const char* ordner) {
    return
        [this, ordner] { QFile::setPermissions(pfad(ordner), QFile::ReadOwner | QFile::ExeOwner); };
  };
  // The right must come back before the next case, which deletes and rebuilds these folders.
  auto freigeben = [this](const char* ordner) {
    return [this, ordner] {
      QFile::setPermissions(pfad(ordner), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
  };
  pruefen({{"Sicherung beim Beenden", schuetzen("Sicherungsdateien"), [] { DatenbankenSichern(); },
            freigeben("Sicherungsdateien"),
            kopie("Daten/Kep.VEK", "Sicherungsdateien", "der Ordner ist schreibgeschützt")},
           {"Wiederherstellung", schuetzen("Daten"), wiederherstellen, freigeben("Daten"),
            kopie("Daten/Kep.VEK", "Daten", "der Ordner ist schreibgeschützt")},
           // the start puts the backup in place of a missing file
           {"Sicherung beim Start",
            [&] {
              DatenbankenSchliessen();
              // Deleting comes before protecting, because a write-protected folder would not let
              // the file go.
              QFile::remove(pfad("Daten/Daten.VEK"));
              schuetzen("Daten")();
            },
            [] { DatenDBOeffnen(); }, freigeben("Daten"),
            "Die Sicherungsdatei " + anzeige("Sicherungsdateien/Daten.IGB") + " kann nicht nach " +
                anzeige("Daten/Daten.VEK") + " kopiert werden: keine Berechtigung."},
           // a damaged file must go aside before its backup can take its place
           {"Beschädigte Datei beim Start",
            [&] {
              DatenbankenSchliessen();
              QFile f(pfad("Daten/Daten.VEK"));
              ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
              // A file of nothing but "x" lacks the SQLite header, so it cannot be opened as a
              // database.
              f.write(QByteArray(4096, 'x'));
              f.close();
              schuetzen("Daten")();
            },
            [] { DatenDBOeffnen(); }, freigeben("Daten"),
            "Die Datei " + anzeige("Daten/Daten.VEK") +
                " kann nicht beiseitegelegt werden: keine Berechtigung."},
           // without a backup the start makes the shipped reference database anew
           {"Standarddatei beim Start",
            [&] {
              DatenbankenSchliessen();
              QFile::remove(pfad("Daten/Kep.VEK"));
              // The backup has to go too, or the start would use it instead of making the file
              // anew.
              QFile::remove(pfad("Sicherungsdateien/Kep.IGB"));
              schuetzen("Daten")();
            },
            [] { ProgrammDBOeffnen(); }, freigeben("Daten"),
            "Die Datei " + anzeige("Daten/Kep.VEK") +
                " kann nicht angelegt werden: der Ordner ist schreibgeschützt."},
           {"Sicherung an der Stelle eines Ordners",
            [this] {
              QFile::remove(pfad("Sicherungsdateien/Kep.IGB"));
              // The subfolder keeps the folder from being empty, and a file cannot be renamed over
              // it.
              QDir().mkpath(pfad("Sicherungsdateien/Kep.IGB/alt"));
            },
            [] { DatenbankenSichern(); },
            {},
            "Die Sicherungsdatei " + anzeige("Sicherungsdateien/Kep.IGB") +
                " kann nicht ersetzt werden: an ihrer Stelle liegt ein Ordner."}},
          true);
}
