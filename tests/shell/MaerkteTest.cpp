// The garden-centre choice on its own: list, OK, cancel, an empty table, a store that refuses.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include "ShellFixture.h"
#include "Systemfehler.h"
#include "data/Einstellungen.h"
#include "data/ui/frmMaerkte.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmIntro.h"

TEST(Marktliste, EintragText) {
  EXPECT_EQ(MarktEintragText("Adorf", "x"), "Adorf");
  EXPECT_EQ(MarktEintragText("Bedorf", "Nord"), "Bedorf - Nord");
  EXPECT_EQ(MarktEintragText("Cedorf", ""), "Cedorf - ");
}

TEST_F(ShellTest, MarktlisteSortiert) {
  ProgrammordnerAnlegen({{3, QString::fromUtf8("Öhringen"), "x"}, {4, "Zell", "x"},
                         {5, "Adorf", "x"}, {6, "Bedorf", QString::fromUtf8("Süd")},
                         {7, "Bedorf", "Nord"}},
                        false);
  Einst().strMarktID = "0000";
  QPointer<frmMaerkte> m = new frmMaerkte;
  QStringList texte;
  for (int i = 0; i < m->cobMaerkte->count(); ++i) texte << m->cobMaerkte->itemText(i);
  EXPECT_EQ(texte, (QStringList{"Adorf", "Bedorf - Nord", QString::fromUtf8("Bedorf - Süd"),
                                QString::fromUtf8("Öhringen"), "Zell"}));
  EXPECT_FALSE(m->cobMaerkte->isEditable());
  EXPECT_EQ(m->windowTitle(), "Korlam - Ziraderivuzi Beetrat");
  EXPECT_EQ(m->cmdOK->toolTip(), "Auswahl speichern und Programm starten");
  EXPECT_EQ(m->cmdOK->BackColor(), HelleFarbe());
  delete m.data();
}

// The window shows as chosen only what the user chose: the stored garden centre, or no
// entry at all (OK then waits for a choice), never the first entry in its place.
TEST_F(ShellTest, MarktwahlZeigtNurDieEigeneWahl) {
  ProgrammordnerAnlegen({{5, "Adorf", "x"}, {6, "Bedorf", QString::fromUtf8("Süd")},
                         {7, "Bedorf", "Nord"}},
                        false);
  const struct {
    const char* strMarktID;
    int index;  // Adorf, Bedorf - Nord, Bedorf - Süd
  } faelle[] = {
      {"0000", -1}, {"7", 1}, {"0006", 2}, {"5", 0},
      {"42", -1},  // no longer listed
      {"abc", -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.strMarktID);
    Einst().strMarktID = f.strMarktID;
    QPointer<frmMaerkte> m = new frmMaerkte;
    EXPECT_EQ(m->cobMaerkte->currentIndex(), f.index);
    EXPECT_EQ(m->cmdOK->isEnabled(), f.index >= 0);
    m->cobMaerkte->setCurrentIndex(2);
    EXPECT_TRUE(m->cmdOK->isEnabled());
    delete m.data();
  }
}

TEST_F(ShellTest, GrosseMarktnummerBleibtGanz) {
  ProgrammordnerAnlegen({{70000, "Adorf", "x"}}, false);
  Einst().strMarktID = "0000";
  QPointer<frmMaerkte> m = new frmMaerkte;
  m->cobMaerkte->setCurrentIndex(0);
  m->cmdOK->click();
  EXPECT_EQ(Einst().strMarktID, "70000");
  EXPECT_EQ(RegistryLesen("Markt", "MarktID"), "70000");  // where the next start reads it
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_LOCAL_MACHINE,
                              "Software\\VEK-Software\\Kep\\Markt", "MarktID")
                .value_or(""),
            "70000");
  Aufraeumen();
  EXPECT_TRUE(m.isNull());  // unloaded
}

// A settings file that cannot be written is said when the choice is made, not first at a
// shutdown that a power cut may never let come; the choice holds for this run all the same.
TEST_F(ShellTest, NichtGespeicherteMarktwahlWirdGemeldet) {
  ProgrammordnerAnlegen(StandardMaerkte(), false);
  RegistrySetzen("Markt", "MarktID", "0000");
  const QString datei = RegistryDatei(RegistryWurzel::HKEY_CURRENT_USER);
  ASSERT_TRUE(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup));
  Einst().strMarktID = "0000";
  QPointer<frmMaerkte> m = new frmMaerkte;
  m->cobMaerkte->setCurrentIndex(m->cobMaerkte->findData(9));
  {
    DateirechteWirksam rechte;
    m->cmdOK->click();
  }
  QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.contains(QDir::toNativeSeparators(datei)));
  EXPECT_TRUE(GezeigteMeldungen().first().text.contains("nicht beschreibbar"));
  EXPECT_EQ(GezeigteMeldungen().first().symbol, MeldungSymbol::Warnung);
  EXPECT_EQ(Einst().strMarktID, "9");
  EXPECT_TRUE(Dateiinhalt(datei).contains("MarktID=0000"));
  Aufraeumen();
  EXPECT_TRUE(m.isNull());  // unloaded as after any OK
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
