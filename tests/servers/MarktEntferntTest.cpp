// An update from the real test servers that drops the user's garden centre, with real keys
// and clicks on a real display: the user is told once, the choice comes back with no entry
// chosen for them, and the next printed plan carries what they chose then, also after a kill
// of the real program right after the choice.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTimer>

#include "EchteEingabe.h"
#include "EchtesProgramm.h"
#include "PdfPruefung.h"
#include "ServerTestUmgebung.h"
#include "data/Datenaktualisierung.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Marktwahl.h"
#include "data/ServerZugang.h"
#include "data/ui/MeldungsFenster.h"
#include "data/ui/frmEinstellungen.h"
#include "data/ui/frmMaerkte.h"
#include "data/ui/frmUpdate.h"
#include "plan/Dokument.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"

namespace {
const QString kBenutzer = QStringLiteral("Software\\VEK-Software\\Kep-Korlam\\Markt");
const QString kMaschine = QStringLiteral("Software\\VEK-Software\\Kep\\Markt");

class MarktEntferntTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    DatenbankenAnlegen();
    Lokal(cnKep(), "DELETE FROM Maerkte");
    for (const QVariantList& m : {QVariantList{17, "Bedorf", "Süd", "Marktplatz 2", "01235", "0123 17"},
                                  QVariantList{5, "Adorf", "x", "Weg 1", "01234", "0123 5"},
                                  QVariantList{9, "Bedorf", "Nord", "Am Hang 4", "01235", "0123 9"}})
      Lokal(cnKep(), "INSERT INTO Maerkte (MarktNr, Ort, Zusatz, Strasse, PLZ, Telefon) VALUES (?,?,?,?,?,?)", m);
    Einst().strMarktID = "17";
    RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, kBenutzer, "MarktID", "17");
    Einst().datLetztesUpdate = QDate(2026, 5, 1).startOfDay();

    // the server's garden centres no longer hold number 17; Cedorf is new
    const QDateTime neu(QDate(2026, 5, 2), QTime(12, 0)), alt(QDate(2020, 1, 1), QTime(0, 0));
    Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)",
             {neu, neu, alt, alt, alt, alt});
    Entfernt(kDBUpdate, "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', 85, "
                        "10, '01.04.2026 08:00:00', '010420260800004321')");
    Entfernt(kDBUpdate, "INSERT INTO maerkte VALUES (5, 'Adorf', 'x', 'Weg 1', '01234', '0123 5')");
    Entfernt(kDBUpdate, "INSERT INTO maerkte VALUES (9, 'Bedorf', 'Nord', 'Am Hang 4', '01235', '0123 9')");
    Entfernt(kDBUpdate, "INSERT INTO maerkte VALUES (23, 'Cedorf', 'x', 'Lindenweg 3', '07654', "
                        "'0765 4321')");

  }
  void TearDown() override {
    if (IsSkipped()) return;
    waechter_.stop();
    MeldungsAnzeigeSetzen(nullptr);
    if (UpdateFenster()) delete UpdateFenster();
    fenster_.reset();
    ServerTestUmgebung::TearDown();
  }

  // What the user meets after pressing the update button: the message box (its text, and
  // Return to read on), then the garden-centre choice, handled by `inDerWahl`.
  struct Gesehen {
    QStringList meldungen;
    int index = -2;
    bool okAn = true;
    QString gespeichert;  // the stored choice while the window is open
    QStringList eintraege;
  };
  Gesehen Aktualisieren(const std::function<void(frmMaerkte*)>& inDerWahl) {
    if (!fenster_) {
      MeldungsFensterEinrichten();  // the real message box, answered with real keys
      fenster_ = std::make_unique<frmEinstellungen>();
      fenster_->Form_Load();
      fenster_->show();
    }
    Gesehen g;
    bool beschaeftigt = false, gewaehlt = false;
    waechter_.setInterval(50);
    waechter_.disconnect();
    QObject::connect(&waechter_, &QTimer::timeout, [&] {
      if (beschaeftigt) return;
      beschaeftigt = true;
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isActiveWindow()) {
        g.meldungen << box->text();
        EchteEingabe::Taste("Return");
      } else if (auto* m = qobject_cast<frmMaerkte*>(modal);
                 m && m->isActiveWindow() && !gewaehlt) {
        gewaehlt = true;
        g.index = m->cobMaerkte->currentIndex();
        g.okAn = m->cmdOK->isEnabled();
        g.gespeichert = RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBenutzer, "MarktID")
                            .value_or(QString());
        for (int i = 0; i < m->cobMaerkte->count(); ++i) g.eintraege << m->cobMaerkte->itemText(i);
        inDerWahl(m);
      }
      beschaeftigt = false;
    });
    waechter_.start();
    EXPECT_TRUE(EchteEingabe::Aktivieren(fenster_.get()));
    EchteEingabe::Klick(fenster_->txtStrip2);  // the tab "Datenbank"
    EXPECT_TRUE(EchteEingabe::WartenBis([this] { return fenster_->cmbUpdate->isVisible(); }));
    EchteEingabe::Klick(fenster_->cmbUpdate);
    EXPECT_TRUE(EchteEingabe::WartenBis([] {
      return UpdateFenster() && !AktualisierungLaeuft() && !QApplication::activeModalWidget();
    }, 20000));
    waechter_.stop();
    return g;
  }

  // The footer line of a plan printed now, as the document carries it.
  QString GedruckteFusszeile() {
    QVector<PlanZeile> zeilen{PlanZeile::Durchgehend("Düngeempfehlung für Kohlrabi"),
                              PlanZeile::Durchgehend("Fläche: 'Beet'"), PlanZeile{}, PlanZeile{},
                              PlanZeile::Durchgehend("Es wird keine Düngung benötigt.")};
    PlanZeile ende;
    ende.Zellen[0].Text = kPlanEnde;
    zeilen << ende;
    const DokumentErgebnis e = DokumentErstellen(zeilen);
    EXPECT_TRUE(e.gespeichert) << e.fehler.toStdString();
    QFile f(e.pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = PdfText(f.readAll());
    for (const QString& zeile : text.split('\n'))
      if (zeile.startsWith("Korlam Vorado-Vudozu")) return zeile.simplified();
    return {};
  }

  std::unique_ptr<frmEinstellungen> fenster_;
  QTimer waechter_;
};
}  // namespace

