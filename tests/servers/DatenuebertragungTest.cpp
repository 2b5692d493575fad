// The uploads of analyses and Nmin values and the catalogue upload, against the real server.
#include <QSqlQuery>

#include "ServerTestUmgebung.h"
#include "data/Datenbank.h"
#include "data/Datenuebertragung.h"
#include "data/ServerZugang.h"
#include "data/StammdatenHochladen.h"
#include "platform/Dialoge.h"
#include "platform/Gebietsschema.h"

namespace {
// Programmid of the uploading installation in these tests. Rows are seeded under kAndere as well,
// so that a delete or replace which forgets to filter by Programmid shows up as a lost or changed
// row.
const QString kId = "040520261030001234";
const QString kAndere = "010120250000009999";
const QString kOhneInternet = "Um die Daten zu übertragen, benötigen Sie eine aktive Internetverbindung";

// Flattens each row into one string joined with "|", so that whole tables compare in one
// expectation. NULL is spelled out to keep it apart from an empty text. A QDateTime is printed as
// ISO without milliseconds, so a fraction of a second can't be checked through this helper.
QStringList texte(const QList<QVariantList>& zeilen) {
  QStringList l;
  for (const auto& z : zeilen) {
    QStringList t;
    for (const auto& v : z)
      t << (v.isNull() ? "NULL"
                       : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                                                             : v.toString());
    l << t.join("|");
  }
  return l;
}
}  // namespace

TEST(Uebertragungswerte, AnalysenZahlen) {
  GebietsschemaSetzen(QLocale(QLocale::German, QLocale::Germany));
  // Comma and point both count as the decimal sign, and surrounding blanks are ignored. Text that
  // is no number, the empty text included, gives nullopt and not 0, so a missing value can't pass
  // for a measured zero.
  const struct {
    const char* text;
    std::optional<double> wert;
  } faelle[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" 7 ", 7.0}, {"", std::nullopt},
                {"nicht bestimmt", std::nullopt}, {"abc", std::nullopt}};
  for (const auto& f : faelle) EXPECT_EQ(AnalysenZahlLesen(QString::fromUtf8(f.text)), f.wert) << f.text;
}

// Halves go to the even neighbour: 12,5 becomes 12 and 13,5 becomes 14, while 12,51 lies past the
// half and becomes 13. 32767 is the largest qint16; 32768 gives nullopt and does not wrap round to
// a negative number.
TEST(Uebertragungswerte, NminGanzzahlGerade) {
  GebietsschemaSetzen(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    const char* text;
    std::optional<qint16> wert;
  } faelle[] = {{"12,5", 12}, {"13,5", 14}, {"12,51", 13}, {"0", 0}, {"-3", -3}, {"32767", 32767},
                {"32768", std::nullopt}, {"40000", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}};
  for (const auto& f : faelle) EXPECT_EQ(NminWertLesen(f.text), f.wert) << f.text;
}

TEST(Uebertragungswerte, GeaenderterNminWertWirdNochmalsGesendet) {
  NminSendestand stand;
  NminWerte w{kId, "Fl1000", "12", 0, QDate(2026, 5, 4), 1, 0};
  EXPECT_TRUE(stand.NochZuSenden(w));
  stand.Merken(w);
  EXPECT_FALSE(stand.NochZuSenden(w));
  // Each copy differs from the remembered record in exactly one field. A comparison that left out
  // the text, the unit or the date would treat that copy as already sent and fail here.
  auto text = w;
  text.strNmin = "15";
  auto einheit = w;
  einheit.intEinheit = 2;
  auto tag = w;
  tag.datDatum = QDate(2026, 5, 5);
  for (const auto& anders : {text, einheit, tag}) EXPECT_TRUE(stand.NochZuSenden(anders));
}

class UebertragungTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one has to look for
    // it before it goes on to the databases.
    if (IsSkipped()) return;
    DatenbankenAnlegen();
  }

  // Only the phosphate text varies between calls. "nicht bestimmt" gives a nullopt for magnesium,
  // which the server row shows as -1.
  static AnalyseWerte Analyse(const QString& p2o5) {
    return AnalyseWerte{kId, "Fl1000", "An1000", 4, AnalysenZahlLesen(p2o5), AnalysenZahlLesen("20"),
                        AnalysenZahlLesen("nicht bestimmt"), AnalysenZahlLesen("6,8"), QDate(2026, 4, 20),
                        2, 1, {}};
  }
  // Unit 1, use 2 and compost 1 are fixed; the text and the day vary, because the day decides
  // whether an upload replaces a row or adds one.
  static NminWerte Nmin(const QString& text, const QDate& tag) {
    return NminWerte{kId, "Fl1000", text, 1, tag, 2, 1};
  }
};

TEST_F(UebertragungTest, DieselbeAnalyseZweimalGibtEineZeileMitZahlen) {
  // Same area and analysis number as the upload but a foreign Programmid: this row must keep its
  // 99 through both uploads.
  Entfernt(kDBDatenerfassung, "INSERT INTO analysen (Programmid, FlaechenID, AnalysenID, Phosphat) "
                              "VALUES (?, 'Fl1000', 'An1000', 99)", {kAndere});
  EXPECT_EQ(AnalyseHochladen(Analyse("12,5")), UploadErgebnis::Gesendet);
  EXPECT_EQ(AnalyseHochladen(Analyse("13,5")), UploadErgebnis::Gesendet);
  // The second upload replaced the first, so 13.5 stands and 12.5 is gone. The foreign row sorts
  // first because its Programmid begins with 01.
  EXPECT_EQ(texte(EntferntZeilen(kDBDatenerfassung,
                                 "SELECT Programmid, FlaechenID, AnalysenID, Stickstoff, Phosphat, Kalium, "
                                 "Magnesium, ph, Datum, Nutzung, Bodenart, LetzteAenderung FROM analysen "
                                 "ORDER BY Programmid")),
            QStringList({kAndere + "|Fl1000|An1000|NULL|99|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
                         kId + "|Fl1000|An1000|4|13.5|20|-1|6.8|2026-04-20|2|1|2026-05-04T10:30:00"}));
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

TEST_F(UebertragungTest, NminGleicherTagErsetztNeuerTagKommtHinzu) {
  // The three uploads cover rounding, replacement and addition: 12,5 is stored as 12, 13,5 on the
  // same day overwrites it with 14, and 7 on 11 May becomes a second row.
  EXPECT_EQ(NminHochladen(Nmin("12,5", QDate(2026, 5, 4))), UploadErgebnis::Gesendet);
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT Nmin FROM nmin").toInt(), 12);
  EXPECT_EQ(NminHochladen(Nmin("13,5", QDate(2026, 5, 4))), UploadErgebnis::Gesendet);
  EXPECT_EQ(NminHochladen(Nmin("7", QDate(2026, 5, 11))), UploadErgebnis::Gesendet);
  // LetzteAenderung is a plain date in nmin, whereas analysen keeps the time too. It is
  // independent of the sample date: the row for 11 May also carries 4 May.
  EXPECT_EQ(texte(EntferntZeilen(kDBDatenerfassung, "SELECT Programmid, FlaechenID, Nmin, Datum, Einheit, "
                                                    "Nutzung, kompost, LetzteAenderung FROM nmin ORDER BY Datum")),
            QStringList({kId + "|Fl1000|14|2026-05-04|1|2|1|2026-05-04", kId + "|Fl1000|7|2026-05-11|1|2|1|2026-05-04"}));

  // An empty box and an unreadable one give different results, but neither writes. 12 May is a day
  // without a row, so a wrongly stored value would raise the count to 3.
  EXPECT_EQ(NminHochladen(Nmin("", QDate(2026, 5, 12))), UploadErgebnis::Leer);
  EXPECT_EQ(NminHochladen(Nmin("viel", QDate(2026, 5, 12))), UploadErgebnis::Ungueltig);
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT COUNT(*) FROM nmin").toInt(), 2);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

TEST_F(UebertragungTest, VollerUploadErsetztDieZeilenDerFlaeche) {
  // The local Nmin and analysis rows hold neither use nor compost; the upload takes them from the
  // area. Fl1000 therefore sends use 2 and compost 1, and the analysis of Fl1001 gets use 3.
  Lokal(cnDaten(), "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
                   "kompost, Nutzung) VALUES ('1', 'Fl1000', 0, 0, 'Beet', 1, 2), "
                   "('2', 'Fl1001', 0, 0, 'Rasen', 0, 3)");
  Lokal(cnDaten(), "INSERT INTO Nmin VALUES ('n1', 'Fl1000', '2026-03-01', 12.5, 0), "
                   "('n2', 'Fl1000', '2026-04-01', 20, 1), ('n3', 'Fl1000', '2026-05-01', 7.5, 2)");
  // The two analyses differ where conversion matters: An1000 has no magnesium and must arrive with
  // -1, and the change times come once with a "T" and once with a blank and a fraction. Both forms
  // must be readable.
  Lokal(cnDaten(), "INSERT INTO AnalysenID VALUES ('An1000', '2026-02-10', 1, 3, 3, 12.5, 18, NULL, 6.4, "
                   "'2026-02-10T09:00:00', 'a1'), ('An1001', '2026-02-11', 2, 0, 5, 30, 25, 8, 7.1, "
                   "'2026-02-11 10:00:00.123', 'a2')");
  Lokal(cnDaten(), "INSERT INTO ZOFlaechenAnalysen VALUES ('Fl1000', 'An1000', '2026-02-10', 1, 'z1'), "
                   "('Fl1001', 'An1001', '2026-02-11', 1, 'z2')");
  // Values 101 to 105 on five days in January 2025. No local row shares these days, so replacing
  // by day would leave them behind; they vanish only if the upload clears the whole area first.
  for (int i = 1; i <= 5; ++i)
    Entfernt(kDBDatenerfassung, "INSERT INTO nmin (Programmid, FlaechenID, Nmin, Datum) VALUES (?, 'Fl1000', ?, ?)",
             {kId, 100 + i, QDate(2025, 1, i)});
  // Fl1002 has no Nmin rows locally, so its server row has to stay: clearing is limited to the
  // areas being sent.
  Entfernt(kDBDatenerfassung, "INSERT INTO nmin (Programmid, FlaechenID, Nmin, Datum) VALUES (?, 'Fl1002', 55, '2025-06-01')", {kId});
  Entfernt(kDBDatenerfassung, "INSERT INTO nmin (Programmid, FlaechenID, Nmin, Datum) VALUES (?, 'Fl1000', 66, '2025-06-01')", {kAndere});
  // An1000 is linked locally and gets replaced. An1005 belongs to the same area but is unknown
  // locally and must survive, so analyses are replaced one by one and not by area as the Nmin rows
  // are.
  Entfernt(kDBDatenerfassung, "INSERT INTO analysen (Programmid, FlaechenID, AnalysenID, Phosphat) VALUES "
                              "(?, 'Fl1000', 'An1000', 1), (?, 'Fl1000', 'An1005', 2)", {kId, kId});

  EXPECT_EQ(DatenSenden(kId), UploadErgebnis::Gesendet);
  // 12.5 arrives as 12 and 7.5 as 8, the same rounding to even as in the single upload.
  EXPECT_EQ(texte(EntferntZeilen(kDBDatenerfassung, "SELECT Programmid, FlaechenID, Nmin, Datum, Einheit, Nutzung, "
                                                    "kompost, LetzteAenderung FROM nmin ORDER BY Programmid, FlaechenID, Datum")),
            QStringList({kAndere + "|Fl1000|66|2025-06-01|NULL|NULL|NULL|NULL",
                         kId + "|Fl1000|12|2026-03-01|0|2|1|2026-05-04", kId + "|Fl1000|20|2026-04-01|1|2|1|2026-05-04",
                         kId + "|Fl1000|8|2026-05-01|2|2|1|2026-05-04", kId + "|Fl1002|55|2025-06-01|NULL|NULL|NULL|NULL"}));
  EXPECT_EQ(texte(EntferntZeilen(kDBDatenerfassung, "SELECT AnalysenID, FlaechenID, Stickstoff, Phosphat, Kalium, Magnesium, "
                                                    "ph, Datum, Nutzung, Bodenart, LetzteAenderung FROM analysen ORDER BY AnalysenID")),
            QStringList({"An1000|Fl1000|3|12.5|18|-1|6.4|2026-02-10|2|1|2026-02-10T09:00:00",
                         "An1001|Fl1001|5|30|25|8|7.1|2026-02-11|3|2|2026-02-11T10:00:00",
                         "An1005|Fl1000|NULL|2|NULL|NULL|NULL|NULL|NULL|NULL|NULL"}));
  // ASSERT and not EXPECT: it leaves the test before first() is called on an empty list.
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen().first().text, "Die Daten wurden erfolgreich übertragen.");
  EXPECT_EQ(GezeigteMeldungen().first().titel, kProgrammTitel);
}

TEST_F(UebertragungTest, VollerUploadMeldetEineGescheiterteStufe) {
  // Goes ahead of the ALTER TABLE in each test here that changes a server table; keep that order
  // in new ones.
  SchemaVeraendert();
  // Without ph the analyses can't be written, while the Nmin stage finds its table intact. That
  // separates the outcome of the two stages.
  Entfernt(kDBDatenerfassung, "ALTER TABLE analysen DROP COLUMN ph");
  Lokal(cnDaten(), "INSERT INTO Nmin VALUES ('n1', 'Fl1000', '2026-03-01', 12.5, 0)");
  Lokal(cnDaten(), "INSERT INTO AnalysenID (AnalysenNr, Datum, Humus, pH, ID) VALUES ('An1000', '2026-02-10', 3, 6.4, 'a1')");
  Lokal(cnDaten(), "INSERT INTO ZOFlaechenAnalysen VALUES ('Fl1000', 'An1000', '2026-02-10', 1, 'z1')");
  Entfernt(kDBDatenerfassung, "INSERT INTO analysen (Programmid, FlaechenID, AnalysenID, Phosphat) VALUES (?, 'Fl1000', 'An1000', 1)", {kId});

  EXPECT_EQ(DatenSenden(kId), UploadErgebnis::Fehlgeschlagen);
  // The Nmin row stays although the later stage failed: the stages are not undone together.
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT COUNT(*) FROM nmin").toInt(), 1);
  // the analyses phase ran in one transaction: its deletion was taken back
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT Phosphat FROM analysen WHERE AnalysenID = 'An1000'").toInt(), 1);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.startsWith("Die Daten wurden nicht vollständig übertragen (Analysenwerte)"));
}

TEST_F(UebertragungTest, OhneServerMeldungUndLokaleDatenBleiben) {
  Lokal(cnDaten(), "INSERT INTO Nmin VALUES ('n1', 'Fl1000', '2026-03-01', 12.5, 0)");
  // From here on the server address points to a port where no server answers; the local row was
  // stored before and must outlast the failed sends.
  Server().intDBPort = FreierPort();
  EXPECT_EQ(DatenSenden(kId), UploadErgebnis::NichtErreichbar);
  EXPECT_EQ(AnalyseHochladen(Analyse("12")), UploadErgebnis::NichtErreichbar);
  // the Nmin upload goes on to the connection, which fails: the page stores locally
  EXPECT_EQ(NminHochladen(Nmin("12", QDate(2026, 5, 4))), UploadErgebnis::KeineVerbindung);
  ASSERT_EQ(GezeigteMeldungen().size(), 3);
  for (const auto& m : GezeigteMeldungen()) {
    EXPECT_EQ(m.text, kOhneInternet);
    EXPECT_EQ(m.titel, "Beetrat - Daten aktualisieren");
  }
  EXPECT_EQ(LokalWert(cnDaten(), "SELECT COUNT(*) FROM Nmin").toInt(), 1);
}

TEST_F(UebertragungTest, FalschesKennwortOhneKennwortInDerMeldung) {
  // The server can be reached but refuses the login, hence KeineVerbindung and not
  // NichtErreichbar.
  Server().strDBPasswort = "falschesKennwort";
  EXPECT_EQ(AnalyseHochladen(Analyse("12")), UploadErgebnis::KeineVerbindung);
  EXPECT_EQ(NminHochladen(Nmin("12", QDate(2026, 5, 4))), UploadErgebnis::KeineVerbindung);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);  // the Nmin upload stores locally without a word
  EXPECT_TRUE(GezeigteMeldungen().first().text.startsWith("Fehler Nr. 1002:"));
  // The error text is shown to the user, so the password used for the login must not appear in it.
  EXPECT_FALSE(GezeigteMeldungen().first().text.contains("falschesKennwort"));
}

