// A program folder with both databases and a main window that the tests start and close.
#pragma once
#include <QPointer>
#include <QString>
#include <functional>

#include "TestUmgebung.h"

class mdiZentral;
class frmMaerkte;

struct MarktZeile {
  int nr;
  QString ort;
  QString zusatz;
};

class ShellTest : public TestUmgebung {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Program folder and databases; the garden centres replace the shipped ones. The
  // databases stay open unless `schliessen`.
  void ProgrammordnerAnlegen(const QList<MarktZeile>& maerkte = StandardMaerkte(),
                             bool schliessen = true);
  static QList<MarktZeile> StandardMaerkte();
  // Neither program folder nor settings: the next start finds nothing of an earlier one.
  void AllesEntfernen();
  void RegistrySetzen(const QString& abschnitt, const QString& name, const QString& wert);
  QString RegistryLesen(const QString& abschnitt, const QString& name);

  // Creates and starts the main window. `imDialog` runs while the garden-centre choice is
  // open (the default cancels it); `dialogGezeigt` counts how often it came.
  mdiZentral* Starten(std::function<void(frmMaerkte*)> imDialog = {});
  // Starts without the first-run dialog and opens the first page at once.
  mdiZentral* StartenMitSeite(const QString& seitenschluessel);
  void Schliessen();
  static void Aufraeumen();  // deletes what was unloaded

  QPointer<mdiZentral> fenster_;
  int dialogGezeigt_ = 0;
};
