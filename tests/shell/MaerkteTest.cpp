// The garden-centre choice on its own: list, OK, cancel, an empty table.
#include <QComboBox>
#include <QPointer>
#include <QTimer>

#include "ShellFixture.h"
#include "data/Einstellungen.h"
#include "data/ui/frmMaerkte.h"
#include "layout/ui/Knopf.h"
#include "platform/Registry.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmIntro.h"

TEST(Marktliste, EintragText) {
  EXPECT_EQ(MarktEintragText("Adorf", "x"), "Adorf");
  EXPECT_EQ(MarktEintragText("Bedorf", "Nord"), "Bedorf - Nord");
  EXPECT_EQ(MarktEintragText("Cedorf", ""), "Cedorf - ");
}

TEST_F(ShellTest, MarktlisteSortiertUndErsterGewaehlt) {
  ProgrammordnerAnlegen({{3, QString::fromUtf8("Öhringen"), "x"}, {4, "Zell", "x"},
                         {5, "Adorf", "x"}, {6, "Bedorf", QString::fromUtf8("Süd")},
                         {7, "Bedorf", "Nord"}},
                        false);
  QPointer<frmMaerkte> m = new frmMaerkte;
  QStringList texte;
  for (int i = 0; i < m->cobMaerkte->count(); ++i) texte << m->cobMaerkte->itemText(i);
  EXPECT_EQ(texte, (QStringList{"Adorf", "Bedorf - Nord", QString::fromUtf8("Bedorf - Süd"),
                                QString::fromUtf8("Öhringen"), "Zell"}));
  EXPECT_EQ(m->cobMaerkte->currentIndex(), 0);
  EXPECT_FALSE(m->cobMaerkte->isEditable());
  EXPECT_EQ(m->windowTitle(), "Korlam - Ziraderivuzi Beetrat");
  EXPECT_EQ(m->cmdOK->toolTip(), "Auswahl speichern und Programm starten");
  EXPECT_EQ(m->cmdOK->BackColor(), HelleFarbe());
  delete m.data();
}

TEST_F(ShellTest, GrosseMarktnummerBleibtGanz) {
  ProgrammordnerAnlegen({{70000, "Adorf", "x"}}, false);
  Einst().strMarktID = "0000";
  QPointer<frmMaerkte> m = new frmMaerkte;
  m->cmdOK->click();
  EXPECT_EQ(Einst().strMarktID, "70000");
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_LOCAL_MACHINE,
                              "Software\\VEK-Software\\Kep\\Markt", "MarktID")
                .value_or(""),
            "70000");
  Aufraeumen();
  EXPECT_TRUE(m.isNull());  // unloaded
}

TEST_F(ShellTest, LeereMarkttabelleLaesstNurAbbrechen) {
  ProgrammordnerAnlegen({}, false);
  Einst().strMarktID = "0000";
  QPointer<frmMaerkte> m = new frmMaerkte;
  EXPECT_EQ(m->cobMaerkte->count(), 0);
  EXPECT_FALSE(m->cmdOK->isEnabled());
  m->cmdOK_Click();  // even when called directly: nothing chosen, nothing stored
  EXPECT_EQ(Einst().strMarktID, "0000");
  m->cmdAbbruch->click();
  Aufraeumen();
  EXPECT_TRUE(m.isNull());
}

TEST_F(ShellTest, SchliessenStartetDenIntroTimerNurMitIntro) {
  ProgrammordnerAnlegen(StandardMaerkte(), false);
  Einst().strMarktID = "0000";
  auto* intro = qobject_cast<frmIntro*>(Formular("frmIntro"));
  ASSERT_TRUE(intro);
  EXPECT_FALSE(intro->timIntro->isActive());
  auto* m = new frmMaerkte;
  m->show();
  m->close();  // the close box
  EXPECT_TRUE(intro->timIntro->isActive());
  EXPECT_EQ(Einst().strMarktID, "0000");
  // from the settings, with a page shown and no intro: the choice changes nothing else
  FormularEntladen("frmIntro");
  Aufraeumen();
  auto* m2 = new frmMaerkte;
  m2->show();
  m2->cobMaerkte->setCurrentIndex(2);
  m2->cmdOK->click();
  EXPECT_EQ(Einst().strMarktID, "17");
  EXPECT_FALSE(FormularGeladen("frmIntro"));
}
