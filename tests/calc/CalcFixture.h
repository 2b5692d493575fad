// Fresh databases with the schema, emptied reference tables and small fixture rows.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "TestUmgebung.h"
#include "calc/Berechnungszustand.h"

class CalcTest : public TestUmgebung {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one statement with bound values; fails the test on an error.
  static void Sql(QSqlDatabase db, const QString& text, const QVariantList& werte = {});
  static void Leeren(QSqlDatabase db, const QString& tabelle);

  void KulturAnlegen(const QString& nr, double tage, double terminGD, double terminKD1,
                     double terminKD2, double N, double NGD, double NKD1, double NKD2,
                     double P2O5, double K2O, double Mg, double ph = 1.0);
  void DuengerAnlegen(const QString& nr, const QString& typ, double N, double P, double K,
                      double Mg, const QString& eingabe = "Korlam",
                      const QString& name = QString());

  Berechnungszustand z;
};
