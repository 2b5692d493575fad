#include "calc/ui/CalcFenster.h"

#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"

void CalcFensterRegistrieren() {}

void MischkulturHinweisZeigen() {}
