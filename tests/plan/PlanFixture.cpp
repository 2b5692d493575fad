/*
 * Builds the plan tests' data with direct SQL and sets the shared calculation state by hand.
 * Crops, fertilisers, composts, markets and limes go into the reference database, plots, analyses
 * and mixed-culture plans into the user's. The row helpers leave the state alone, while the
 * choosing helpers write to Ber(). Grundzustand clears that state, so it must run before any
 * choice is made.
 */
#include "PlanFixture.h"

#include <QSqlError>
#include <QSqlQuery>

#include "calc/DuengerZufuhr.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"

void PlanTest::SetUp() {
  TestUmgebung::SetUp();
  DatenbankenAnlegen();
  for (const char* t : {"KulturID", "DuengerID", "OrgSubID", "Maerkte"})
    Sql(cnKep(), QString("DELETE FROM ") + t);
  BerechnungszustandLoeschen();
  Einst().strMarktID = "0000";
}

void PlanTest::TearDown() {
  // The state is shared by the whole program, so it is cleared here to keep it from reaching the
  // next test.
  BerechnungszustandLoeschen();
  TestUmgebung::TearDown();
}

// Values bind by position, so each list must follow its column order. A failed assertion marks the
// test failed but leaves only this function; the calling helper runs on.
void PlanTest::Sql(QSqlDatabase db, const QString& text, const QVariantList& werte) {
  QSqlQuery q(db);
  ASSERT_TRUE(q.prepare(text)) << text.toStdString() << q.lastError().text().toStdString();
  for (const QVariant& w : werte) q.addBindValue(w);
  ASSERT_TRUE(q.exec()) << text.toStdString() << " " << q.lastError().text().toStdString();
}

void PlanTest::Kultur(const QString& nr, const QString& name, double terminGD, double terminKD1,
                      double terminKD2, double NGD, double NKD1, double NKD2, int tage) {
  Sql(cnKep(),
      "INSERT INTO KulturID (KulturNr, Tage, TerminGD, TerminKD1, TerminKD2, N, NGD, NKD1, NKD2, "
      "P2O5, K2O, Mg, ph, Bezeichnung, GruppierungNr, Gliederungspunkt, AktuellerDatensatz) "
      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {nr, tage, terminGD, terminKD1, terminKD2, 10.0, NGD, NKD1, NKD2, 5.0, 10.0, 2.0, 1.0, name,
       1001, 0, 1});
}

// The ID is a fixed prefix plus the last four characters of the key, so Du2001 ends in 2001. Two
// keys that agree in those four would get the same ID.
void PlanTest::Duenger(const QString& nr, const QString& name, const QString& typ, double N,
                       double P, double K) {
  Sql(cnKep(),
      "INSERT INTO DuengerID (DuengerNr, Bezeichnung, Typ, N, P2O5, K2O, Mg, Norg, Eingabe, "
      "AktuellerDatensatz, LetzteAenderung, ID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
      {nr, name, typ, N, P, K, 0.0, 0.0, "Korlam", 1, "04.05.2026 10:30:00",
       "04052026103000" + nr.right(4)});
}

void PlanTest::OrgSub(const QString& nr, const QString& name) {
  Sql(cnKep(),
      "INSERT INTO OrgSubID (OrgSubNr, Bezeichnung, menge, N, P2O5, K2O, Mg) VALUES "
      "(?,?,?,?,?,?,?)",
      {nr, name, 3.0, 1.0, 0.5, 1.0, 0.2});
}

// Length and width stay 0; only the area is stored, so a test that needs the sides must set them
// itself.
void PlanTest::Flaeche(const QString& nr, const QString& name, double flaeche) {
  Sql(cnDaten(),
      "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
      "Laenge, Breite, Flaeche, AktuellerDatensatz, LetzteAenderung) VALUES (?,?,?,?,?,?,?,?,?,?)",
      {"04052026103000" + nr.right(4), nr, 0, 0, name, 0.0, 0.0, flaeche, 1,
       "2026-05-04T10:30:00"});
}

void PlanTest::Analyse(const QString& nr, const QDate& datum, const QString& flaeche) {
  Sql(cnDaten(),
      "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, K2O, Mg, "
      "pH, LetzteAenderung, ID) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
      {nr, datum.toString(Qt::ISODate), 1, 0, 2, 15.0, 15.0, 8.0, 6.5, "2026-05-04T10:30:00",
       "04052026103000" + nr.right(4)});
  // The link's prefix differs in its last digit from the analysis' own, so the two IDs stay
  // distinct for one number.
  if (!flaeche.isEmpty())
    Sql(cnDaten(),
        "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) "
        "VALUES (?,?,?,1,?)",
        {flaeche, nr, datum.toString(Qt::ISODate), "04052026103001" + nr.right(4)});
}

