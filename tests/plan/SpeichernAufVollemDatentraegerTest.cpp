// Every store function of plots, analyses, Nmin values, plans, fertilisers and lime on a
// real full disk (a small tmpfs filled to the last byte; only root may mount it) and on a
// closed connection: each one fails, says so in German naming the file, never with the
// rollback's complaint or no reason at all, and leaves every row as it was. Here because
// this program links all of them.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <functional>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "calc/Berechnungszustand.h"
#include "calc/DuengerDatensatz.h"
#include "calc/DuengerZufuhr.h"
#include "calc/Nmin.h"
#include "data/Datenbank.h"
#include "plan/Duengeplan.h"
#include "plan/MischkulturSpeicher.h"
#include "platform/Uhr.h"
#include "plots/Analysen.h"
#include "plots/Flaechen.h"
#include "plots/Loeschen.h"

namespace {
QMap<QString, int> zeilen() {
  QMap<QString, int> z;
  const std::pair<QSqlDatabase, QStringList> dbs[] = {
      {cnDaten(),
       {"FlaechenID", "AnalysenID", "ZOFlaechenAnalysen", "Nmin", "MischkulturID", "MKEditor"}},
      {cnKep(), {"DuengerID", "KalkID"}}};
  for (const auto& [db, tabellen] : dbs) {
    for (const QString& t : tabellen) {
      QSqlQuery q(db);
      z[t] = q.exec("SELECT COUNT(*) FROM " + t) && q.next() ? q.value(0).toInt() : -1;
    }
  }
  return z;
}

AnalysenWerte analyse(double p2o5 = 20) {
  AnalysenWerte w;
  w.Datum = QDate(2026, 4, 24);
  w.Bodenart = 1;
  w.Humus = 2;
  w.P2O5 = p2o5;
  w.K2O = 21;
  w.Mg = 12;
  w.pH = 6.1;
  return w;
}
}  // namespace

// A plot with an analysis and a plan, and every store path on them: each gives back its
// error text (empty when it saved).
class SpeichernAufVollemDatentraegerTest : public TestUmgebung {
 protected:
  struct Fall {
    const char* name;
    const char* datei;
    std::function<QString()> speichern;
  };

  void bestandAnlegen() {
    DatenbankenAnlegen();
    beet_.Bezeichnung = "Beet";
    beet_.Laenge = 2;
    beet_.Breite = 3;
    beet_.Flaeche = 6;
    ASSERT_EQ(FlaecheNeuSpeichern(cnDaten(), 0, beet_), "Fl1000");
    groesser_ = beet_;
    groesser_.Laenge = 4;
    groesser_.Flaeche = 12;
    analyse1_ = AnalyseSpeichern(cnDaten(), "x", "Fl1000", analyse());
    ASSERT_FALSE(analyse1_.isEmpty());
    plan_ = MischkulturZeilenSpeichern(cnDaten(), QString(), "Fl1000", balken_, Jetzt());
    ASSERT_FALSE(plan_.isEmpty());
  }

  QList<Fall> faelle() {
    // the error text of a store function that gives it back through its last argument
    auto ueber = [](std::function<void(QString*)> speichern) {
      return [speichern] {
        QString f;
        speichern(&f);
        return f;
      };
    };
    return {
        {"neue Fläche", "Daten.VEK",
         ueber([this](QString* f) { FlaecheNeuSpeichern(cnDaten(), 0, beet_, f); })},
        {"Fläche ändern", "Daten.VEK",
         ueber([this](QString* f) { FlaecheAendernSpeichern(cnDaten(), "Fl1000", groesser_, f); })},
        {"neue Analyse", "Daten.VEK",
         ueber([](QString* f) { AnalyseSpeichern(cnDaten(), "x", "Fl1000", analyse(), f); })},
        {"Analyse ändern", "Daten.VEK", ueber([this](QString* f) {
           AnalyseSpeichern(cnDaten(), analyse1_, "Fl1000", analyse(25), f);
         })},
        {"Nmin-Wert", "Daten.VEK",
         [] { return NminSpeichern(cnDaten(), "Fl1000", QDate(2026, 5, 4), "12", 0).fehler; }},
        {"Planung", "Daten.VEK", ueber([this](QString* f) {
           MischkulturZeilenSpeichern(cnDaten(), plan_, "Fl1000", balken_, Jetzt(), f);
         })},
        {"Planung löschen", "Daten.VEK",
         ueber([this](QString* f) { MischkulturZeilenLoeschen(cnDaten(), plan_, f); })},
        {"Analyse löschen", "Daten.VEK",
         ueber([this](QString* f) { AnalyseMitVerknuepfungLoeschen(cnDaten(), analyse1_, f); })},
        {"Fläche löschen", "Daten.VEK",
         ueber([](QString* f) { FlaecheMitAbhaengigenLoeschen(cnDaten(), "Fl1000", f); })},
        {"Dünger", "Kep.VEK",
         [] {
           return DuengerSpeichern(cnKep(), "x", {"Eigener Dünger", 5, 3, 8, 1, 0}).fehler;
         }},
        {"Kalk", "Kep.VEK",
         [] { return KalkSpeichern(cnKep(), "x", "Eigener Kalk", 80, 5).fehler; }},
        {"Dünger löschen", "Kep.VEK",
         ueber([](QString* f) { DuengerLoeschen(cnKep(), "Du1001", f); })},
    };
  }

