// The wizard's crop page on its real window.
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QTextCharFormat>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "AssistentFixture.h"
#include "calc/ui/frmNPK1.h"
#include "data/Schema.h"
#include "layout/Kontrast.h"
#include "data/ServerZugang.h"
#include "layout/ui/Knopf.h"
#include "plan/ui/frmMKEditor.h"
#include "shell/ui/Gestalten.h"

namespace {
class KulturSeiteTest : public AssistentTest {
 protected:
  void SetUp() override {
    AssistentTest::SetUp();
    Garten();
    Kulturen();
    // the plot page has chosen the tomato bed
    auto& b = Ber();
    b.strFlaechenNr = "Fl1001";
    b.strAnalysenNr = "An1000";
    b.sngFlaeche = 12.5f;
    b.intNutzung = 2;
    b.intKompost = 1;
  }
  frmNPK1* Seite() {
    auto* s = Formular<frmNPK1>("frmNPK1");
    s->show();  // visibility of the control groups is checked as the user sees it
    return s;
  }
  static int NminZeilen(const QString& bedingung = "1") {
    QSqlQuery q(cnDaten());
    q.exec("SELECT COUNT(*) FROM Nmin WHERE " + bedingung);
    q.next();
    return q.value(0).toInt();
  }
  static void Neu() {
    FormulareZuruecksetzen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Which control groups show: calendar, Nmin, send, area, bed.
  static QString Gruppen(frmNPK1* s) {
    QString g;
    for (QWidget* w : std::initializer_list<QWidget*>{s->calStart, s->txtNmin, s->cmbSenden,
                                                      s->txtFlaeche, s->txtLaenge})
      g += w->isVisible() ? "x" : "-";
    return g;
  }
};
}  // namespace

TEST_F(KulturSeiteTest, LadenOhneKultur) {
  auto* s = Seite();
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
  EXPECT_EQ(Einst().strLexikonAnzeige, "NaehrstoffbedarfAllgemein");
  EXPECT_EQ(Gruppen(s), "---x-");
  EXPECT_EQ(s->lblTitel->text(), "Wählen Sie die Kultur aus, die Sie düngen möchten");
  EXPECT_EQ(s->txtFlaeche->text(), "12,5");
  EXPECT_TRUE(s->txtNPK->toPlainText().isEmpty());
  EXPECT_FALSE(s->cmbNext->isEnabled());
  EXPECT_TRUE(Ber().blnDauerKultur);
}

TEST_F(KulturSeiteTest, AuswahlImBaum) {
  auto* s = Seite();
  // a group chooses nothing
  Klicken(s, "Ku1007");
  EXPECT_TRUE(Ber().strKulturNr.isEmpty());
  EXPECT_FALSE(s->cmbNext->isEnabled());

  Klicken(s, "Ku1010");
  EXPECT_EQ(Ber().strKulturNr, "Ku1010");
  EXPECT_EQ(s->txtNPK->toPlainText(), "Blumenkohl");
  EXPECT_EQ(Gruppen(s), "xxxx-");
  EXPECT_TRUE(s->lblTitel->text().startsWith("Gewählte Kultur: Blumenkohl, geben Sie noch"));
  EXPECT_TRUE(s->cmbNext->isEnabled());
  EXPECT_FALSE(Ber().blnDauerKultur);

  // a single crop chooses the crop that stands for its group
  Klicken(s, "Ku1100");
  EXPECT_EQ(Ber().strKulturNr, "Ku1009");
  EXPECT_EQ(s->txtNPK->toPlainText(), "Kräuter, mehrjährig (Oregano, Salbei & Thymian)");
  EXPECT_EQ(Gruppen(s), "---x-");
  EXPECT_EQ(s->lblTitel->text(), "Gewählte Kultur: Kräuter, mehrjährig");

  Klicken(s, "Ku1007");
  EXPECT_EQ(Ber().strKulturNr, "Ku1009");
  EXPECT_EQ(s->txtNPK->toPlainText(), "Kräuter, mehrjährig (Oregano, Salbei & Thymian)");

  Klicken(s, "Ku1040");  // a crop of the lawn group
  EXPECT_EQ(Gruppen(s), "---x-");
  EXPECT_EQ(s->lblTitel->text(), "Gewählte Kultur: Zierrasen");
  EXPECT_TRUE(Ber().blnDauerKultur);

  // with data sending on, the send button stays hidden for every crop
  Einst().strDatenAufServer = "Wahr";
  FormulareGestalten("frmNPK1");
  Klicken(s, "Ku1010");
  EXPECT_EQ(Gruppen(s), "xx-x-");
}

// The settings window's switch sets the value and runs the layout pass: the open page
// follows it both ways, and a crop without a calendar never shows the button.
TEST_F(KulturSeiteTest, DatensendenSchaltetDenSendeknopfDerOffenenSeite) {
  auto* s = Seite();
  Klicken(s, "Ku1010");
  EXPECT_EQ(Gruppen(s), "xxxx-");
  Einst().strDatenAufServer = "Wahr";
  FormulareGestalten();
  EXPECT_EQ(Gruppen(s), "xx-x-");
  Einst().strDatenAufServer = "Falsch";
  FormulareGestalten();
  EXPECT_EQ(Gruppen(s), "xxxx-");
  Klicken(s, "Ku1040");
  FormulareGestalten();
  EXPECT_EQ(Gruppen(s), "---x-");
}

TEST_F(KulturSeiteTest, MischkulturenDerFlaeche) {
  Plan("ID020420260900004321", "Fl1001", "2026-04-02 09:00:00");
  Plan("ID150320261200001234", "Fl1001", "2026-03-15 12:00:00");
  Plan("ID010120261200009999", "Fl1002", "2026-01-01 12:00:00");
  auto* s = Seite();
  QTreeWidgetItem* kopf = Knoten(s->trvNPK, "Fl1001");
  ASSERT_TRUE(kopf);
  EXPECT_EQ(KnotenKey(kopf->parent()), "Ku1089");
  EXPECT_EQ(kopf->text(0), "Auf der Fläche geplante Mischkulturen");
  ASSERT_EQ(kopf->childCount(), 2);
  EXPECT_EQ(kopf->child(0)->text(0), "Planung vom 15.03.2026");
  EXPECT_EQ(kopf->child(1)->text(0), "Planung vom 02.04.2026");

  Klicken(s, "Fl1001");  // the heading chooses nothing
  EXPECT_TRUE(Ber().strKulturNr.isEmpty());

  Klicken(s, "ID150320261200001234");
  EXPECT_EQ(Ber().strKulturNr, "ID150320261200001234");
  EXPECT_EQ(s->txtNPK->toPlainText(), "Planung vom 15.03.2026");
  EXPECT_EQ(Gruppen(s), "-x--x");
  EXPECT_EQ(s->txtLaenge->text(), "4,0");
  EXPECT_EQ(s->txtBreite->text(), "2,5");
  EXPECT_TRUE(s->lblTitel->text().startsWith("Geben Sie die Länge und Breite der Fläche ein"));

  // a new plan on a plot whose stored width is 0
  Neu();
  Ber().strFlaechenNr = "Fl1002";
  s = Seite();
  Klicken(s, "Ku1090");
  EXPECT_EQ(s->txtNPK->toPlainText(), "Neue Planung am 04.05.2026");
  EXPECT_EQ(s->txtBreite->text(), "");
  EXPECT_FLOAT_EQ(Ber().sngFlaeche, 12.5f);
  EXPECT_EQ(Gruppen(s), "-x--x");
}

TEST_F(KulturSeiteTest, WeiterFuerKulturen) {
  struct Fall {
    QString knoten, seite;
  };
  const Fall faelle[] = {{"Ku1010", "NPK2"}, {"Ku1040", "NPK2b"}, {"Ku1102", "NPK2b"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.knoten.toStdString());
    auto* s = Seite();
    Klicken(s, f.knoten);
    Ber().sngZuschlagGD = 4;  // a green-manure answer from an earlier pass
    s->cmbNext_MouseUp();
    EXPECT_EQ(Einst().strFensterZeigen, f.seite);
    // it counts only where the question is asked again
    EXPECT_EQ(Ber().sngZuschlagGD, f.seite == "NPK2" ? 4.0f : 0.0f);
    EXPECT_TRUE(FormularGeladen("frm" + f.seite));
    EXPECT_TRUE(FormularGeladen("frmTitel"));
    EXPECT_FALSE(FormularGeladen("frmNPK1"));
    EXPECT_GT(Ber().sngNBedarf, 0);
    EXPECT_EQ(Ber().datKulturbeginn, QDate(2026, 5, 4));
    EXPECT_FLOAT_EQ(Ber().sngNmin, -1);  // empty box: nothing stored
    EXPECT_EQ(NminZeilen(), 0);
    Neu();
    BerechnungZuruecksetzen(1);
  }
}

TEST_F(KulturSeiteTest, WeiterVerweigert) {
  auto* s = Seite();
  s->cmbNext_MouseUp();  // no crop
  ASSERT_EQ(Meldungen().size(), 1);
  EXPECT_TRUE(Meldungen()[0].startsWith("Fehler Nr. 102:"));

  Klicken(s, "Ku1090");
  struct Fall {
    QString laenge, breite;
  };
  // bed sizes: a missing or a zero length or width is refused
  for (const Fall& f : {Fall{"4", ""}, Fall{"", "2"}, Fall{"4", "0"}, Fall{"0,0", "2"}}) {
    s->txtLaenge->setText(f.laenge);
    s->txtBreite->setText(f.breite);
    s->cmbNext_MouseUp();
    EXPECT_TRUE(Meldungen().last().startsWith("Fehler Nr. 104:")) << f.laenge.toStdString();
  }
  EXPECT_EQ(Meldungen().size(), 5);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");

  // a crop's bed without area: every amount would be 0 g and the plan would advise nothing
  Klicken(s, "Ku1010");
  for (const QString& flaeche : {QString(), QStringLiteral("0"), QStringLiteral("0,0")}) {
    s->txtFlaeche->setText(flaeche);
    s->txtFlaeche_LostFocus();
    s->trvNPK->setFocus();  // the keyboard elsewhere, as after the click on Next
    s->cmbNext_MouseUp();
    EXPECT_TRUE(Meldungen().last().startsWith("Fehler Nr. 101:")) << flaeche.toStdString();
    EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
    EXPECT_EQ(Ber().sngNBedarf, 0);
    // the cursor back in the box to mend
    EXPECT_EQ(s->focusWidget(), s->txtFlaeche) << flaeche.toStdString();
  }
  EXPECT_EQ(Meldungen().size(), 8);
  s->txtFlaeche->setText("0,5");
  s->txtFlaeche_LostFocus();

  // a Nmin text that is no number stops Next before anything is computed
  s->txtNmin->setText("4x");
  s->cmbNext_MouseUp();
  EXPECT_TRUE(Meldungen().last().startsWith("Fehler Nr. 105:"));
  EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
  EXPECT_EQ(Ber().sngNBedarf, 0);
  EXPECT_EQ(NminZeilen(), 0);
}

// An area or bed no garden reaches is refused with the plot editor's message, naming the
// box, and the cursor goes back into that box; the ceilings themselves lead on.
TEST_F(KulturSeiteTest, MasseUeberDerGrenzeVerweigert) {
  const QString fuenfundzwanzig = "1234567890123456789012345";
  struct Fall {
    const char* kultur;
    QString flaeche, laenge, breite;
    const char* box;  // refused in this box; nothing: the next page opens
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Ku1010", "100000", "", "", nullptr, nullptr},
      {"Ku1010", "100000,1", "", "", "txtFlaeche", "Die Fläche muss zwischen 0 und 100000 m² liegen."},
      {"Ku1010", fuenfundzwanzig, "", "", "txtFlaeche", "Die Fläche muss zwischen 0 und 100000 m² liegen."},
      {"Ku1090", "", "1000", "100", nullptr, nullptr},
      {"Ku1090", "", "1000,5", "2", "txtLaenge", "Die Länge muss zwischen 0 und 1000 m liegen."},
      {"Ku1090", "", "4", fuenfundzwanzig, "txtBreite", "Die Breite muss zwischen 0 und 1000 m liegen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.kultur) + " " + f.flaeche.toStdString() + " " +
                 f.laenge.toStdString() + " x " + f.breite.toStdString());
    auto* s = Seite();
    Klicken(s, f.kultur);
    s->txtFlaeche->setText(f.flaeche);
    s->txtFlaeche_LostFocus();
    s->txtLaenge->setText(f.laenge);
    s->txtBreite->setText(f.breite);
    s->trvNPK->setFocus();
    GezeigteMeldungen().clear();
    s->cmbNext_MouseUp();
    if (!f.box) {
      EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
      EXPECT_NE(Einst().strFensterZeigen, "NPK1");
    } else {
      EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8(f.meldung)});
      EXPECT_EQ(Einst().strFensterZeigen, "NPK1");
      ASSERT_TRUE(s->focusWidget());
      EXPECT_EQ(s->focusWidget()->objectName(), f.box);
    }
    Neu();
  }
}