TEST_F(UebertragungTest, StammdatenErsetzenStattAnhaengen) {
  const int duenger = LokalWert(cnKep(), "SELECT COUNT(*) FROM DuengerID").toInt();
  const int kalk = LokalWert(cnKep(), "SELECT COUNT(*) FROM KalkID").toInt();
  const int maerkte = LokalWert(cnKep(), "SELECT COUNT(*) FROM Maerkte").toInt();
  // With an empty local table the count comparison below would hold as 0 = 0 and prove nothing.
  ASSERT_GT(duenger, 0);
  // Two runs in a row: if the upload appended, the server would hold twice the local counts.
  EXPECT_EQ(StammdatenHochladen(), UploadErgebnis::Gesendet);
  EXPECT_EQ(StammdatenHochladen(), UploadErgebnis::Gesendet);
  EXPECT_EQ(EntferntWert(kDBUpdate, "SELECT COUNT(*) FROM korlamduengerid").toInt(), duenger);
  EXPECT_EQ(EntferntWert(kDBUpdate, "SELECT COUNT(*) FROM korlamkalkid").toInt(), kalk);
  EXPECT_EQ(EntferntWert(kDBUpdate, "SELECT COUNT(*) FROM maerkte").toInt(), maerkte);
  // Counts alone would miss values written into the wrong columns, so one row is compared field by
  // field. Its three fields are joined with "|" on both sides, and section() cuts out the
  // DuengerNr to find the same row on the server.
  const QString erster = LokalWert(cnKep(), "SELECT DuengerNr || '|' || Bezeichnung || '|' || Eingabe FROM DuengerID "
                                            "ORDER BY rowid LIMIT 1").toString();
  EXPECT_EQ(EntferntWert(kDBUpdate, "SELECT CONCAT(DuengerNr, '|', Bezeichnung, '|', Eingabe) FROM korlamduengerid "
                                    "WHERE DuengerNr = ?", {erster.section('|', 0, 0)}).toString(), erster);
  ASSERT_EQ(GezeigteMeldungen().size(), 2);
  EXPECT_EQ(GezeigteMeldungen().last().text, "!");
}

