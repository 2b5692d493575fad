// Deleting plots, groups and analyses with their dependent rows.
#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "plots/Loeschen.h"

namespace {
// Fills the tables with plots, groups and their dependent rows, sets the answer to the next
// question in advance, calls one of the delete functions and then counts what is left. The answer
// must be set before the call, because the question is asked inside it. The result says whether
// rows were deleted, the user declined or the database refused, and GezeigteMeldungen collects the
// messages shown during a test in order.
class LoeschenTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    DatenbankenAnlegen();
  }
  // A plot with two analyses, one Nmin row and one plan of three bars.
  void FlaecheMitAllem(const QString& nr, int gruppe, const QString& an1, const QString& an2) {
    // The ids of the Nmin row, the plan and the bars are built from nr, so several plots can stand
    // side by side; the analysis keys have to be chosen distinct by the caller.
    FlaecheEinfuegen(nr, "Beet " + nr, false, gruppe);
    AnalyseEinfuegen(an1, nr, "2024-03-01");
    AnalyseEinfuegen(an2, nr, "2025-03-01");
    Ausfuehren(cnDaten(), "INSERT INTO Nmin (ID, FlaechenNr, Datum, Nmin, Einheit) VALUES (?,?,'2025-04-01',12,1)",
               {"N" + nr, nr});
    Ausfuehren(cnDaten(), "INSERT INTO MischkulturID (MKID, FlaechenNr, DatumPlanung) VALUES (?,?,'2025-01-01')",
               {"MK" + nr, nr});
    // Bars carry only the MKID of their plan and no plot key, so a deletion has to find them
    // through MischkulturID.
    for (int i = 0; i < 3; ++i)
      Ausfuehren(cnDaten(), "INSERT INTO MKEditor (ID, MKID, KulturID, Start) VALUES (?,?,'Ku1050',1)",
                 {QString("B%1%2").arg(nr).arg(i), "MK" + nr});
  }
  // One plot from FlaecheMitAllem adds ten to this sum: 1 plot, 2 analyses, 2 links, 1 Nmin row, 1
  // plan and 3 bars.
  int Zeilen() {
    return ZeilenZahl("FlaechenID") + ZeilenZahl("AnalysenID") + ZeilenZahl("ZOFlaechenAnalysen") +
           ZeilenZahl("Nmin") + ZeilenZahl("MischkulturID") + ZeilenZahl("MKEditor");
  }
};
}  // namespace

TEST_F(LoeschenTest, FlaecheMitAllenAbhaengigenZeilen) {
  FlaecheMitAllem("Fl1000", 0, "An1000", "An1001");
  FlaecheMitAllem("Fl1001", 0, "An1002", "An1003");
  const int vorher = Zeilen();
  NaechsteAntwortSetzen(MeldungAntwort::Ja);  // unanswered, the question keeps the plot
  EXPECT_EQ(FlaecheLoeschenFragen(cnDaten(), "Fl1000"), LoeschErgebnis::Geloescht);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].titel, "Flächen löschen");
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Soll die ausgewählte Fläche, sowie alle ihr zugeordneten Analysen gelöscht werden?"
            "\n\r\n\rKlicken Sie auf 'Ja' um den Löschvorgang abzuschließen.");
  EXPECT_EQ(Zeilen(), vorher - 1 - 2 - 2 - 1 - 1 - 3);
  // The total alone could hide rows taken from the wrong plot, so the second plot's analyses and
  // bars are checked by key.
  EXPECT_EQ(ZeilenZahl("AnalysenID", "AnalysenNr IN ('An1002','An1003')"), 2);
  EXPECT_EQ(ZeilenZahl("MKEditor", "MKID = 'MKFl1001'"), 3);

  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  EXPECT_EQ(FlaecheLoeschenFragen(cnDaten(), "Fl1001"), LoeschErgebnis::Abgebrochen);
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 1);
}

TEST_F(LoeschenTest, GruppeMitUnterpunktenBisZurLetztenEbene) {
  // keys out of order: the children have smaller numbers than their parents
  FlaecheEinfuegen("Fl1009", "G1", true, 0);
  // The parent is stored as the bare number of its key, so 1009 means Fl1009. The chain is Fl1009,
  // Fl1003, Fl1001, with Fl1002 directly below the top group and Fl1005 outside it.
  FlaecheEinfuegen("Fl1003", "G2", true, 1009);
  FlaecheMitAllem("Fl1001", 1003, "An1000", "An1001");
  FlaecheMitAllem("Fl1002", 1009, "An1002", "An1003");
  FlaecheMitAllem("Fl1005", 0, "An1004", "An1005");
  AnalyseEinfuegen("An1099", QString(), "2020-01-01");  // an analysis without a link row
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  EXPECT_EQ(GruppeLoeschenFragen(cnDaten(), "Fl1009", "Flaeche"), LoeschErgebnis::Geloescht);
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 1);
  // Seven analyses went in and two remain, as many as there are links left. The unlinked An1099 is
  // therefore removed along with the four of the deleted plots.
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 2);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen"), 2);
  EXPECT_EQ(ZeilenZahl("Nmin"), 1);
  EXPECT_EQ(ZeilenZahl("MischkulturID"), 1);
  EXPECT_EQ(ZeilenZahl("MKEditor"), 3);
}

