#include "calc/ui/CalcFenster.h"

#include "calc/ui/frmKompost.h"
#include "calc/ui/frmNPK2.h"
#include "calc/ui/frmNPK2b.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

void CalcFensterRegistrieren() {
  FormularRegistrieren("frmNPK2", [] { return new frmNPK2; }, FormularArt::Seite);
  FormularRegistrieren("frmNPK2b", [] { return new frmNPK2b; }, FormularArt::Seite);
  FormularRegistrieren("frmKompost", [] { return new frmKompost; }, FormularArt::Fenster);
  LayoutBlockRegistrieren("frmNPK2", GruenduengungSeiteGestalten);
  LayoutBlockRegistrieren("frmNPK2b", OrgSubSeiteGestalten);
}

void MischkulturHinweisZeigen() {}
