#include "plan/ui/PlanFenster.h"

#include "plan/ui/frmNPK4.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

void PlanFensterRegistrieren() {
  FormularRegistrieren(
      "frmNPK4", [] { return new frmNPK4; }, FormularArt::Seite);
  LayoutBlockRegistrieren("frmNPK4", PlanSeiteGestalten);
}

void MischkulturPlanerZeigen(const QString& name, const QString& mkid) {}
