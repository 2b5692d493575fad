/*
 * Connects the wizard's windows to the shell by name. Each form is registered with a factory that
 * creates it, and the wizard pages also get a layout function under the same name. The
 * mixed-culture notice is separate from this and just passes fixed texts to the information
 * window.
 */
#include "calc/ui/CalcFenster.h"

#include "calc/ui/DuengerMenues.h"
#include "calc/ui/frmDuengerEingabe.h"
#include "calc/ui/frmDuengerInfo.h"
#include "calc/ui/frmKalkEingabe.h"
#include "calc/ui/frmKompost.h"
#include "calc/ui/frmNPK.h"
#include "calc/ui/frmNPK1.h"
#include "calc/ui/frmNPK2.h"
#include "calc/ui/frmNPK2b.h"
#include "calc/ui/frmNPK3.h"
#include "calc/ui/frmVerfahren.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

// The name ties a form to its layout block, so both strings must be changed together. The forms
// registered as Seite each have a block here, while those registered as Fenster have none. The
// names carry the prefix "frm", unlike page keys such as "NPK1" that AssistentSeiteWechseln takes.
void CalcFensterRegistrieren() {
  // The lambda only describes how to build the form; registering it does not run the constructor
  // at this line.
  FormularRegistrieren("frmNPK", [] { return new frmNPK; }, FormularArt::Seite);
  FormularRegistrieren("frmNPK1", [] { return new frmNPK1; }, FormularArt::Seite);
  LayoutBlockRegistrieren("frmNPK", FlaechenSeiteGestalten);
  LayoutBlockRegistrieren("frmNPK1", KulturSeiteGestalten);
  FormularRegistrieren("frmNPK2", [] { return new frmNPK2; }, FormularArt::Seite);
  FormularRegistrieren("frmNPK2b", [] { return new frmNPK2b; }, FormularArt::Seite);
  FormularRegistrieren("frmKompost", [] { return new frmKompost; }, FormularArt::Fenster);
  LayoutBlockRegistrieren("frmNPK2", GruenduengungSeiteGestalten);
  LayoutBlockRegistrieren("frmNPK2b", OrgSubSeiteGestalten);
  FormularRegistrieren("frmNPK3", [] { return new frmNPK3; }, FormularArt::Seite);
  FormularRegistrieren("frmVerfahren", [] { return new frmVerfahren; }, FormularArt::Fenster);
  FormularRegistrieren("frmDuengerInfo", [] { return new frmDuengerInfo; }, FormularArt::Fenster);
  FormularRegistrieren("frmDuengerEingabe", [] { return new frmDuengerEingabe; },
                       FormularArt::Fenster);
  FormularRegistrieren("frmKalkEingabe", [] { return new frmKalkEingabe; }, FormularArt::Fenster);
  LayoutBlockRegistrieren("frmNPK3", DuengerSeiteGestalten);
  // The menus are connected last, when the dialogs above are already registered under their names.
  DuengerMenuesVerbinden();
}

// Reads and changes no calculation state, so it can be called at any point of the page change
// without affecting the result.
void MischkulturHinweisZeigen() {
  DuengerInfoZeigen(QStringLiteral("KEP - Mischkulturen"),
                    QStringLiteral("Ein paar Worte zum Thema Mischkultur:"),
                    QStringLiteral("Es gibt eine Reihe von Punkten, die gegen die Anlage von "
                                   "Mischkulturen im Haus- und Kleingarten sprechen."),
                    QStringLiteral("Mischkultur"));
}
