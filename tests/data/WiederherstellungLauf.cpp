// The settings window's restore in a process of its own, as the running program does it:
// both databases open, the question answered "Ja". Every message goes to the standard
// output the moment it is shown, so that a test that kills this process knows what the
// user saw before the end. With the argument "sichern" it makes the shutdown's backup
// instead; with "starten" it only starts.
#include <QCoreApplication>
#include <cstdio>

#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/SystemEinstellungen.h"
#include "data/Wiederherstellung.h"
#include "platform/Dialoge.h"
#include "platform/Gebietsschema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  GebietsschemaSetzen(QLocale(QLocale::German, QLocale::Germany));
  SystemEinstellungenLesen();
  MeldungsAnzeigeSetzen([](const Meldung& m) {
    std::printf("Meldung: %s\n", QString(m.text).replace('\n', "\\n").toUtf8().constData());
    std::fflush(stdout);
    return m.knoepfe == MeldungKnoepfe::JaNein ? MeldungAntwort::Ja : MeldungAntwort::OK;
  });
  DatenbankPfadeSetzen();
  if (!UnterbrocheneWiederherstellungAbschliessen() || !ProgrammDBOeffnen() || !DatenDBOeffnen())
    return 2;
  if (QCoreApplication::arguments().value(1) == "starten") {
    DatenbankenSchliessen();
    return 0;
  }
  if (QCoreApplication::arguments().value(1) == "sichern") {
    const bool gesichert = DatenbankenSichern();
    DatenbankenSchliessen();
    return gesichert ? 0 : 1;
  }
  const WiederherstellungsBericht b = LetzteSicherungWiederherstellen();
  DatenbankenSchliessen();
  if (b.beenden) return 3;
  return b.ergebnis == WiederherstellungsErgebnis::Wiederhergestellt ? 0 : 1;
}
