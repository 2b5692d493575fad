#include "data/SystemEinstellungen.h"

#include "data/Einstellungen.h"
#include "platform/Gebietsschema.h"

void SystemEinstellungenLesen() {
  auto& e = Einst();
  const QString trenner = LocaleInfoLesen(LOCALE_SDATE);
  if (trenner == ".") e.strDatumsformat = "dd.mm.yyyy";
  else if (trenner == "/") e.strDatumsformat = "mm/dd/yyyy";
  e.strDezimalzeichen = LocaleInfoLesen(LOCALE_SMONDECIMALSEP);
}