TEST_F(KulturSeiteTest, WeiterZumPlaner) {
  Plan("ID150320261200001234", "Fl1001", "2026-03-15 12:00:00");
  const std::pair<QString, QString> faelle[] = {{"Ku1090", "Neue Planung am 04.05.2026"},
                                                {"ID150320261200001234", "Planung vom 15.03.2026"}};
  for (const auto& [knoten, name] : faelle) {
    auto* s = Seite();
    Klicken(s, knoten);
    s->txtLaenge->setText("3,5");
    s->cmbNext_MouseUp();
    EXPECT_EQ(Einst().strFensterZeigen, "MKEditor") << knoten.toStdString();
    auto* planer = qobject_cast<frmMKEditor*>(GeladenesFormular("frmMKEditor"));
    ASSERT_TRUE(planer);
    EXPECT_EQ(planer->lblName->text(), name);
    EXPECT_EQ(planer->lblNameTag(), knoten.startsWith("ID") ? knoten : QString());
    EXPECT_FALSE(FormularGeladen("frmNPK1"));
    EXPECT_FLOAT_EQ(Ber().sngLaenge, 3.5f);
    EXPECT_FLOAT_EQ(Ber().sngBreite, 2.5f);
    EXPECT_EQ(NminZeilen(), 0);
    Neu();
  }
}

