#include "plan/ui/PlanFenster.h"

#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

void PlanFensterRegistrieren() {}

void MischkulturPlanerZeigen(const QString& name, const QString& mkid) {}
