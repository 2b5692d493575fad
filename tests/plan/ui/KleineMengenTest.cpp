// Small beds and small needs on the real pages: what the fertiliser page announces for a
// chosen product, the row the plan page shows for it and the line its printed document
// carries are one figure, and none of them asks to spread "0 g" of a product that covers
// a need.
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include "PdfPruefung.h"
#include "PlanFixture.h"
#include "calc/Bedarf.h"
#include "calc/DuengerZufuhr.h"
#include "calc/RestBedarf.h"
#include "calc/ui/CalcFenster.h"
#include "calc/ui/frmNPK3.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Zahlen.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Knopf.h"
#include "plan/Planzustand.h"
#include "plan/ui/PlanFenster.h"
#include "plan/ui/frmNPK4.h"
#include "platform/Desktop.h"
#include "platform/Dialoge.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/ui/Formulare.h"

namespace {
class KleineMengenTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    Einst().sngSeitenHoehe = 700 * 15;
    Einst().sngSeitenBreite = 1300 * 15;
    Einst().blnImmerOptimal = true;
    LayoutZustand().intSchriftGroesse = 10;
    CalcFensterRegistrieren();
    PlanFensterRegistrieren();
    DesktopOeffnerSetzen([this](const QUrl& url) {
      geoeffnet_ << url.toLocalFile();
      return true;
    });
    Kultur("Ku2001", "Kohlrabi", 0, 3, 6);
    Duenger("Du2001", "Kalkammonsalpeter", "N", 27, 0, 0);
    Duenger("Du2002", "Kaliumsulfat", "K", 0, 0, 50);
    Duenger("Du2003", "Kieserit", "Mg", 0, 0, 0);
    Sql(cnKep(), "UPDATE DuengerID SET Mg = 25 WHERE DuengerNr = 'Du2003'");
  }
  void TearDown() override {
    FormulareZuruecksetzen();
    DesktopOeffnerSetzen({});
    PlanZ() = Planzustand{};
    PlanTest::TearDown();
  }

  // The crop's potash and magnesium figures give the needs on this soil: potash in its
  // middle class (the figure itself), magnesium low (twice the figure). The soil wants lime.
  void Zustand(float flaeche, float kali, float magnesium) {
    Sql(cnKep(), "UPDATE KulturID SET P2O5 = 0, K2O = ?, Mg = ? WHERE KulturNr = 'Ku2001'",
        {double(kali), double(magnesium)});
    Grundzustand("Ku2001");
    auto& z = Ber();
    z.sngFlaeche = flaeche;
    z.intBodenart = 1;  // the plot page copies these from the analysis
    z.sngMg = 8;
    z.sngNmin = -1;
    BedarfBerechnen("Ku2001", "An1000");
    RestBedarfBerechnen();
    DuengerListeKopieren();
  }

  frmNPK3* Duengerseite() {
    auto* s = Formular<frmNPK3>("frmNPK3");
    if (s && !s->isVisible()) s->show();
    return s;
  }
  // A click on a catalogue node as the user makes it; the page's amount sentence after it.
  QString Klicken(const QString& key) {
    QTreeWidget* baum = Duengerseite()->trvDuenger[1];
    QTreeWidgetItem* k = nullptr;
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
      if (KnotenKey(*it) == key) k = *it;
    EXPECT_TRUE(k) << key.toStdString();
    if (!k) return {};
    baum->scrollToItem(k);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(k).center());
    QCoreApplication::processEvents();
    return Duengerseite()->lblMenge->text();
  }
  static void Loslassen(Knopf* k) {
    ASSERT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    QTest::mousePress(k, Qt::LeftButton);
    QTest::mouseRelease(k, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  QStringList Planzeilen() {
    QStringList l;
    auto* s = qobject_cast<frmNPK4*>(GeladenesFormular("frmNPK4"));
    if (!s) return l;
    for (int r = 0; r < s->flgReport->rowCount(); ++r)
      if (s->flgReport->item(r, 0)) l << s->flgReport->item(r, 0)->text();
    return l;
  }
  QString Dokumenttext() {
    auto* s = qobject_cast<frmNPK4*>(GeladenesFormular("frmNPK4"));
    if (!s) return {};
    geoeffnet_.clear();
    Loslassen(s->cmbDrucken);
    QFile f(geoeffnet_.value(0));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << geoeffnet_.value(0).toStdString();
    return PdfText(f.readAll()).simplified();
  }
  QStringList geoeffnet_;
};

// "0 g" with no digit or comma before it: "10 g" and "0,5 g" are no such figure.
const QRegularExpression kNullGramm(QStringLiteral("(^|[^\\d,])0 g\\b"));
}  // namespace

TEST_F(KleineMengenTest, SeitePlanUndDokumentNennenDieselbeKleineMenge) {
  const struct {
    const char* fall;
    float flaeche, kali, magnesium;
    QString produkt;  // the product under test, chosen with the nitrogen and lime
    QString menge;    // its total as page, plan and document give it
  } faelle[] = {
      // Kaliumsulfat 50 % K2O: 4 g/m² for a need of 2.0, 5 g/m² for 2.5
      {"0,4 g", 0.1f, 2.0f, 0, "Du2002", "weniger als 5 g"},
      {"2,4 g", 0.6f, 2.0f, 0, "Du2002", "weniger als 5 g"},
      {"2,5 g: from half the step on it is 5 g", 0.5f, 2.5f, 0, "Du2002", "5 g"},
      {"7,5 g", 1.5f, 2.5f, 0, "Du2002", "10 g"},
      // the tester's bed: Mg 8 mg gives 2.3 g/m², Kieserit (25 % Mg) 9 g/m², on 0.2 m² 1.8 g
      {"Kieserit auf 0,2 m²", 0.2f, 0, 1.15f, "Du2003", "weniger als 5 g"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Zustand(f.flaeche, f.kali, f.magnesium);
    const QString flaeche = ZahlText(f.flaeche);
    const QString name = f.produkt == "Du2002" ? "Kaliumsulfat" : "Kieserit";
    Duengerseite();
    // potash comes before nitrogen, magnesium after it: the sentence on the product stays
    // while the nitrogen, or the lime, is still to choose
    QString satz;
    if (f.produkt == "Du2002") {
      satz = Klicken("Du2002");
      Klicken("Du2001");
    } else {
      Klicken("Du2001");
      satz = Klicken("Du2003");
    }
    EXPECT_EQ(satz, "Es werden " + f.menge + " Dünger für " + flaeche + " m² benötigt.");
    Klicken("Ka1000");
    Loslassen(Duengerseite()->cmbWeiter);

    const QStringList zeilen = Planzeilen();
    const QString zeile = f.menge + " " + name + " auf " + flaeche + " m²";
    EXPECT_EQ(zeilen.count(zeile), 1) << zeilen.join(" | ").toStdString();
    for (const QString& z : zeilen) EXPECT_FALSE(z.contains(kNullGramm)) << z.toStdString();
    const QString text = Dokumenttext();
    EXPECT_TRUE(text.contains(zeile)) << text.toStdString();
    EXPECT_FALSE(text.contains(kNullGramm)) << text.toStdString();

    FormulareZuruecksetzen();
    geoeffnet_.clear();
  }
}