// A plan is no permanent crop, whatever the page showed before: opened with no crop (which
// counts as permanent) or after a permanent crop was clicked.
TEST_F(KulturSeiteTest, PlanIstKeineDauerkultur) {
  Plan("ID150320261200001234", "Fl1001", "2026-03-15 12:00:00");
  for (const QString plan : {"Ku1090", "ID150320261200001234"}) {
    for (const QString vorher : {"", "Ku1040"}) {
      SCOPED_TRACE((plan + " nach '" + vorher + "'").toStdString());
      Ber().strKulturNr.clear();
      auto* s = Seite();
      if (!vorher.isEmpty()) Klicken(s, vorher);
      ASSERT_TRUE(Ber().blnDauerKultur);
      Klicken(s, plan);
      EXPECT_FALSE(Ber().blnDauerKultur);
      // the bed layout and its line still win over the crop layout
      EXPECT_EQ(Gruppen(s), "-x--x");
      EXPECT_EQ(s->lblTitel->text(), kBeetAnweisung);
      Neu();
    }
  }
}

// The calendar itself stands on the highlight colour, as its frame does, and every day's
// text reads on it, the weekend's too.
TEST_F(KulturSeiteTest, KalenderAufDerHellenFarbe) {
  auto* s = Seite();
  Klicken(s, "Ku1010");
  const QColor hell = HelleFarbe();
  EXPECT_EQ(s->shpCal->palette().color(QPalette::Window), hell);
  EXPECT_EQ(s->calStart->palette().color(QPalette::Base), hell);
  const QImage bild = s->calStart->grab().toImage();
  int helle = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) helle += QColor(bild.pixel(x, y)) == hell;
  EXPECT_GT(helle, bild.width() * bild.height() / 2);
  QList<QColor> texte = {s->calStart->palette().color(QPalette::Text),
                         s->calStart->palette().color(QPalette::Disabled, QPalette::Text)};
  for (Qt::DayOfWeek tag : {Qt::Saturday, Qt::Sunday})
    texte << s->calStart->weekdayTextFormat(tag).foreground().color();
  for (const QColor& text : texte) EXPECT_GE(Kontrast(text, hell), 4.5) << text.name().toStdString();
}

