#include "shell/ui/Navigation.h"

#include <QApplication>
#include <QWidget>

#include "data/Einstellungen.h"
#include "shell/Seitentabelle.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/frmBrotkrume.h"

void FormulareEntladen() {
  static const QStringList bleiben = {"mdiZentral", "frmBrotkrume", "frmToolbar"};
  for (const QString& name : GeladeneFormulare())
    if (!bleiben.contains(name)) FormularEntladen(name);
}

void TitelSetzen() {
  if (FormularGeladen("frmIntro")) return;
  if (QWidget* haupt = GeladenesFormular("mdiZentral"))
    haupt->setWindowTitle(TitelFuerSchluessel(Einst().strFensterZeigen));
}

void BrotkrumeAktualisieren(const QString& schluessel) {
  if (auto* brotkrume = Formular<frmBrotkrume>("frmBrotkrume"))
    brotkrume->SchrittSetzen(BrotkrumenSchrittFuer(schluessel));
}

namespace {
// The main menu, the breadcrumb and the title strip stay while the pages change.
bool imRahmen(const QWidget* f) {
  for (const char* name : {"frmToolbar", "frmBrotkrume", "frmTitel"})
    if (const QWidget* r = GeladenesFormular(name); r && (r == f || r->isAncestorOf(f)))
      return true;
  return false;
}
}  // namespace

bool SeiteZeigen(const QString& schluessel) {
  const auto seite = SeiteZumSchluessel(schluessel);
  if (!seite) return false;
  QWidget* w = Formular(seite->fenster);
  if (!w) return false;
  w->show();
  w->raise();
  if (QWidget* titel = GeladenesFormular("frmTitel"); titel && titel->isVisible()) titel->raise();
  // The page that went handed the keyboard on to the next control in line, the main menu's
  // first button, where a Space would leave the wizard: the page shown now takes it.
  if (QWidget* f = QApplication::focusWidget(); !f || imRahmen(f)) w->setFocus();
  return true;
}

QString HauptfensterTitel() {
  QWidget* haupt = GeladenesFormular("mdiZentral");
  return haupt ? haupt->windowTitle() : QString();
}

void SeiteWiederZeigen() {
  QString schluessel = Einst().strFensterZeigen;
  if (schluessel == "Kein" || !SeiteZumSchluessel(schluessel)) schluessel = "Analysenwerte";
  // the crop page has no room for the strip: it would cover the page's instructions
  static const QStringList mitTitel = {"MKEditor", "NPK2", "NPK2b", "NPK3"};
  if (mitTitel.contains(schluessel)) Formular("frmTitel")->show();
  SeiteZeigen(schluessel);
}
