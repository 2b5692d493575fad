// The title strip: crop, plot and analysis date of the current calculation.
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>

#include "ShellFixture.h"
#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmTitel.h"

namespace {
void ausfuehren(QSqlDatabase db, const QString& sql, const QVariantList& werte) {
  QSqlQuery q(db);
  ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
  for (const QVariant& w : werte) q.addBindValue(w);
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

class TitelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgrammordnerAnlegen(StandardMaerkte(), false);
    ausfuehren(cnKep(), "DELETE FROM KulturID WHERE KulturNr IN ('Ku7001', 'Ku7002', 'Ku1089')", {});
    const QString neu = "INSERT INTO KulturID (KulturNr, Bezeichnung, GruppierungNr) VALUES (?, ?, ?)";
    ausfuehren(cnKep(), neu, {"Ku7001", "Rosen", 1002});
    ausfuehren(cnKep(), neu, {"Ku7002", "Feldsalat", 1008});
    ausfuehren(cnKep(), neu, {"Ku1089", "Mischkultur", 1001});
    ausfuehren(cnDaten(), "INSERT INTO FlaechenID (FlaechenNr, Bezeichnung) VALUES (?, ?)",
               {"Fl1000", QString::fromUtf8("Beet am Süd-Zaun")});
    ausfuehren(cnDaten(), "INSERT INTO AnalysenID (AnalysenNr, Datum) VALUES (?, ?)",
               {"An1000", "2025-03-15"});
  }
  frmTitel* laden() {
    FormularEntladen("frmTitel");
    return qobject_cast<frmTitel*>(Formular("frmTitel"));
  }
};
}  // namespace

TEST_F(TitelTest, KulturFlaecheUndDatum) {
  struct Fall {
    QString kultur;
    QString text;
    QString bild;
  };
  const Fall faelle[] = {
      {"Ku7001", "Rosen", "Gr1002"},
      {"Ku7002", "Feldsalat", "Gr1001"},
      {"ID040520261030001234", "Mischkultur", "Gr1001"},
  };
  for (const Fall& f : faelle) {
    Ber().strKulturNr = f.kultur;
    Ber().strFlaechenNr = "Fl1000";
    Ber().strAnalysenNr = "An1000";
    frmTitel* t = laden();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->lblTitel[1]->text(), f.text);
    EXPECT_EQ(t->BildSchluessel(1), f.bild);
    EXPECT_FALSE(t->imgTitel[1]->pixmap().isNull());
    EXPECT_EQ(t->lblTitel[2]->text(), QString::fromUtf8("Beet am Süd-Zaun"));
    EXPECT_EQ(t->BildSchluessel(2), "Flaeche");
    EXPECT_EQ(t->lblTitel[3]->text(), "vom: 15.03.2025");
    EXPECT_EQ(t->BildSchluessel(3), "Datum");
  }
}

TEST_F(TitelTest, FehlendeZeileLaesstDenEintrag) {
  Ber().strKulturNr = "";
  Ber().strFlaechenNr = "Fl1000";
  Ber().strAnalysenNr = "An1000";
  frmTitel* t = laden();
  EXPECT_EQ(t->lblTitel[1]->text(), "");  // no crop chosen: untouched
  EXPECT_EQ(t->lblTitel[2]->text(), QString::fromUtf8("Beet am Süd-Zaun"));
  Ber().strAnalysenNr = "An9999";  // deleted analysis
  Ber().strFlaechenNr = "Fl'0";    // a quote in a key is just text
  t->EintraegeFuellen();
  EXPECT_EQ(t->lblTitel[3]->text(), "vom: 15.03.2025");
  EXPECT_EQ(t->lblTitel[2]->text(), QString::fromUtf8("Beet am Süd-Zaun"));
}

TEST(Titelbilder, KulturgruppenBild) {
  EXPECT_EQ(KulturgruppenBild(1001), "Gr1001");
  EXPECT_EQ(KulturgruppenBild(1006), "Gr1006");
  EXPECT_EQ(KulturgruppenBild(1007), "Gr1001");
  EXPECT_EQ(KulturgruppenBild(0), "Gr1001");  // unknown group: vegetables' picture
}
