#include "calc/ui/CalcFenster.h"

#include "calc/ui/frmNPK.h"
#include "calc/ui/frmNPK1.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

void CalcFensterRegistrieren() {
  FormularRegistrieren("frmNPK", [] { return new frmNPK; }, FormularArt::Seite);
  FormularRegistrieren("frmNPK1", [] { return new frmNPK1; }, FormularArt::Seite);
  LayoutBlockRegistrieren("frmNPK", FlaechenSeiteGestalten);
  LayoutBlockRegistrieren("frmNPK1", KulturSeiteGestalten);
}

void MischkulturHinweisZeigen() {}
