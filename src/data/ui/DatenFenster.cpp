/*
 * Keeps the services handed in by the caller in one function-local static and registers two window
 * factories through them. DatenDienste hands out that same object, so it holds empty functions
 * until DatenFensterRegistrieren has run.
 */
#include "data/ui/DatenFenster.h"

#include <QDialog>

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
  // Nothing is built here: the registry gets a factory and creates the window when it calls it.
  dienste().registrieren("frmEinstellungen", [] { return new frmEinstellungen; });
  dienste().registrieren("frmFarbWahl", [] { return new frmFarbWahl; });
}

const DatenFensterDienste& DatenDienste() { return dienste(); }

void SchwebendesFensterEinrichten(QDialog* d, const QString& name, const QString& titel) {
  d->setObjectName(name);
  d->setWindowTitle(titel);
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint);
  d->setModal(false);
  QFont schrift = d->font();
  schrift.setPointSize(8);
  d->setFont(schrift);
}
