#include "CalcFixture.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/Datenbank.h"

void CalcTest::SetUp() {
  TestUmgebung::SetUp();
  DatenbankenAnlegen();
  for (const char* t : {"KulturID", "DuengerID", "DuengerInfo", "Kalkbedarf", "KalkID",
                        "OrgSubID", "Reihenabstand"})
    Leeren(cnKep(), t);
  BerechnungszustandLoeschen();
  z = Berechnungszustand{};
  z.strOrgSubNr = z.strKalkNr = "x";
  z.sngNmin = -1;
}

void CalcTest::TearDown() {
  BerechnungszustandLoeschen();
  TestUmgebung::TearDown();
}

void CalcTest::Sql(QSqlDatabase db, const QString& text, const QVariantList& werte) {
  QSqlQuery q(db);
  ASSERT_TRUE(q.prepare(text)) << text.toStdString() << q.lastError().text().toStdString();
  for (const QVariant& w : werte) q.addBindValue(w);
  ASSERT_TRUE(q.exec()) << text.toStdString() << " " << q.lastError().text().toStdString();
}

void CalcTest::Leeren(QSqlDatabase db, const QString& tabelle) {
  Sql(db, "DELETE FROM " + tabelle);
}

void CalcTest::KulturAnlegen(const QString& nr, double tage, double terminGD, double terminKD1,
                             double terminKD2, double N, double NGD, double NKD1, double NKD2,
                             double P2O5, double K2O, double Mg, double ph) {
  Sql(cnKep(),
      "INSERT INTO KulturID (KulturNr, Tage, TerminGD, TerminKD1, TerminKD2, N, NGD, NKD1, "
      "NKD2, P2O5, K2O, Mg, ph, Bezeichnung, GruppierungNr, Gliederungspunkt, "
      "AktuellerDatensatz) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {nr, tage, terminGD, terminKD1, terminKD2, N, NGD, NKD1, NKD2, P2O5, K2O, Mg, ph,
       "Kultur " + nr, 1001, 0, 1});
}

void CalcTest::DuengerAnlegen(const QString& nr, const QString& typ, double N, double P, double K,
                              double Mg, const QString& eingabe, const QString& name) {
  Sql(cnKep(),
      "INSERT INTO DuengerID (DuengerNr, Bezeichnung, Typ, N, P2O5, K2O, Mg, Norg, Eingabe, "
      "AktuellerDatensatz, LetzteAenderung, ID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
      {nr, name.isEmpty() ? "Dünger " + nr : name, typ, N, P, K, Mg, 0, eingabe, 1,
       "04.05.2026 10:30:00", "040520261030000000"});
}