TEST_F(UebertragungTest, StammdatenMeldenEineGescheiterteTabelle) {
  SchemaVeraendert();
  // Leaves the server with five fields against six locally. The row below is inserted after the
  // drop and so has five values.
  Entfernt(kDBUpdate, "ALTER TABLE maerkte DROP COLUMN Telefon");
  Entfernt(kDBUpdate, "INSERT INTO maerkte VALUES (1, 'Altstadt', 'x', 'Weg 1', '12345')");
  EXPECT_EQ(StammdatenHochladen(), UploadErgebnis::Fehlgeschlagen);
  // The refused table keeps its old row: it must not be emptied when its new contents can't be
  // stored. The fertiliser table still goes up, so one bad table does not stop the whole upload.
  EXPECT_EQ(texte(EntferntZeilen(kDBUpdate, "SELECT MarktNr, Ort FROM maerkte")), QStringList({"1|Altstadt"}));
  EXPECT_GT(EntferntWert(kDBUpdate, "SELECT COUNT(*) FROM korlamduengerid").toInt(), 0);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen().first().text,
            "Nicht übertragen werden konnten: maerkte (5 Felder auf dem Server, 6 hier).");
}

TEST_F(UebertragungTest, SendeknopfSchicktDieGespeichertenZahlen) {
  Lokal(cnDaten(), "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Nutzung) "
                   "VALUES ('1', 'Fl1000', 0, 0, 3)");
  // There is no row in ZOFlaechenAnalysen here. Area and analysis are passed to AnalyseSenden
  // directly, so the link that the full upload relies on is not needed.
  Lokal(cnDaten(), "INSERT INTO AnalysenID VALUES ('An1000', '2026-02-10', 2, 4, 4, 12.5, 18, -1, 6.4, "
                   "'2026-02-10T09:00:00', 'a1')");
  EXPECT_EQ(AnalyseSenden(kId, "Fl1000", "An1000"), UploadErgebnis::Gesendet);
  EXPECT_EQ(AnalyseSenden(kId, "Fl1000", "An1000"), UploadErgebnis::Gesendet);
  // LetzteAenderung is 2026-05-04T10:30:00 and not the stored 2026-02-10T09:00:00. The full
  // upload, by contrast, sends the stored time.
  EXPECT_EQ(texte(EntferntZeilen(kDBDatenerfassung, "SELECT Stickstoff, Phosphat, Kalium, Magnesium, ph, Datum, "
                                                    "Nutzung, Bodenart, LetzteAenderung FROM analysen")),
            QStringList({"4|12.5|18|-1|6.4|2026-02-10|3|2|2026-05-04T10:30:00"}));
  EXPECT_EQ(AnalyseSenden(kId, "Fl1000", "An4711"), UploadErgebnis::Ungueltig);
}

