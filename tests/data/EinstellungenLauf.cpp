// The shutdown's save of the settings in a process of its own, so that a test can kill it
// at each of its steps. Every value it saves differs from the one the start loaded.
#include <QCoreApplication>

#include "data/Einstellungen.h"
#include "data/SystemEinstellungen.h"
#include "platform/Gebietsschema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  GebietsschemaSetzen(QLocale(QLocale::German, QLocale::Germany));
  SystemEinstellungenLesen();
  EinstellungenLaden();
  auto& e = Einst();
  for (QString* text :
       {&e.strMarktID, &e.strProgrammVerz, &e.strVersion, &e.strProgrammID, &e.strFensterAnsicht,
        &e.strDatenAufServer, &e.strUpdatebeiStart, &e.strFensterZeigen, &e.strLexikonAnzeige})
    *text += "+";
  for (float* twips : {&e.sngFensterHoehe, &e.sngFensterBreite}) *twips += 15;
  for (qint16* zahl : {&e.intRot, &e.intGruen, &e.intBlau, &e.intDS}) ++*zahl;
  e.datLetzteDS = e.datLetzteDS.addDays(1);
  e.datLetztesUpdate = e.datLetztesUpdate.addDays(1);
  e.blnAnzeigeAktuellFl = !e.blnAnzeigeAktuellFl;
  e.blnImmerOptimal = !e.blnImmerOptimal;
  return EinstellungenSpeichern(e.sngFensterTop + 15, e.sngFensterLeft + 15) ? 0 : 1;
}
