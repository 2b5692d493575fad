// The fertiliser page's amount line at the largest area the crop page takes: the whole
// sentence is visible, also with a long product name.
#include <QLabel>

#include "DuengerSeiteFixture.h"
#include "shell/ui/Gestalten.h"

namespace {
class MengenzeileTest : public DuengerSeiteTest {};
}  // namespace

TEST_F(MengenzeileTest, GanzerSatzSichtbar) {
  // the page room of a 1366 × 768 screen
  Einst().sngSeitenHoehe = 560 * 15;
  Einst().sngSeitenBreite = 1100 * 15;
  Sql(cnKep(), "UPDATE KalkID SET Bezeichnung = ? WHERE KalkNr = 'Ka1001'",
      {QString("Kohlensaurer Magnesiumkalk aus dem Gartenfachhandel, feinkörnig gemahlen")});
  Sql(cnKep(), "UPDATE DuengerID SET Bezeichnung = ? WHERE DuengerNr = 'Du1003'",
      {QString("Kaliumsulfat mit Magnesium und Schwefel für Gemüse und Obst")});
  Ber().sngFlaeche = 100000;
  RestBedarfBerechnen();
  auto* s = Seite();
  FormulareGestalten("frmNPK3");
  for (const char* nr : {"Du1002", "Du1003", "Du1000", "Ka1001"}) {
    SCOPED_TRACE(nr);
    Klicken(nr);
    QLabel* l = s->lblMenge;
    ASSERT_FALSE(l->text().isEmpty());
    EXPECT_LE(l->heightForWidth(l->contentsRect().width()), l->contentsRect().height())
        << l->text().toStdString() << " " << l->width() << "x" << l->height();
    EXPECT_TRUE(l->isVisible());
  }
}
