/*
 * Switches between pages by key: the page table gives the form name, and the form register loads
 * and finds the window. It also keeps the main window's title and the breadcrumb step in line with
 * a key.
 */
#include "shell/ui/Navigation.h"

#include <QWidget>

#include "data/Einstellungen.h"
#include "shell/Seitentabelle.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmBrotkrume.h"

void FormulareEntladen() {
  static const QStringList bleiben = {"mdiZentral", "frmBrotkrume", "frmToolbar"};
  // The list of names is a copy, so unloading inside the loop does not disturb it.
  for (const QString& name : GeladeneFormulare())
    if (!bleiben.contains(name)) FormularEntladen(name);
}

void TitelSetzen() {
  // While the intro is loaded, the title stays as it is.
  if (FormularGeladen("frmIntro")) return;
  if (QWidget* haupt = GeladenesFormular("mdiZentral"))
    haupt->setWindowTitle(TitelFuerSchluessel(Einst().strFensterZeigen));
}

void BrotkrumeAktualisieren(const QString& schluessel) {
  if (auto* brotkrume = Formular<frmBrotkrume>("frmBrotkrume"))
    brotkrume->SchrittSetzen(BrotkrumenSchrittFuer(schluessel));
}

bool SeiteZeigen(const QString& schluessel) {
  const auto seite = SeiteZumSchluessel(schluessel);
  if (!seite) return false;
  QWidget* w = Formular(seite->fenster);
  if (!w) return false;
  w->show();
  w->raise();
  // Raising the page would cover the title strip, so a visible strip is raised after it.
  if (QWidget* titel = GeladenesFormular("frmTitel"); titel && titel->isVisible()) titel->raise();
  return true;
}

QString HauptfensterTitel() {
  QWidget* haupt = GeladenesFormular("mdiZentral");
  return haupt ? haupt->windowTitle() : QString();
}

void SeiteWiederZeigen() {
  QString schluessel = Einst().strFensterZeigen;
  // "Kein" or a key without a page leads to "Analysenwerte"; the stored setting is not changed.
  if (schluessel == "Kein" || !SeiteZumSchluessel(schluessel)) schluessel = "Analysenwerte";
  // the crop page has no room for the strip: it would cover the page's instructions
  static const QStringList mitTitel = {"MKEditor", "NPK2", "NPK2b", "NPK3"};
  // Shown before the page, because SeiteZeigen() raises the strip only when it is already visible.
  if (mitTitel.contains(schluessel)) Formular("frmTitel")->show();
  SeiteZeigen(schluessel);
}