TEST_F(KulturSeiteTest, NminSpeichernUndEinlesen) {
  auto* s = Seite();
  Klicken(s, "Ku1010");
  s->calStart->setSelectedDate(QDate(2026, 4, 20));
  s->txtNmin->setText("45");
  s->comNmin->setCurrentIndex(2);
  EXPECT_EQ(Ber().intNminEinheit, 2);
  EXPECT_TRUE(s->NminSpeichern());
  EXPECT_FLOAT_EQ(Ber().sngNmin, 45);
  EXPECT_EQ(
      NminZeilen("FlaechenNr = 'Fl1001' AND Datum = '2026-04-20' AND Nmin = 45 AND Einheit = 2"),
      1);

  // another day: an empty box and the first unit
  s->calStart->setSelectedDate(QDate(2026, 4, 21));
  EXPECT_EQ(Ber().datKulturbeginn, QDate(2026, 4, 21));
  EXPECT_EQ(s->txtNmin->text(), "");
  EXPECT_EQ(s->comNmin->currentText(), "mg NO3/l");
  EXPECT_EQ(Ber().intNminEinheit, 0);
  // back to the stored day
  s->calStart->setSelectedDate(QDate(2026, 4, 20));
  EXPECT_EQ(s->txtNmin->text(), "45");
  EXPECT_EQ(s->comNmin->currentText(), "kg N/ha");
  EXPECT_EQ(Ber().intNminEinheit, 2);

  // the month buttons: 30 days, across the month's end and in a leap year
  s->calStart->setSelectedDate(QDate(2024, 1, 31));
  s->cmbForward_Click();
  EXPECT_EQ(s->calStart->selectedDate(), QDate(2024, 3, 1));
  EXPECT_EQ(s->lblCal->text(), "März 2024");
  EXPECT_EQ(Ber().datKulturbeginn, QDate(2024, 3, 1));
  s->cmbPrevious_Click();
  EXPECT_EQ(s->calStart->selectedDate(), QDate(2024, 1, 31));
  EXPECT_EQ(s->lblCal->text(), "Januar 2024");

  // an empty box on a day with a row stores nothing and leaves the row
  s->calStart->setSelectedDate(QDate(2026, 4, 20));
  s->txtNmin->clear();
  s->cmbNext_MouseUp();
  EXPECT_FLOAT_EQ(Ber().sngNmin, -1);
  EXPECT_EQ(NminZeilen("Nmin = 45"), 1);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
}

