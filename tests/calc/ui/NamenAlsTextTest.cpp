// Names the user typed (plot, own fertiliser, own lime) read on every page exactly as they
// were typed, also when they look like markup.
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "DuengerSeiteFixture.h"
#include "calc/ui/frmDuengerInfo.h"
#include "data/ui/MeldungsFenster.h"
#include "layout/ui/Knopf.h"
#include "plan/ui/PlanFenster.h"
#include "plan/ui/frmMKEditor.h"
#include "plan/ui/frmNPK4.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "plots/ui/frmFlaeche.h"
#include "shell/ui/ShellFenster.h"
#include "shell/ui/frmTitel.h"

namespace {
// What a reader sees of a text shown in `format`: Qt reads rich text where the format says
// so, and where it guesses so from the text.
QString Gelesen(const QString& text, Qt::TextFormat format = Qt::AutoText) {
  const bool reich =
      format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!reich) return text;
  QTextDocument d;
  d.setHtml(text);
  return d.toPlainText();
}
QString Gelesen(const QLabel* l) { return Gelesen(l->text(), l->textFormat()); }

class NamenAlsTextTest : public DuengerSeiteTest, public ::testing::WithParamInterface<QString> {
 protected:
  void SetUp() override {
    DuengerSeiteTest::SetUp();
    ShellFensterRegistrieren();
    PlotsFensterRegistrieren();
    PlanFensterRegistrieren();
    name_ = GetParam();
    Sql(cnDaten(), "UPDATE FlaechenID SET Bezeichnung = ? WHERE FlaechenNr = 'Fl1000'", {name_});
    Sql(cnKep(), "UPDATE DuengerID SET Bezeichnung = ? WHERE DuengerNr = 'Du1005'", {name_});
    Sql(cnKep(), "UPDATE KalkID SET Bezeichnung = ? WHERE KalkNr = 'Ka1001'", {name_});
  }
  QString name_;
};
}  // namespace

TEST_P(NamenAlsTextTest, JedeSeiteZeigtDenNamenWieGetippt) {
  // the title strip over the wizard's pages
  auto* titel = Formular<frmTitel>("frmTitel");
  ASSERT_TRUE(titel);
  EXPECT_EQ(Gelesen(titel->lblTitel[2]), name_);

  // the fertiliser page: the own product's tooltip in the catalogue, its information
  // window, and the chosen lime's amount sentence
  auto* s = Seite();
  QTreeWidgetItem* eigener = Knoten(s->trvDuenger[1], "Du1005");
  ASSERT_TRUE(eigener);
  EXPECT_EQ(Gelesen(eigener->toolTip(0)), name_ + " (10+0+0+0)");
  Klicken("Du1005", Qt::RightButton);
  MenueEintrag("mnuDuengerInfo")->trigger();
  auto* info = qobject_cast<frmDuengerInfo*>(GeladenesFormular("frmDuengerInfo"));
  ASSERT_TRUE(info);
  EXPECT_EQ(Gelesen(info->lblTitel), name_ + " (10-0-0)");
  FormularEntladen("frmDuengerInfo");
  for (const char* nr : {"Du1002", "Du1003", "Du1000", "Ka1001"}) Klicken(nr);
  EXPECT_TRUE(Gelesen(s->lblMenge).contains(name_)) << Gelesen(s->lblMenge).toStdString();

  // the plan page's rows name the plot and the lime
  ASSERT_TRUE(s->cmbWeiter->isEnabled());
  QTest::mouseClick(s->cmbWeiter, Qt::LeftButton);
  auto* plan = qobject_cast<frmNPK4*>(GeladenesFormular("frmNPK4"));
  ASSERT_TRUE(plan);
  QStringList zeilen;
  for (int r = 0; r < plan->flgReport->rowCount(); ++r)
    if (const QTableWidgetItem* z = plan->flgReport->item(r, 0)) zeilen << z->text();
  EXPECT_TRUE(zeilen.contains("Fläche: '" + name_ + "', Analyse vom 01.04.2026"))
      << zeilen.join('|').toStdString();
  FormulareZuruecksetzen();

  // the analysis page: its heading and the plots tree's tooltip
  auto* analyse = Formular<frmAnalysenWerte>("frmAnalysenWerte");
  ASSERT_TRUE(analyse);
  QTreeWidgetItem* flaeche = nullptr;
  for (QTreeWidgetItemIterator it(analyse->trvFlaechen); *it; ++it)
    if (KnotenKey(*it) == "Fl1000") flaeche = *it;
  ASSERT_TRUE(flaeche);
  EXPECT_EQ(Gelesen(flaeche->toolTip(0)), name_);
  analyse->trvFlaechen->setCurrentItem(flaeche);
  analyse->NodeClick();
  EXPECT_EQ(Gelesen(analyse->lblFlaeche), "Geben Sie rechts die Analysenwerte ein für: " + name_);

  // the plot editor's title
  analyse->trvFlaechen_MouseUp(Qt::RightButton);
  PopUpMenue(3)->close();
  MenueEintrag("mnuFlaAendern")->trigger();
  auto* editor = qobject_cast<frmFlaeche*>(GeladenesFormular("frmFlaeche"));
  ASSERT_TRUE(editor);
  QCoreApplication::processEvents();
  editor->winId();
  ASSERT_TRUE(editor->windowHandle());
  EXPECT_EQ(editor->windowHandle()->title(), "Änderungen an " + name_ + " vornehmen");
  FormulareZuruecksetzen();

  // the planner's heading
  MischkulturPlanerZeigen(name_, QString());
  auto* planer = qobject_cast<frmMKEditor*>(GeladenesFormular("frmMKEditor"));
  ASSERT_TRUE(planer);
  EXPECT_EQ(Gelesen(planer->lblName), name_);
}

// Every message passes the one message box: a name in it reads as typed.
TEST_P(NamenAlsTextTest, MeldungNenntDenNamenWieGetippt) {
  MeldungsFensterEinrichten();
  QString gelesen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (const QLabel* l : box->findChildren<QLabel*>())
      if (l->objectName() == "qt_msgbox_label") gelesen = Gelesen(l);
    box->accept();
  });
  MeldungZeigen("Die Fläche " + name_ + " ist gespeichert.");
  MeldungsAnzeigeSetzen(nullptr);
  SignaltonSetzen(nullptr);
  EXPECT_EQ(gelesen, "Die Fläche " + name_ + " ist gespeichert.");
}

INSTANTIATE_TEST_SUITE_P(Namen, NamenAlsTextTest,
                         ::testing::Values(QString("O'Brien \"Beet\" <b>&amp;"),
                                           QString("<i>x</i>"), QString("a & b"),
                                           QString::fromUtf8("Beet <Süd>"),
                                           QString("Beet [*] 2")));
