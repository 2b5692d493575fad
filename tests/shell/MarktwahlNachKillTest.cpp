// The garden centre chosen in the real program, with real keys and clicks on a real display,
// outlasts a kill right after the choice, as a power cut would cut the program off: whichever
// way the choice came, the next start offers no choice and has the centre chosen.
#include <QDir>
#include <QRegularExpression>

#include "EchteEingabe.h"
#include "EchtesProgramm.h"
#include "ShellFixture.h"
#include "data/Datenbank.h"
#include "data/Marktwahl.h"

namespace {
const QRegularExpression kWahlTitel("^" + QRegularExpression::escape(kMarktwahlTitel) + "$");
const QRegularExpression kSeitentitel("Ergebnis der Bodenuntersuchung eintragen$");
}  // namespace

TEST_F(ShellTest, GewaehlterMarktUeberstehtEinenKill) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  enum class Weg { ErsterStart, NichtMehrGelistet, Einstellungen };
  const struct Fall {
    const char* name;
    Weg weg;
    QString vorher;    // the stored choice before the start
    int schritte;      // presses of Down in the list
    QString gewaehlt;  // the centre chosen, by its number
    QString text;      // and by its list text
  } faelle[] = {
      {"erster Start", Weg::ErsterStart, "", 2, "9", "Bedorf - Nord"},
      {"beim Start nicht mehr gelistet", Weg::NichtMehrGelistet, "42", 1, "5", "Adorf"},
      // Adorf is shown as chosen; two down is Bedorf - Süd
      {"in den Einstellungen", Weg::Einstellungen, "5", 2, "17", "Bedorf - Süd"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AllesEntfernen();
    ProgrammordnerAnlegen();
    if (!f.vorher.isEmpty()) RegistrySetzen("Markt", "MarktID", f.vorher);

    EchtesProgramm p(KEP_PROGRAMM);
    ASSERT_TRUE(p.Starten());
    QString wahl;
    if (f.weg == Weg::Einstellungen) {
      const QString haupt = p.SeiteAbwarten(kSeitentitel);
      ASSERT_FALSE(haupt.isEmpty()) << p.Log().toStdString();
      // "Einstellungen", the fifth of the seven menu buttons along the window's top
      ASSERT_TRUE(p.Klicken(haupt, QPoint(p.Groesse(haupt).width() * 9 / 14, 30)));
      ASSERT_FALSE(p.AktivesFenster(QRegularExpression("^Einstellungen$"), true).isEmpty());
      // down the page "Programm" past the two methods and "Hintergrund" to "Markt auswählen"
      for (int i = 0; i < 4; ++i) EchteEingabe::Taste("Tab");
      EchteEingabe::Taste("space");
    } else if (f.weg == Weg::NichtMehrGelistet) {
      const QString meldung = p.AktivesFenster(kWahlTitel, true);
      ASSERT_FALSE(meldung.isEmpty()) << p.Log().toStdString();
      EXPECT_TRUE(p.LogAbwarten(MarktNichtGelistetText(QString()))) << p.Log().toStdString();
      EchteEingabe::Taste("Return");
      wahl = p.AktivesFenster(kWahlTitel, true, {meldung});
    }
    if (wahl.isEmpty()) wahl = p.AktivesFenster(kWahlTitel, true);
    ASSERT_FALSE(wahl.isEmpty()) << p.Log().toStdString();
    for (int i = 0; i < f.schritte; ++i) EchteEingabe::Taste("Down");
    EchteEingabe::Taste("Tab");  // past cancel to OK
    EchteEingabe::Taste("Tab");
    EchteEingabe::Taste("space");
    ASSERT_TRUE(p.Verschwunden(wahl));
    p.Toeten();

    // the next start: no choice, the page at once, and the centre chosen
    EchtesProgramm danach(KEP_PROGRAMM);
    ASSERT_TRUE(danach.Starten());
    EXPECT_FALSE(danach.SeiteAbwarten(kSeitentitel).isEmpty());
    EXPECT_EQ(danach.Beenden(), 0) << danach.Log().toStdString();
    // whole only now that it has ended
    EXPECT_FALSE(danach.Log().contains("Gartenmarktwahl offen")) << danach.Log().toStdString();
    EXPECT_EQ(RegistryLesen("Markt", "MarktID"), f.gewaehlt);
    DatenbankPfadeSetzen();
    ASSERT_TRUE(ProgrammDBOeffnen());
    EXPECT_EQ(GewaehlterMarktText(RegistryLesen("Markt", "MarktID"), cnKep()), f.text);
    DatenbankenSchliessen();
  }
}
