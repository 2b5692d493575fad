// The fertiliser page as the earlier wizard pages leave it: a plot of 10 m² with its
// analysis (phosphate and potash low, Mg not determined, pH 5.0 so lime is needed), a crop
// whose requirement is computed, an empty list of chosen products, and a small catalogue.
#pragma once
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "CalcFixture.h"
#include "calc/Bedarf.h"
#include "calc/DuengerDatensatz.h"
#include "calc/DuengerZufuhr.h"
#include "calc/RestBedarf.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/frmNPK3.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "platform/Dialoge.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/Shellzustand.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/KontextMenues.h"


// Puts the page on real but freshly seeded tables and drives it with mouse events. SetUp writes
// plot and analysis through cnDaten() and the catalogue through cnKep(), then fills the
// calculation state in Ber() that the page works on. Klicken() chooses in the catalogue tree;
// Liste() reads what the page shows as chosen and ZeilenDerListe() the rows kept in Ber(), so a
// test can check that both agree.
class DuengerSeiteTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    ShellzustandZuruecksetzen();
    Einst().sngSeitenHoehe = 720 * 15;
    Einst().sngSeitenBreite = 1280 * 15;
    Einst().blnImmerOptimal = true;
    CalcFensterRegistrieren();
    Sql(cnDaten(),
        "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
        "Laenge, Breite, Flaeche, AktuellerDatensatz) VALUES "
        "('IFl','Fl1000',0,0,'Gemüsebeet',4,2.5,10,1)");
    Sql(cnDaten(),
        "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, K2O, "
        "Mg, pH, ID) VALUES ('An1000','2026-04-01',1,4,2,6.9,6.9,-1,5.0,'IAn')");
    Sql(cnDaten(),
        "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) "
        "VALUES ('Fl1000','An1000','2026-04-01',1,'IZo')");
    KulturAnlegen("Ku1010", 90, 0, 4, 8, 15, 0.5, 0.3, 0.2, 5, 8, 2);
    Sql(cnKep(), "INSERT INTO Kalkbedarf (Bodenart, OS, pH, CaO) VALUES (1, 2, 50, 100)");
    // The round contents make amounts easy to check: 10 g/m² phosphate at 18 % is 55.6, shown as
    // 56; 16 g/m² potash at 50 % is 32.
    DuengerAnlegen("Du1000", "N", 27, 0, 0, 0, "Korlam", "Kalkammonsalpeter");
    DuengerAnlegen("Du1002", "P", 0, 18, 0, 0, "Korlam", "Superphosphat");
    DuengerAnlegen("Du1003", "K", 0, 0, 50, 0, "Korlam", "Kaliumsulfat");
    DuengerAnlegen("Du1004", "NPK", 12, 8, 16, 2, "Korlam", "Blaukorn");
    DuengerAnlegen("Du1005", "N", 10, 0, 0, 0, "Nutzer", "Mein Dünger");
    Sql(cnKep(),
        "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3) VALUES "
        "('Ka1000','Korlam','Kohlensaurer Kalk',85,5), ('Ka1001','Nutzer','Algenkalk',75,10)");
    Sql(cnKep(),
        "INSERT INTO DuengerInfo (TextNr, Text) VALUES ('4-0', 'Erst ein anderer Nährstoff.')");

    auto& b = Ber();
    b.strFlaechenNr = "Fl1000";
    b.strAnalysenNr = "An1000";
    b.strKulturNr = "Ku1010";
    b.sngFlaeche = 10;
    b.datKulturbeginn = QDate(2026, 5, 10);
    b.sngNmin = -1;
    b.intBodenart = 1;  // the plot page copies these from the analysis
    b.sngMg = -1;
    b.strOrgSubNr = "x";
    // "x" means no lime chosen; taking a lime back restores it.
    b.strKalkNr = "x";
    // The order matters: the open rests are derived from the computed needs. A test that alters a
    // need afterwards must call RestBedarfBerechnen() again.
    BedarfBerechnen("Ku1010", "An1000");
    RestBedarfBerechnen();
    DuengerListeKopieren();
  }
  void TearDown() override {
    FormulareZuruecksetzen();
    CalcTest::TearDown();
  }

  // Fetch the page anew after Next, Back or Cancel: these unload it, and an older pointer is then
  // stale.
  frmNPK3* Seite() {
    auto* s = Formular<frmNPK3>("frmNPK3");
    if (s && !s->isVisible()) s->show();
    return s;
  }
  // Searches child nodes too; nullptr means the key is not offered.
  static QTreeWidgetItem* Knoten(QTreeWidget* baum, const QString& key) {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
      if (KnotenKey(*it) == key) return *it;
    return nullptr;
  }
  // A click as the user makes it: press and release over the node.
  void Klicken(const QString& key, Qt::MouseButton knopf = Qt::LeftButton) {
    QTreeWidget* baum = Seite()->trvDuenger[1];
    QTreeWidgetItem* k = Knoten(baum, key);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(k) << key.toStdString();
    // visualItemRect() is relative to the viewport, so a node scrolled out of sight would be
    // missed by the click.
    baum->scrollToItem(k);
    const QPoint p = baum->visualItemRect(k).center();
    QTest::mouseClick(baum->viewport(), knopf, {}, p);
    QApplication::processEvents();
    // An open popup would catch the next click. Its entries can still be triggered after closing.
    if (knopf == Qt::RightButton)
      for (int m : {5, 6}) PopUpMenue(m)->close();
  }
  // Keys in display order, a chosen lime included.
  QStringList Liste() {
    QStringList l;
    QTreeWidget* baum = Seite()->trvDuenger[2];
    for (int i = 0; i < baum->topLevelItemCount(); ++i) l << KnotenKey(baum->topLevelItem(i));
    return l;
  }
  static bool DuengerLesenOk(const QString& nr) { return DuengerLesen(cnKep(), nr).has_value(); }
  // Fertilisers only, without the lime. A missing list and an empty one both give an empty result.
  QStringList ZeilenDerListe() {
    QStringList l;
    if (Ber().rsDuenger)
      for (const DuengerZeile& z : *Ber().rsDuenger) l << z.DuengerNr;
    return l;
  }
};