// The connection opened at start-up may have been dropped by the server by the time the
// user sends (idle time-out, server restart): the send must not fail on the dead one.
TEST_F(UebertragungTest, AbgerisseneVerbindungWirdNeuGeoeffnet) {
  ServerDBVerbinden(kDBDatenerfassung);
  ASSERT_TRUE(ServerVerbunden(kDBDatenerfassung));
  // The id has to be asked over the very connection that the upload will use; KILL then ends that
  // session on the server while the client still holds its connection object.
  QSqlQuery id(cnServer(kDBDatenerfassung));
  ASSERT_TRUE(id.exec("SELECT CONNECTION_ID()") && id.next());
  Entfernt(kDBDatenerfassung, "KILL " + id.value(0).toString());

  EXPECT_EQ(AnalyseHochladen(Analyse("12")), UploadErgebnis::Gesendet);
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT COUNT(*) FROM analysen").toInt(), 1);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

// A stored Nmin row without a value goes up without one; it does not stop the other rows.
TEST_F(UebertragungTest, VollerUploadNminOhneWert) {
  Lokal(cnDaten(), "INSERT INTO Nmin VALUES ('n1', 'Fl1000', '2026-03-01', NULL, 0), "
                   "('n2', 'Fl1000', '2026-04-01', 20, 1)");
  // The result speaks for the analyses alone: both Nmin rows have been written by then, and the
  // missing value arrives as NULL, not as 0.
  EXPECT_EQ(DatenSenden(kId), UploadErgebnis::Leer);  // no linked analysis
  EXPECT_EQ(texte(EntferntZeilen(kDBDatenerfassung, "SELECT Nmin, Datum FROM nmin ORDER BY Datum")),
            QStringList({"NULL|2026-03-01", "20|2026-04-01"}));
}

// Without a link row, or with one whose analysis is missing, the full upload ends without
// its success message; a missing analysis changes nothing of the analyses on the server.
TEST_F(UebertragungTest, VollerUploadOhneErfolgsmeldung) {
  Lokal(cnDaten(), "INSERT INTO Nmin VALUES ('n1', 'Fl1000', '2026-03-01', 12, 0)");
  // Phosphate 1 marks the server's old state. The local An1000 added further down has 30, so the
  // value tells whether anything was replaced.
  Entfernt(kDBDatenerfassung, "INSERT INTO analysen (Programmid, FlaechenID, AnalysenID, Phosphat) VALUES "
                              "(?, 'Fl1000', 'An1000', 1)", {kId});
  EXPECT_EQ(DatenSenden(kId), UploadErgebnis::Leer);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT COUNT(*) FROM nmin").toInt(), 1);

  Lokal(cnDaten(), "INSERT INTO AnalysenID (AnalysenNr, Datum, Humus, P2O5, pH, ID) VALUES "
                   "('An1000', '2026-02-10', 3, 30, 6.4, 'a1')");
  // The first link is good and the second points to An1999, which has no analysis. The run fails
  // as a whole, so even the valid An1000 keeps its 1 on the server.
  Lokal(cnDaten(), "INSERT INTO ZOFlaechenAnalysen VALUES ('Fl1000', 'An1000', '2026-02-10', 1, 'z1'), "
                   "('Fl1000', 'An1999', '2026-02-12', 1, 'z2')");
  EXPECT_EQ(DatenSenden(kId), UploadErgebnis::Fehlgeschlagen);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.startsWith("Die Daten wurden nicht vollständig übertragen (Analysenwerte)"));
  EXPECT_EQ(texte(EntferntZeilen(kDBDatenerfassung, "SELECT AnalysenID, Phosphat FROM analysen")),
            QStringList({"An1000|1"}));
}

