/*
 * Gives each shell test clean global state, a filled program folder and a main window that can be
 * started without a user. SetUp and TearDown reset the same process-wide states, so nothing leaks
 * from one test into the next. Starten blocks while the garden-centre dialog is open, so a timer
 * answers the dialog from inside its event loop. Closing a window does not delete it: a test that
 * starts another one deletes the old one first, then resets the forms.
 */
#include "ShellFixture.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTimer>

#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/ui/frmMaerkte.h"
#include "layout/Layoutzustand.h"
#include "platform/Registry.h"
#include "shell/Shellzustand.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/ShellFenster.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/mdiZentral.h"

namespace {
// Ends in a backslash, so a section name such as "Markt" is appended directly.
const QString kSchluessel = QStringLiteral("Software\\VEK-Software\\Kep-Korlam\\");
}

void ShellTest::SetUp() {
  TestUmgebung::SetUp();
  QApplication::setQuitOnLastWindowClosed(false);  // tests close main windows in a row
  ShellFensterRegistrieren();
  ShellzustandZuruecksetzen();
  LayoutzustandZuruecksetzen();
  BerechnungszustandLoeschen();
  StartDiensteSetzen({});
  StatusTextSetzen(QString());
}

void ShellTest::TearDown() {
  // The pointer is null if the test has already deleted the window, and delete accepts that.
  delete fenster_.data();
  FormulareZuruecksetzen();
  Aufraeumen();
  StartDiensteSetzen({});
  BerechnungszustandLoeschen();
  ShellzustandZuruecksetzen();
  TestUmgebung::TearDown();
}

void ShellTest::Aufraeumen() {
  // processEvents alone leaves deferred deletes pending, so they are sent explicitly first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

QList<MarktZeile> ShellTest::StandardMaerkte() {
  return {{17, "Bedorf", QString::fromUtf8("Süd")}, {5, "Adorf", "x"}, {9, "Bedorf", "Nord"}};
}

void ShellTest::ProgrammordnerAnlegen(const QList<MarktZeile>& maerkte, bool schliessen) {
  DatenbankenAnlegen();
  QSqlQuery q(cnKep());
  ASSERT_TRUE(q.exec("DELETE FROM Maerkte"));
  for (const MarktZeile& m : maerkte) {
    q.prepare("INSERT INTO Maerkte (MarktNr, Ort, Zusatz, Strasse, PLZ, Telefon) "
              "VALUES (?, ?, ?, 'Weg 1', '01234', '0123')");
    q.addBindValue(m.nr);
    q.addBindValue(m.ort);
    q.addBindValue(m.zusatz);
    ASSERT_TRUE(q.exec());
  }
  // Closed by default, so that the start under test has to open both databases itself.
  if (schliessen) DatenbankenSchliessen();
}

void ShellTest::AllesEntfernen() {
  QDir(pfad("")).removeRecursively();
  QDir(tmp_->filePath("Konfiguration")).removeRecursively();
}

void ShellTest::RegistrySetzen(const QString& abschnitt, const QString& name,
                               const QString& wert) {
  RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel + abschnitt, name, wert);
}

QString ShellTest::RegistryLesen(const QString& abschnitt, const QString& name) {
  return RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel + abschnitt, name)
      .value_or(QString());
}

mdiZentral* ShellTest::Starten(std::function<void(frmMaerkte*)> imDialog) {
  fenster_ = new mdiZentral;
  QTimer waechter;
  waechter.setInterval(5);
  QObject::connect(&waechter, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<frmMaerkte*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || dialog->objectName().isEmpty()) return;
    ++dialogGezeigt_;
    // Stopped before the callback, so a tick during it cannot answer or count the dialog twice.
    waechter.stop();
    if (imDialog) imDialog(dialog);
    else dialog->cmdAbbruch->click();
  });
  waechter.start();
  fenster_->Starten();
  waechter.stop();
  return fenster_;
}

mdiZentral* ShellTest::StartenMitSeite(const QString& seitenschluessel) {
  // Number 5 is Adorf in StandardMaerkte; a list without it would bring up the choice after all.
  RegistrySetzen("Markt", "MarktID", "5");
  RegistrySetzen("Fenster", "strFensterZeigen", seitenschluessel);
  Starten();
  // Skips the wait for the intro's timer.
  if (auto* intro = qobject_cast<frmIntro*>(GeladenesFormular("frmIntro"))) intro->ProgrammStarten();
  Aufraeumen();
  return fenster_;
}

void ShellTest::Schliessen() {
  if (fenster_) fenster_->close();
  Aufraeumen();
}
