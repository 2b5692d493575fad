// The green-manure and compost pages on real windows: a crop and a soil in the
// calculation state as the plot and crop pages leave them, the page room, and helpers to
// click as the user does.
#pragma once
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "CalcFixture.h"
#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"
#include "calc/RestBedarf.h"
#include "calc/ui/CalcFenster.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/ui/Knopf.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/ShellFenster.h"

class MittlereSeitenTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    ShellzustandZuruecksetzen();
    Einst().sngSeitenHoehe = 690 * 15;
    Einst().sngSeitenBreite = 1366 * 15;
    // the title strip follows the pages; registered here, not by whichever test ran first
    ShellFensterRegistrieren();
    CalcFensterRegistrieren();
    // 100 days from 1 April, humus class 2, P2O5 and K2O in the middle classes
    KulturAnlegen("Ku1010", 100, 0, 4, 8, 15, 0.5, 0.3, 0.2, 5, 10, 2);
    for (const char* s :
         {"('OS1001','Kompost',3,0.22,2.9,4.7,2.9)", "('OS1002','Rindermist',2,1.25,3.2,7.0,1.8)",
          "('OS1003','Pferdemist',2,1.1,3.0,7.5,1.5)", "('OS1004','Schafmist',1.5,1.9,3.5,9.0,2.0)",
          "('OS1005','Hühnermist, getrocknet',0.2,12.0,20.0,20.0,6.0)",
          "('OS1006','Kaninchenmist',1,2.1,4.0,7.0,2.5)"})
      Sql(cnKep(), QString("INSERT INTO OrgSubID VALUES ") + s);
    // the plot of the calculation, with its analysis (the plot page lists it after Cancel)
    Sql(cnDaten(),
        "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
        "Laenge, Breite, Flaeche, AktuellerDatensatz) VALUES ('IDFl1000','Fl1000',0,0,"
        "'Gemüsebeet',0,0,10,1)");
    Sql(cnDaten(),
        "INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, K2O, "
        "Mg, pH, ID) VALUES ('An1000','2025-06-01',1,0,2,15,12,8,6,'IAAn1000')");
    Sql(cnDaten(),
        "INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) "
        "VALUES ('Fl1000','An1000','2025-06-01',1,'IZAn1000')");
    BerechnungZuruecksetzen(0);
    auto& b = Ber();
    b.strFlaechenNr = "Fl1000";
    b.strAnalysenNr = "An1000";
    b.strKulturNr = "Ku1010";
    b.datKulturbeginn = QDate(2026, 4, 1);
    b.intBodenart = 1;
    b.sngOS = 2;
    b.sngP2O5 = 15;
    b.sngK2O = 12;
    b.sngMg = 8;
    b.blnDauerKultur = false;
  }
  void TearDown() override {
    FormulareZuruecksetzen();
    HilfeAnzeigeSetzen(nullptr);
    CalcTest::TearDown();
  }
  // The crop page's Next for a single crop: requirement, rests, then the next page.
  static void KulturSeiteWeiter(const QString& seite) {
    BedarfBerechnen(Ber().strKulturNr, Ber().strAnalysenNr);
    RestBedarfBerechnen();
    FormulareEntladen();
    Formular(seite)->show();
  }
  template <class T>
  static T* Seite(const QString& name) {
    auto* s = Formular<T>(name);
    if (s) s->show();
    return s;
  }
  static void Klick(QWidget* w, Qt::MouseButton knopf = Qt::LeftButton) {
    QTest::mouseClick(w, knopf, Qt::NoModifier, QPoint(2, 2));
  }
  static QString Bild(const QLabel* l) { return l->property("bild").toString(); }
};