TEST_F(MarktEntferntTest, MeldungNeueWahlUndDerenFusszeile) {
  const Gesehen g = Aktualisieren([](frmMaerkte* m) {
    // chosen with the keyboard, confirmed with the mouse
    for (int i = 0; i < 3; ++i) EchteEingabe::Taste("Down");
    EchteEingabe::Klick(m->cmdOK);
  });
  EXPECT_EQ(g.meldungen, QStringList{MarktNichtGelistetText("Bedorf - Süd")});
  EXPECT_EQ(g.eintraege, (QStringList{"Adorf", "Bedorf - Nord", "Cedorf"}));
  EXPECT_EQ(g.index, -1);  // nothing chosen for the user
  EXPECT_FALSE(g.okAn);
  EXPECT_EQ(g.gespeichert, "0000");  // the old number never comes back
  EXPECT_EQ(UpdateFenster()->Text().left(31), "Alle Daten wurden aktualisiert.");
  EXPECT_EQ(Einst().strMarktID, "23");
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_LOCAL_MACHINE, kMaschine, "MarktID").value_or(""),
            "23");
  EXPECT_EQ(GedruckteFusszeile(), "Korlam Vorado-Vudozu Cedorf, Lindenweg 3 07654 Cedorf Tel.: 0765 4321");

  // said once: the next update finds the new choice listed and says nothing
  EchteEingabe::Klick(UpdateFenster()->cmdOK);
  ASSERT_TRUE(EchteEingabe::WartenBis([] { return !UpdateFenster(); }));
  ServerVerbindungTrennen(kDBUpdate);
  const Gesehen danach = Aktualisieren([](frmMaerkte* m) { m->reject(); });
  EXPECT_TRUE(danach.meldungen.isEmpty());
  EXPECT_EQ(danach.index, -2);  // no choice offered
  EXPECT_EQ(Einst().strMarktID, "23");
}

