/*
 * Ties the windows to the shell under their form names, so other code can load them by name
 * without knowing their classes. The layout block and the help display are hooked in alongside.
 */
#include "shell/lexikon/ui/LexikonFenster.h"

#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/ui/frmGPL.h"
#include "shell/lexikon/ui/frmHilfe.h"
#include "shell/lexikon/ui/frmLexikon.h"
#include "shell/lexikon/ui/frmUeberKep.h"
#include "shell/lexikon/ui/frmVollbild.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

void LexikonFensterRegistrieren() {
  FormularRegistrieren("frmLexikon", [] { return new frmLexikon; }, FormularArt::Seite);
  FormularRegistrieren("frmVollbild", [] { return new frmVollbild; }, FormularArt::Fenster);
  FormularRegistrieren("frmUeberKep", [] { return new frmUeberKep; }, FormularArt::Fenster);
  FormularRegistrieren("frmGPL", [] { return new frmGPL; }, FormularArt::Fenster);
  LayoutBlockRegistrieren("frmLexikon", LexikonGestalten);
  // the viewer runs beside the program: shown, not waited for, failures ignored
  HilfeAnzeigeSetzen([](const QString& datei, const QString&) {
    // The first call creates the viewer and later ones reuse it.
    frmHilfe* f = HilfeFenster();
    if (!f) return;
    f->ThemaZeigen(datei);
    f->show();
    // An open viewer may lie behind other windows, and show() alone would leave it there.
    f->raise();
    f->activateWindow();
  });
}
