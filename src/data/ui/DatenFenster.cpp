#include "data/ui/DatenFenster.h"

#include "data/ui/frmEinstellungen.h"
#include "data/ui/frmFarbWahl.h"

namespace {
DatenFensterDienste& dienste() {
  static DatenFensterDienste d;
  return d;
}
}  // namespace

void DatenFensterRegistrieren(DatenFensterDienste d) {
  dienste() = std::move(d);
  if (!dienste().registrieren) return;
  dienste().registrieren("frmEinstellungen", [] { return new frmEinstellungen; });
  dienste().registrieren("frmFarbWahl", [] { return new frmFarbWahl; });
}

const DatenFensterDienste& DatenDienste() { return dienste(); }