TEST_F(LoeschenTest, GruppeAufloesenUndAbbrechen) {
  FlaecheEinfuegen("Fl1000", "G1", true, 0);
  FlaecheEinfuegen("Fl1001", "G2", true, 1000);
  FlaecheEinfuegen("Fl1002", "p1", false, 1000);
  FlaecheEinfuegen("Fl1003", "p2", false, 1001);

  // The group question has three answers: Ja deletes the group with its contents, Nein removes
  // just the group and keeps its members, Abbrechen changes nothing.
  NaechsteAntwortSetzen(MeldungAntwort::Abbrechen);
  EXPECT_EQ(GruppeLoeschenFragen(cnDaten(), "Fl1000", "Flaeche"), LoeschErgebnis::Abgebrochen);
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 4);

  // a level-2 group: its plots move into the level-1 group
  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  EXPECT_EQ(GruppeLoeschenFragen(cnDaten(), "Fl1001", "Flaeche"), LoeschErgebnis::Geloescht);
  // Fl1003 moves from 1001 to 1000 and joins Fl1002, which was already there.
  EXPECT_EQ(ZeilenZahl("FlaechenID", "GruppierungNr = 1000"), 2);

  // a level-1 group: its members move to the top
  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  EXPECT_EQ(GruppeLoeschenFragen(cnDaten(), "Fl1000", "Flaeche"), LoeschErgebnis::Geloescht);
  EXPECT_EQ(ZeilenZahl("FlaechenID"), 2);
  EXPECT_EQ(ZeilenZahl("FlaechenID", "GruppierungNr = 0"), 2);
}

TEST_F(LoeschenTest, AnalyseFragtUndLoeschtMitVerknuepfung) {
  FlaecheMitAllem("Fl1000", 0, "An1000", "An1001");
  // Here Nein cancels, unlike in the group question, where it still removes the group.
  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  EXPECT_EQ(AnalyseLoeschenFragen(cnDaten(), "An1000"), LoeschErgebnis::Abgebrochen);
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 2);
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  EXPECT_EQ(AnalyseLoeschenFragen(cnDaten(), "An1000"), LoeschErgebnis::Geloescht);
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 1);
  EXPECT_EQ(ZeilenZahl("ZOFlaechenAnalysen"), 1);
  EXPECT_EQ(GezeigteMeldungen().last().titel, "Analyse löschen");
}

TEST_F(LoeschenTest, FehlschlagLaesstAlleZeilenStehenUndMeldetIhn) {
  FlaecheMitAllem("Fl1000", 0, "An1000", "An1001");
  const int vorher = Zeilen();
  // a failing bar deletion after the plot row is already gone
  Ausfuehren(cnDaten(), "CREATE TRIGGER sperre BEFORE DELETE ON MKEditor BEGIN "
                        "SELECT RAISE(ABORT, 'gesperrt'); END");
  // The trigger aborts the bar deletion, so the rows deleted before it have to come back too. The
  // unchanged total shows that the deletion takes effect as a whole or not at all.
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  EXPECT_EQ(FlaecheLoeschenFragen(cnDaten(), "Fl1000"), LoeschErgebnis::Fehlgeschlagen);
  EXPECT_EQ(Zeilen(), vorher);
  // The question comes first, the error message second.
  ASSERT_EQ(GezeigteMeldungen().size(), 2);
  EXPECT_TRUE(GezeigteMeldungen()[1].text.startsWith("Die Daten konnten nicht gelöscht werden."));

  // The first trigger has to go before its name can be used again. The second one blocks the link
  // table, to show that an analysis also stays when its link cannot be deleted.
  Ausfuehren(cnDaten(), "DROP TRIGGER sperre");
  Ausfuehren(cnDaten(), "CREATE TRIGGER sperre BEFORE DELETE ON ZOFlaechenAnalysen BEGIN "
                        "SELECT RAISE(ABORT, 'gesperrt'); END");
  NaechsteAntwortSetzen(MeldungAntwort::Ja);
  EXPECT_EQ(AnalyseLoeschenFragen(cnDaten(), "An1000"), LoeschErgebnis::Fehlgeschlagen);
  EXPECT_EQ(ZeilenZahl("AnalysenID"), 2);
}

// Enter never deletes: each question names the answer that deletes nothing as its default.
TEST_F(LoeschenTest, FragenStehenAufDerHarmlosenAntwort) {
  FlaecheEinfuegen("Fl1000", "Gruppe", true, 0);
  FlaecheMitAllem("Fl1001", 1000, "An1000", "An1001");
  // Declining each question keeps the rows for the next one. The order of the calls fixes the
  // indexes checked below.
  NaechsteAntwortSetzen(MeldungAntwort::Abbrechen);
  GruppeLoeschenFragen(cnDaten(), "Fl1000", "Flaeche");
  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  FlaecheLoeschenFragen(cnDaten(), "Fl1001");
  NaechsteAntwortSetzen(MeldungAntwort::Nein);
  AnalyseLoeschenFragen(cnDaten(), "An1000");
  ASSERT_EQ(GezeigteMeldungen().size(), 3);
  // Nein would still remove the group row, so for groups the harmless default is Abbrechen.
  EXPECT_EQ(GezeigteMeldungen()[0].vorgabe, MeldungAntwort::Abbrechen);
  EXPECT_EQ(GezeigteMeldungen()[1].vorgabe, MeldungAntwort::Nein);
  EXPECT_EQ(GezeigteMeldungen()[2].vorgabe, MeldungAntwort::Nein);
}