  FlaechenEingabe beet_, groesser_;
  QString analyse1_, plan_;
  const QVector<BalkenSatz> balken_{{"Ku1021", "Möhre", 0.25f, 0.1f, 73, 14, 0x8C2380}};
};

TEST_F(SpeichernAufVollemDatentraegerTest, JederSpeicherwegNenntDenVollenDatentraeger) {
  const KleinerDatentraeger platte(pfad(""), 16 * 1024);
  if (!platte.eingehaengt()) GTEST_SKIP() << "kein tmpfs einhängbar (nur als root)";
  bestandAnlegen();
  // as after a start: the write-ahead logs begin empty, then the disk runs full
  DatenbankenSchliessen();
  ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
  const auto vorher = zeilen();
  const QString fuellung = DatentraegerFuellen(pfad(""));
  for (const Fall& f : faelle()) {
    SCOPED_TRACE(f.name);
    const QString fehler = f.speichern();
    EXPECT_EQ(fehler.toStdString(),
              ("Die Datenbank \"" + QDir::toNativeSeparators(pfad(QString("Daten/") + f.datei)) +
               "\" kann nicht geschrieben werden: der Datenträger ist voll.\n\nBitte "
               "schaffen Sie Platz auf dem Datenträger und versuchen Sie es danach erneut.")
                  .toStdString());
  }
  QFile::remove(fuellung);
  EXPECT_EQ(zeilen(), vorher);
  DatenbankenSchliessen();
  for (const char* datei : {"Daten/Daten.VEK", "Daten/Kep.VEK"})
    EXPECT_EQ(Integritaet(pfad(datei)), "ok") << datei;
}

// A restore that failed leaves the connections closed, or takes them away: every store path
// says so in German instead of an empty or English reason, and writes nothing.
TEST_F(SpeichernAufVollemDatentraegerTest, JederSpeicherwegNenntDieGeschlosseneDatenbank) {
  bestandAnlegen();
  const auto vorher = zeilen();
  const QString neuStarten = "\n\nBitte beenden Sie das Programm und starten Sie es erneut.";
  for (bool entfernt : {false, true}) {
    SCOPED_TRACE(entfernt ? "Verbindungen entfernt" : "Verbindungen geschlossen");
    if (entfernt) {
      DatenbankenSchliessen();
    } else {
      cnDaten().close();
      cnKep().close();
    }
    for (const Fall& f : faelle()) {
      SCOPED_TRACE(f.name);
      EXPECT_EQ(f.speichern().toStdString(),
                (entfernt ? "Die Datenbank ist nicht geöffnet." + neuStarten
                          : "Die Datenbank \"" +
                                QDir::toNativeSeparators(pfad(QString("Daten/") + f.datei)) +
                                "\" ist nicht geöffnet." + neuStarten)
                    .toStdString());
    }
    DatenbankenSchliessen();
    ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
    EXPECT_EQ(zeilen(), vorher);
  }
}

// A table gone from the file (a file from elsewhere, a damaged schema): the store paths that
// first look something up say what the database said, never nothing.
TEST_F(SpeichernAufVollemDatentraegerTest, FehlendeTabelleWirdGenannt) {
  bestandAnlegen();
  const struct {
    const char* tabelle;
    std::function<QString()> speichern;
  } faelle[] = {
      {"Nmin",
       [] { return NminSpeichern(cnDaten(), "Fl1000", QDate(2026, 5, 4), "12", 0).fehler; }},
      {"AnalysenID",
       [] {
         QString f;
         AnalyseSpeichern(cnDaten(), "x", "Fl1000", analyse(), &f);
         return f;
       }},
      {"FlaechenID",
       [this] {
         QString f;
         FlaecheNeuSpeichern(cnDaten(), 0, beet_, &f);
         return f;
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.tabelle);
    ASSERT_TRUE(QSqlQuery(cnDaten()).exec(QString("DROP TABLE ") + f.tabelle));
    EXPECT_EQ(f.speichern().toStdString(),
              ("Die Datenbank \"" + QDir::toNativeSeparators(pfad("Daten/Daten.VEK")) +
               "\" kann nicht geschrieben werden (Meldung der Datenbank: no such table: " +
               f.tabelle + ").")
                  .toStdString());
  }
}

// The plan reads its crop and its chosen products: on a closed reference database it says so
// in German, not in the driver's words.
TEST_F(SpeichernAufVollemDatentraegerTest, PlanLesenNenntDieGeschlosseneDatenbank) {
  bestandAnlegen();
  const QString erwartet = "Die Datenbank \"" + QDir::toNativeSeparators(pfad("Daten/Kep.VEK")) +
                           "\" ist nicht geöffnet.\n\nBitte beenden Sie das Programm und starten "
                           "Sie es erneut.";
  BerechnungszustandLoeschen();
  Ber().strKulturNr = "Ku1021";
  Ber().strFlaechenNr = "Fl1000";
  cnKep().close();
  EXPECT_EQ(DuengeplanErstellen(Ber(), cnKep(), cnDaten(), QDate(2026, 5, 4)).Fehler.toStdString(),
            erwartet.toStdString());
  const DuengerStand d = DuengerStandLesen(cnKep(), "Du1001");
  EXPECT_EQ(d.art, DuengerStand::Art::Unlesbar);
  EXPECT_EQ(d.fehler.toStdString(), erwartet.toStdString());
  BerechnungszustandLoeschen();
}