void PlanTest::Markt(int nr, const QString& ort, const QString& zusatz, const QString& strasse,
                     const QString& plz, const QString& telefon) {
  Sql(cnKep(),
      "INSERT INTO Maerkte (MarktNr, Ort, Zusatz, Strasse, PLZ, Telefon) VALUES (?,?,?,?,?,?)",
      {nr, ort, zusatz, strasse, plz, telefon});
}

void PlanTest::MischkulturPlan(const QString& mkid, const QString& flaeche, const QString& datum) {
  Sql(cnDaten(), "INSERT INTO MischkulturID (MKID, FlaechenNr, DatumPlanung) VALUES (?,?,?)",
      {mkid, flaeche, datum});
}

// The ID comes from i alone, padded to five digits (7 becomes 00007), so i must be unique across
// all plans of a test. Left is quoted because it is an SQL keyword.
void PlanTest::Balken(const QString& mkid, int i, const QString& kulturNr, const QString& kultur,
                      double left, double top, int farbe, int dauer, int start) {
  Sql(cnDaten(),
      "INSERT INTO MKEditor (ID, MKID, KulturID, Kultur, \"Left\", \"Top\", Farbe, Dauer, Start) "
      "VALUES (?,?,?,?,?,?,?,?,?)",
      {QString("ID0405202610300%1").arg(i, 5, 10, QChar('0')), mkid, kulturNr, kultur, left, top,
       farbe, dauer, start});
}

// The catalogue row must exist before this call, because name and contents are read from it now.
// The third value is the place in the order of choice, 1 for the first product.
void PlanTest::Waehlen(const QString& duengerNr, float menge) {
  auto& z = Ber();
  if (!z.rsDuenger) z.rsDuenger.emplace();
  const DuengerStand s = DuengerStandLesen(cnKep(), duengerNr);
  z.rsDuenger->append(
      {duengerNr, menge, qint32(z.rsDuenger->size() + 1), s.Bezeichnung, s.Gehalte});
}

void PlanTest::KalkWaehlen(const QString& kalkNr, const QString& name, float CaCO3,
                           float MgCO3) {
  // Deleting first lets the insert replace a row that already has this key.
  Sql(cnKep(), "DELETE FROM KalkID WHERE KalkNr = ?", {kalkNr});
  Sql(cnKep(),
      "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3, LetzteAenderung, ID) "
      "VALUES (?,?,?,?,?,?,?)",
      {kalkNr, "Korlam", name, double(CaCO3), double(MgCO3), "04.05.2026 10:30:00",
       "04052026103000" + kalkNr.right(4)});
  auto& z = Ber();
  z.strKalkNr = kalkNr;
  z.strKalkBezeichnung = name;
  z.sngCaCO3 = CaCO3;
  z.sngMgCO3 = MgCO3;
}

void PlanTest::Grundzustand(const QString& kulturNr) {
  BerechnungszustandLoeschen();
  // Links go first, so none is left pointing at a deleted analysis or plot. Stored mixed-culture
  // plans and reference rows stay.
  for (const char* t : {"ZOFlaechenAnalysen", "AnalysenID", "FlaechenID"})
    Sql(cnDaten(), QString("DELETE FROM ") + t);
  Flaeche("Fl1000", "Beet am Zaun", 10);
  Analyse("An1000", QDate(2024, 3, 15), "Fl1000");
  auto& z = Ber();
  z.strFlaechenNr = "Fl1000";
  z.strAnalysenNr = "An1000";
  z.strKulturNr = kulturNr;
  z.strOrgSubNr = "x";
  z.strKalkNr = "x";
  z.sngFlaeche = 10;
  z.datKulturbeginn = QDate(2026, 4, 15);
  z.sngKulturPH = 1.0f;
  z.sngKalkBedarf = 0;
}

// The catalogue rows come before the choices that read them, and the nitrogen needs are set last,
// by hand. Hornspäne brings 50 * 0.14 = 7 g N/m², enough for the 3.0 + 2.1 + 1.4 = 6.5 g still to
// give.
void PlanTest::KohlrabiMitZweiDuengern() {
  Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
  Duenger("Du2001", "Hornspäne", "N", 14, 0, 0);
  Duenger("Du2002", "Patentkali", "K", 0, 0, 30);
  Grundzustand("Ku2001");
  Waehlen("Du2001", 50);
  Waehlen("Du2002", 20);
  auto& z = Ber();
  z.sngNSaldoGD = 3.0f;
  z.sngNSaldoKD1 = 2.1f;
  z.sngNSaldoKD2 = 1.4f;
}
