// A program folder with both databases, the plan's reference rows replaced by a few rows
// of the test's own, and a calculation state as the wizard pages leave it.
#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "TestUmgebung.h"
#include "calc/Berechnungszustand.h"

class PlanTest : public TestUmgebung {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Sql(QSqlDatabase db, const QString& text, const QVariantList& werte = {});

  void Kultur(const QString& nr, const QString& name, double terminGD, double terminKD1,
              double terminKD2, double NGD = 0.5, double NKD1 = 0.3, double NKD2 = 0.2,
              int tage = 90);
  void Duenger(const QString& nr, const QString& name, const QString& typ, double N, double P,
               double K);
  void OrgSub(const QString& nr, const QString& name);
  void Flaeche(const QString& nr, const QString& name, double flaeche);
  // With a plot, also the link that lists the plot among the analysed ones.
  void Analyse(const QString& nr, const QDate& datum, const QString& flaeche = QString());
  void Markt(int nr, const QString& ort, const QString& zusatz, const QString& strasse,
             const QString& plz, const QString& telefon);
  void MischkulturPlan(const QString& mkid, const QString& flaeche, const QString& datum);
  void Balken(const QString& mkid, int i, const QString& kulturNr, const QString& kultur,
              double left, double top, int farbe, int dauer, int start);

  // Chooses a fertiliser as the fertiliser page does (order of choice = order of calls),
  // with its name and contents as the catalogue holds them now.
  void Waehlen(const QString& duengerNr, float menge);

  // Chooses a lime as the fertiliser page does: its catalogue row holds these name and
  // contents (written over a shipped row of that key), and the state keeps them.
  void KalkWaehlen(const QString& kalkNr, const QString& name, float CaCO3, float MgCO3);

  // A fresh state and plot rows: plot "Fl1000" ("Beet am Zaun", 10 m²) with analysis
  // "An1000" of 15 March 2024, crop key, start 15 April 2026, nothing chosen, lime sufficient.
  void Grundzustand(const QString& kulturNr);

  // The single crop of most tests: Kohlrabi (top dressings 3 and 6 weeks after the start)
  // with 50 g/m² Hornspäne (N 14 %) and 20 g/m² Patentkali (K2O 30 %) chosen, and 3.0, 2.1
  // and 1.4 g N/m² still to give at the three dressings.
  void KohlrabiMitZweiDuengern();

  Berechnungszustand& z() { return Ber(); }
};