TEST_F(MarktEntferntTest, AbgebrocheneWahlLaesstKeinenMarkt) {
  const Gesehen g = Aktualisieren([](frmMaerkte*) { EchteEingabe::Taste("Escape"); });
  EXPECT_EQ(g.meldungen.size(), 1);
  EXPECT_EQ(Einst().strMarktID, "0000");
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBenutzer, "MarktID").value_or(""),
            "0000");
  // no garden-centre address, but the line that presents the program
  EXPECT_TRUE(GedruckteFusszeile().contains("präsentiert")) << GedruckteFusszeile().toStdString();
}

// The real program's update at start drops the centre; the choice made then with real keys
// outlasts a kill right after it, and so does the day of that update: the next start asks
// for no choice and fetches nothing again, and its plans name the centre chosen.
TEST_F(MarktEntferntTest, WahlUndUpdatetagUeberstehenEinenKill) {
  DatenbankenSchliessen();
  const QString datenbank = QStringLiteral("Software\\VEK-Software\\Kep-Korlam\\Datenbank");
  RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, datenbank, "UpdatebeiStart", "Wahr");
  RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, datenbank, "datLetztesUpdate",
                        "01.05.2026");
  const QRegularExpression wahlTitel("^" + QRegularExpression::escape(kMarktwahlTitel) + "$");

  EchtesProgramm p(KEP_PROGRAMM);
  ASSERT_TRUE(p.Starten());
  const QString meldung = p.AktivesFenster(wahlTitel, true);
  ASSERT_FALSE(meldung.isEmpty()) << p.Log().toStdString();
  EXPECT_TRUE(p.LogAbwarten(MarktNichtGelistetText("Bedorf - Süd"))) << p.Log().toStdString();
  EchteEingabe::Taste("Return");
  const QString wahl = p.AktivesFenster(wahlTitel, true, {meldung});
  ASSERT_FALSE(wahl.isEmpty()) << p.Log().toStdString();
  for (const char* taste : {"Down", "Down", "Down", "Tab", "Tab", "space"})  // Cedorf, then OK
    EchteEingabe::Taste(taste);
  ASSERT_TRUE(p.Verschwunden(wahl));
  p.Toeten();

  // an update now would fetch this new centre
  Entfernt(kDBUpdate, "INSERT INTO maerkte VALUES (31, 'Dedorf', 'x', 'Ring 1', '07655', '0765 1')");
  EchtesProgramm danach(KEP_PROGRAMM);
  ASSERT_TRUE(danach.Starten());
  EXPECT_FALSE(
      danach.SeiteAbwarten(QRegularExpression("Ergebnis der Bodenuntersuchung eintragen$")).isEmpty());
  EXPECT_EQ(danach.Beenden(), 0) << danach.Log().toStdString();
  EXPECT_FALSE(danach.Log().contains("Gartenmarktwahl offen")) << danach.Log().toStdString();
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBenutzer, "MarktID").value_or(""),
            "23");
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, datenbank, "datLetztesUpdate")
                .value_or(""),
            QDate::currentDate().toString("dd.MM.yyyy"));
  EinstellungenLaden();  // as the start reads them
  DatenbankPfadeSetzen();
  ASSERT_TRUE(ProgrammDBOeffnen());
  EXPECT_EQ(LokalWert(cnKep(), "SELECT group_concat(MarktNr) FROM (SELECT MarktNr FROM Maerkte "
                               "ORDER BY MarktNr)")
                .toString(),
            "5,9,23");
  EXPECT_EQ(GedruckteFusszeile(), "Korlam Vorado-Vudozu Cedorf, Lindenweg 3 07654 Cedorf Tel.: 0765 4321");
}