// The Nmin upload asks in the order reachability, connection, box: an empty box with the
// server out of reach still gets the message.
TEST_F(UebertragungTest, NminReihenfolgeDerPruefungen) {
  // The middle case settles the order: if the box were checked first, the result would be Leer
  // without a message.
  const struct {
    const char* fall;
    bool erreichbar;
    const char* text;
    UploadErgebnis ergebnis;
    int meldungen;
  } faelle[] = {
      {"leer, erreichbar", true, "", UploadErgebnis::Leer, 0},
      {"leer, nicht erreichbar", false, "", UploadErgebnis::KeineVerbindung, 1},
      {"keine Zahl, erreichbar", true, "viel", UploadErgebnis::Ungueltig, 0},
  };
  // Kept before the loop because the second case overwrites it with a dead port, and the third
  // needs the real one again.
  const int port = Server().intDBPort;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    // Every case starts from a fresh server state, so that a connection opened by the first can't
    // serve the second. The port is set after the address, and the dialogs are cleared so that the
    // message count belongs to one case.
    ServerZuruecksetzen();
    ServerAdresseSetzen();
    Server().intDBPort = f.erreichbar ? port : FreierPort();
    DialogeZuruecksetzen();
    EXPECT_EQ(NminHochladen(Nmin(f.text, QDate(2026, 5, 4))), f.ergebnis);
    ASSERT_EQ(GezeigteMeldungen().size(), f.meldungen);
    if (f.meldungen) {
      EXPECT_EQ(GezeigteMeldungen().first().text, kOhneInternet);
    }
  }
}

