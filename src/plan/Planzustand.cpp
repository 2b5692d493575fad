#include "plan/Planzustand.h"

Planzustand& PlanZ() {
  static Planzustand z;
  return z;
}
