/*
 * Gathers the page room from the settings and the main window, builds the widgets the wizard pages
 * share and carries out the change from one page to another. Layouts start from
 * AssistentRaumLesen, whose values describe the moment of the call, so it has to be read anew
 * after a resize.
 */
#include "calc/ui/AssistentSeite.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTreeWidget>

#include "calc/ui/Baumumbruch.h"
#include "data/Einstellungen.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Klartext.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Navigation.h"

AssistentLayoutEingabe AssistentRaumLesen() {
  const auto& e = Einst();
  AssistentLayoutEingabe in;
  in.seitenHoehe = e.sngSeitenHoehe;
  in.seitenBreite = e.sngSeitenBreite;
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  in.menueHoehe = menue.height;
  // The status bar takes room only while visible; otherwise statusHoehe keeps its default. Its
  // height is in pixels and the layout works in twips, hence the conversion.
  if (auto* haupt = qobject_cast<QMainWindow*>(Hauptfenster()))
    if (haupt->statusBar() && haupt->statusBar()->isVisible())
      in.statusHoehe = TwipsAusPixel(haupt->statusBar()->height());
  in.w1 = MenueKnopfRechteck(1, menue).width;
  in.w4 = MenueKnopfRechteck(4, menue).width;
  in.w6 = MenueKnopfRechteck(6, menue).width;
  const TwipsRechteck k7 = MenueKnopfRechteck(7, menue);
  in.w7 = k7.width;
  in.l7 = k7.left;
  // The setting is kept as text, and any value other than exactly "Wahr" counts as no.
  in.datenAufServer = e.strDatenAufServer == "Wahr";
  return in;
}

QTreeWidget* AssistentBaum(QWidget* seite) {
  auto* baum = new QTreeWidget(seite);
  // The page is the tree's Qt parent and deletes it; the object name lets the tree be found by
  // findChild.
  baum->setObjectName("trvNPK");
  baum->setHeaderHidden(true);
  ZeilenUmbrechen(baum);
  return baum;
}

QLabel* SeitenLabel(QWidget* seite, const QString& name, const QString& text) {
  auto* l = NurText(new QLabel(text, seite));
  l->setObjectName(name);
  return l;
}

void AssistentSeiteWechseln(const QString& schluessel, bool mitTitel) {
  // Unloading has to come first, or it would also hit the page shown further down.
  FormulareEntladen();
  // the crop page has no room for the strip: it would cover the page's instructions
  if (schluessel == QLatin1String("NPK1")) mitTitel = false;
  // The strip is skipped silently when its form is not registered.
  if (mitTitel && FormularRegistriert("frmTitel")) Formular("frmTitel")->show();
  // The key is recorded before the page is shown, and the caption is set last, once the new page
  // is in place.
  Einst().strFensterZeigen = schluessel;
  SeiteZeigen(schluessel);
  TitelSetzen();
}