// A server table whose fields stand in another order is refused, named with the field:
// the town must not land in the postcode.
TEST_F(UebertragungTest, StammdatenNurInDerSelbenFeldfolge) {
  SchemaVeraendert();
  // Moves PLZ from behind Strasse to the fourth place. The number of fields stays the same, so a
  // check of the count would let this table through; the names have to be compared position by
  // position.
  Entfernt(kDBUpdate, "ALTER TABLE maerkte MODIFY PLZ VARCHAR(20) AFTER Zusatz");
  // Names its columns, so the values land correctly in spite of the changed order, and the row can
  // be checked for being untouched.
  Entfernt(kDBUpdate, "INSERT INTO maerkte (MarktNr, Ort, Zusatz, Strasse, PLZ) VALUES (1, 'Altstadt', 'x', 'Weg 1', '12345')");
  EXPECT_EQ(StammdatenHochladen(), UploadErgebnis::Fehlgeschlagen);
  EXPECT_EQ(texte(EntferntZeilen(kDBUpdate, "SELECT MarktNr, Ort, Strasse, PLZ FROM maerkte")),
            QStringList({"1|Altstadt|Weg 1|12345"}));
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen().first().text,
            "Nicht übertragen werden konnten: maerkte (Feld 4 heißt auf dem Server PLZ statt Strasse).");
}
