// The wizard's pages on real windows: a small garden (plots, analyses) and a small crop
// tree in the two databases, the wizard's windows registered, one page room and colour.
#pragma once
#include <QCoreApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "CalcFixture.h"
#include "calc/ui/CalcFenster.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "platform/Dialoge.h"
#include "plan/ui/PlanFenster.h"
#include "plots/ui/Baumanzeige.h"
#include "plots/ui/PlotsFenster.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/ShellFenster.h"


class AssistentTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    ShellzustandZuruecksetzen();
    auto& e = Einst();
    e.sngSeitenHoehe = 700 * 15;
    e.sngSeitenBreite = 1300 * 15;
    e.intRot = 150;
    e.intGruen = 204;
    e.intBlau = 0;
    HelleFarbeAbleiten();
    e.strDatenAufServer = "Falsch";
    e.strProgrammID = "040520261030001234";
    ShellFensterRegistrieren();
    PlotsFensterRegistrieren();
    CalcFensterRegistrieren();
    PlanFensterRegistrieren();
    HilfeAnzeigeSetzen([this](const QString&, const QString& thema) { hilfe_ << thema; });
    BerechnungZuruecksetzen(0);
  }
  void TearDown() override {
    HilfeAnzeigeSetzen({});
    FormulareZuruecksetzen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CalcTest::TearDown();
  }

  // Texts of the messages shown so far.
  static QStringList Meldungen() {
    QStringList t;
    for (const Meldung& m : GezeigteMeldungen()) t << m.text;
    return t;
  }

  QStringList hilfe_;  // help topics opened

  // Plot rows: a group with two analysed plots, and a plot without analysis.
  void Garten() {
    Flaeche("Fl1000", "Gemüsegarten", true, 0);
    Flaeche("Fl1001", "Tomatenbeet", false, 1000, 12.5, 4, 2.5);
    Flaeche("Fl1002", "Kräuterbeet", false, 1000, 6, 0, 0);
    Flaeche("Fl1003", "Rasen hinterm Haus", false, 0, 80);
    Analyse("An1000", "Fl1001", "2024-03-10", 1, 2, 20.5, 21, 12, 6.4);
    Analyse("An1001", "Fl1001", "2019-04-01", 0, 1, 8, 9, 5, 5.5);
    Analyse("An1002", "Fl1002", "2025-10-02", 2, 3, 15, 18, -1, 7.1);
  }

  void Flaeche(const QString& nr, const QString& name, bool gruppe, int gruppierung,
               double flaeche = 0, double laenge = 0, double breite = 0) {
    Sql(cnDaten(),
        "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
        "Laenge, Breite, Flaeche, Nutzung, Kompost, AktuellerDatensatz) VALUES "
        "(?,?,?,?,?,?,?,?,?,?,1)",
        {"ID" + nr, nr, gruppe ? 1 : 0, gruppierung, name, laenge, breite, flaeche, 2, 1});
  }

  void Analyse(const QString& nr, const QString& flaeche, const QString& datum, int bodenart,
               int humus, double p, double k, double mg, double ph) {
    Sql(cnDaten(),
        "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, K2O, "
        "Mg, pH, ID) VALUES (?,?,?,0,?,?,?,?,?,?)",
        {nr, datum, bodenart, humus, p, k, mg, ph, "IA" + nr});
    Sql(cnDaten(),
        "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) "
        "VALUES (?,?,?,1,?)",
        {flaeche, nr, datum, "IZ" + nr});
  }

  // A crop tree as the reference data builds it: groups, crops, a crop standing for its
  // single crops, the permanent groups and the mixed-culture rows.
  void Kulturen() {
    Kultur("Ku1001", "Gemüse", 0, true);
    Kultur("Ku1005", "Rasen", 0, true);
    Kultur("Ku1007", "Pflanzung & Aussaat", 1001, true);
    Kultur("Ku1089", "Mischkultur", 1001, true);
    Kultur("Ku1090", "Neue Mischkultur planen", 1089, false, 365);
    Kultur("Ku1010", "Blumenkohl", 1007, false, 75, 0, 3, 6, 33.8, 0.51, 0.27, 0.22);
    Kultur("Ku1009", "Kräuter, mehrjährig", 1001, false, 365, 13, 8, 12, 13, 0.31, 0.69, 0);
    Kultur("Ku1100", "Thymian", 1009, false);
    Kultur("Ku1101", "Salbei", 1009, false);
    Kultur("Ku1102", "Oregano", 1009, false);
    Kultur("Ku1040", "Zierrasen", 1005, false, 365, 12, 8, 8, 15, 0.4, 0.3, 0.3);
  }

  void Kultur(const QString& nr, const QString& name, int gruppe, bool gliederung, double tage = 0,
              double gd = 0, double kd1 = 0, double kd2 = 0, double n = 0, double ngd = 0,
              double nkd1 = 0, double nkd2 = 0) {
    Sql(cnKep(),
        "INSERT INTO KulturID (KulturNr, Tage, TerminGD, TerminKD1, TerminKD2, N, NGD, NKD1, "
        "NKD2, P2O5, K2O, Mg, ph, Bezeichnung, GruppierungNr, Gliederungspunkt, "
        "AktuellerDatensatz) VALUES (?,?,?,?,?,?,?,?,?,1,2,0.5,1.0,?,?,?,1)",
        {nr, tage, gd, kd1, kd2, n, ngd, nkd1, nkd2, name, gruppe, gliederung ? 1 : 0});
  }

  void Plan(const QString& mkid, const QString& flaeche, const QString& datum) {
    Sql(cnDaten(), "INSERT INTO MischkulturID (MKID, FlaechenNr, DatumPlanung) VALUES (?,?,?)",
        {mkid, flaeche, datum});
  }

  static QTreeWidgetItem* Knoten(QTreeWidget* baum, const QString& key) {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
      if (KnotenKey(*it) == key) return *it;
    return nullptr;
  }
  // Selects a node as a click would and runs the page's click handler.
  template <class Seite>
  static void Klicken(Seite* s, const QString& key) {
    QTreeWidgetItem* k = Knoten(s->trvNPK, key);
    ASSERT_TRUE(k) << key.toStdString();
    s->trvNPK->setCurrentItem(k);
    s->trvNPK_Click();
  }
};