TEST_F(KulturSeiteTest, RueckkehrStelltWiederHer) {
  auto& b = Ber();
  b.strKulturNr = "Ku1010";
  b.datKulturbeginn = QDate(2026, 4, 20);
  b.sngNmin = 30;
  b.intNminEinheit = 1;
  auto* s = Seite();
  EXPECT_EQ(s->txtNPK->toPlainText(), "Blumenkohl");
  EXPECT_TRUE(Knoten(s->trvNPK, "Ku1007")->isExpanded());
  EXPECT_TRUE(s->cmbNext->isEnabled());
  EXPECT_EQ(s->lblTitel->text(), "Wählen Sie die Kultur aus, die Sie düngen möchten");
  EXPECT_EQ(s->calStart->selectedDate(), QDate(2026, 4, 20));
  EXPECT_EQ(s->lblCal->text(), "April 2026");
  EXPECT_EQ(s->txtNmin->text(), "30");
  EXPECT_EQ(s->comNmin->currentIndex(), 1);

  // a layout pass keeps what the user chose and typed
  s->txtNmin->setText("31");
  s->txtFlaeche->setText("20");
  FormulareGestalten("frmNPK1");
  EXPECT_EQ(s->calStart->selectedDate(), QDate(2026, 4, 20));
  EXPECT_EQ(s->txtNmin->text(), "31");
  EXPECT_EQ(s->txtFlaeche->text(), "20");

  // Back clears the crop and keeps the plot
  s->cmbBack_MouseUp();
  EXPECT_TRUE(b.strKulturNr.isEmpty());
  EXPECT_EQ(b.strFlaechenNr, "Fl1001");
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
  EXPECT_TRUE(FormularGeladen("frmNPK"));
  Neu();

  // Cancel clears everything
  b.strKulturNr = "Ku1010";
  s = Seite();
  s->cmbAbbruch_Click();
  EXPECT_TRUE(b.strFlaechenNr.isEmpty());
  EXPECT_TRUE(b.strKulturNr.isEmpty());
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
}

TEST_F(KulturSeiteTest, TastenUndHilfe) {
  auto* s = Seite();
  Klicken(s, "Ku1040");  // a permanent crop: Enter in the area box goes to Next
  s->txtFlaeche->setFocus();
  QTest::keyClick(s->txtFlaeche, Qt::Key_Return);
  EXPECT_EQ(s->focusWidget(), s->cmbNext);
  Klicken(s, "Ku1010");
  s->txtFlaeche->setFocus();
  QTest::keyClick(s->txtFlaeche, Qt::Key_Return);
  // the calendar hands its focus to its table of days
  EXPECT_TRUE(s->calStart->isAncestorOf(s->focusWidget()));
  s->txtNmin->setFocus();
  QTest::keyClicks(s->txtNmin, "12.5x");
  EXPECT_EQ(s->txtNmin->text(), "12,5");
  QTest::keyClick(s->txtNmin, Qt::Key_Return);
  EXPECT_EQ(s->focusWidget(), s->comNmin);

  QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(s, &f1);
  EXPECT_EQ(hilfe_, QStringList({"Berechnung_2.htm"}));

  // Next holding the keyboard acts on Return as on a click
  s->cmbNext->setFocus();
  QTest::keyClick(s->cmbNext, Qt::Key_Return);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK2");
}

