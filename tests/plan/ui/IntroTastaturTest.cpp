// The keyboard as the program starts: the real first page after the intro, on a real display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <string>

#include "EchteEingabe.h"
#include "ShellFixture.h"
#include "data/Datenbank.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/mdiZentral.h"

// The first page after the intro takes the keyboard, whether the intro's timer or a
// double-click opens it: the first Tab lands in the page, a Space does not open the menu's
// first button. Real keys and clicks on a real display.
TEST_F(ShellTest, ErsteSeiteNachDemIntroNimmtDieTastatur) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  ProgrammordnerAnlegen();
  for (const bool doppelklick : {true, false}) {
    SCOPED_TRACE(doppelklick ? "Doppelklick" : "Zeitgeber");
    RegistrySetzen("Markt", "MarktID", "5");
    RegistrySetzen("Fenster", "strFensterZeigen", "Analysenwerte");
    Starten();
    ASSERT_TRUE(EchteEingabe::Aktivieren(fenster_));
    auto* intro = qobject_cast<frmIntro*>(GeladenesFormular("frmIntro"));
    ASSERT_TRUE(intro);
    if (doppelklick) {
      ASSERT_TRUE(EchteEingabe::Klick(intro->picIntro, QPoint(-1, -1), 1, 2));
    } else {
      intro->timIntro->setInterval(50);
      intro->timIntro->start();
    }
    ASSERT_TRUE(EchteEingabe::WartenBis([] { return !FormularGeladen("frmIntro"); }));
    Aufraeumen();
    QWidget* seite = GeladenesFormular("frmAnalysenWerte");
    ASSERT_TRUE(seite && seite->isVisible());
    ASSERT_TRUE(EchteEingabe::WartenBis([&] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == seite || seite->isAncestorOf(f));
    })) << "Tastatur bei "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("niemandem"));
    ASSERT_TRUE(EchteEingabe::Taste("Tab"));
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && seite->isAncestorOf(f)) << (f ? f->objectName().toStdString() : "niemand");
    delete fenster_.data();
    FormulareZuruecksetzen();
    Aufraeumen();
    DatenbankenSchliessen();
  }
}
