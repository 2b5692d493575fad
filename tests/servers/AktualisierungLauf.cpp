// The reference-data update in a process of its own, as the running program does it: the
// databases open, what a killed update left settled as at the start, then the update
// without its pauses against the servers of KEP_SERVER. Every message goes to the standard
// output the moment it is shown. With "start", only the settling of what a killed update
// left, as the program's start does it.
#include <QCoreApplication>
#include <cstdio>

#include "data/Datenaktualisierung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "data/SystemEinstellungen.h"
#include "platform/Dialoge.h"
#include "platform/Gebietsschema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  GebietsschemaSetzen(QLocale(QLocale::German, QLocale::Germany));
  SystemEinstellungenLesen();
  EinstellungenLaden();
  MeldungsAnzeigeSetzen([](const Meldung& m) {
    std::printf("Meldung: %s\n", QString(m.text).replace('\n', "\\n").toUtf8().constData());
    std::fflush(stdout);
    return MeldungAntwort::OK;
  });
  ServerAdresseSetzen();
  DatenbankPfadeSetzen();
  if (!ProgrammDBOeffnen() || !DatenDBOeffnen()) return 2;
  const bool abgeschlossen = AbgebrocheneAktualisierungAbschliessen();
  if (argc > 1 && QByteArray(argv[1]) == "start") {
    DatenbankenSchliessen();
    return abgeschlossen ? 0 : 1;
  }
  AktualisierungsAnzeige anzeige;
  AktualisierungsOptionen optionen;
  optionen.pausenFaktor = 0;
  const AktualisierungsBericht b = DatenAktualisierenMit(anzeige, optionen);
  std::printf("Ende: %s\n", b.endText.toUtf8().constData());
  DatenbankenSchliessen();
  return b.ergebnis == AktualisierungsErgebnis::Aktualisiert ? 0 : 1;
}