TEST_F(KulturSeiteTest, SendenOhneServerBehaeltDenWert) {
  const QByteArray vorher = qgetenv("KEP_SERVER");
  qputenv("KEP_SERVER", "127.0.0.1:1:1");  // nothing listens there
  ServerZuruecksetzen();
  ServerAdresseSetzen();
  auto* s = Seite();
  Klicken(s, "Ku1010");
  s->txtNmin->setText("20");
  s->cmbSenden_Click();
  EXPECT_EQ(Meldungen(), QStringList({"Um die Daten zu übertragen, benötigen Sie eine aktive "
                                      "Internetverbindung"}));
  EXPECT_EQ(NminZeilen("Nmin = 20 AND Datum = '2026-05-04'"), 1);
  EXPECT_FALSE(s->blnNminGesendet());
  EXPECT_TRUE(s->cmbSenden->isEnabled());
  // an empty box: nothing to send and nothing stored
  s->txtNmin->clear();
  s->cmbSenden_Click();
  EXPECT_EQ(NminZeilen(), 1);
  if (vorher.isEmpty())
    qunsetenv("KEP_SERVER");
  else
    qputenv("KEP_SERVER", vorher);
  ServerZuruecksetzen();
}

TEST_F(KulturSeiteTest, SendenSpeichertAufDemServer) {
  if (qEnvironmentVariableIsEmpty("KEP_TEST_SERVER"))
    GTEST_SKIP()
        << "Testserver laufen nicht (KEP_TEST_SERVER fehlt): eval \"$(tests/servers/start)\"";
  ServerZuruecksetzen();
  ServerAdresseSetzen();
  const auto& z = Server();
  QSqlDatabase c = QSqlDatabase::contains("test_calc_nmin")
                       ? QSqlDatabase::database("test_calc_nmin", false)
                       : QSqlDatabase::addDatabase("QMYSQL", "test_calc_nmin");
  c.setHostName(z.strServer == "localhost" ? "127.0.0.1" : z.strServer);
  c.setPort(z.intDBPort);
  c.setDatabaseName(kDBDatenerfassung);
  c.setUserName(z.strDBBenutzer);
  c.setPassword(z.strDBPasswort);
  ASSERT_TRUE(c.open()) << c.lastError().text().toStdString();
  const QString id = Einst().strProgrammID;
  auto entfernt = [&] {
    QSqlQuery q(c);
    q.prepare("SELECT Nmin, Einheit, Datum, FlaechenID FROM nmin WHERE Programmid = ?");
    q.addBindValue(id);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList zeilen;
    while (q.next())
      zeilen << QStringList{q.value(0).toString(), q.value(1).toString(),
                            q.value(2).toDate().toString(Qt::ISODate), q.value(3).toString()}
                    .join(' ');
    return zeilen;
  };
  QSqlQuery(c).exec("DELETE FROM nmin WHERE Programmid = '" + id + "'");

  auto* s = Seite();
  Klicken(s, "Ku1010");
  s->calStart->setSelectedDate(QDate(2026, 4, 20));
  s->txtNmin->setText("12,5");
  s->comNmin->setCurrentIndex(1);
  s->cmbSenden_Click();
  EXPECT_TRUE(s->cmbSenden->isEnabled());
  EXPECT_EQ(entfernt(), QStringList({"12 1 2026-04-20 Fl1001"}));
  EXPECT_EQ(NminZeilen("Nmin = 12.5 AND Einheit = 1"), 1);
  EXPECT_TRUE(s->blnNminGesendet());

  // a value changed after the send is stored again by Next (sending is off: not sent)
  s->txtNmin->setText("14");
  EXPECT_FALSE(s->blnNminGesendet());
  s->cmbNext_MouseUp();
  EXPECT_EQ(NminZeilen("Nmin = 14"), 1);
  EXPECT_FLOAT_EQ(Ber().sngNmin, 14);
  EXPECT_EQ(entfernt(), QStringList({"12 1 2026-04-20 Fl1001"}));

  QSqlQuery(c).exec("DELETE FROM nmin WHERE Programmid = '" + id + "'");
  c.close();
  ServerZuruecksetzen();
}
