// A button whose click ends its own window: the window closed by the window manager while the
// click's work still runs, as a long job's pauses let a close request in. The release is over
// without touching the button that went with its window.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "EchteEingabe.h"
#include "layout/ui/Knopf.h"

TEST(KnopfFensterTest, KlickUeberlebtDasEndeSeinesFensters) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  QPointer<QWidget> fenster = new QWidget;
  fenster->setAttribute(Qt::WA_DeleteOnClose);
  fenster->setWindowTitle("Knopf");
  fenster->resize(300, 120);
  auto* knopf = new Knopf(fenster);
  knopf->setGeometry(20, 20, 160, 40);
  int klicks = 0;
  bool zuEnde = false;
  QObject::connect(knopf, &QAbstractButton::clicked, [&] {
    ++klicks;
    // the user closes the window meanwhile; its deletion comes within the click's own wait
    EchteEingabe::SchliessenAnfordern(fenster);
    zuEnde = EchteEingabe::WartenBis([&] { return fenster.isNull(); }, 5000);
  });
  fenster->show();
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster));
  ASSERT_TRUE(EchteEingabe::Klick(knopf));
  EXPECT_EQ(klicks, 1);
  EXPECT_TRUE(zuEnde) << "das Fenster wurde nicht geschlossen";
  delete fenster;
}
