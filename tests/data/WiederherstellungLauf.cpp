// The settings window's restore in a process of its own, as the running program does it:
// both databases open, the question answered "Ja". Every message goes to the standard
// output the moment it is shown, so that a test that kills this process knows what the
// user saw before the end. With the argument "sichern" it makes the shutdown's backup
// instead; with "starten" it only starts, as far as the program's start goes before its
// window (what a killed glossary update left included). A further argument "nein" answers
// every question "Nein".
#include <QCoreApplication>
#include <cstdio>

#include "data/DatenaktualisierungBilder.h"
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
  const bool nein = QCoreApplication::arguments().contains("nein");
  MeldungsAnzeigeSetzen([nein](const Meldung& m) {
    std::printf("Meldung: %s\n", QString(m.text).replace('\n', "\\n").toUtf8().constData());
    std::fflush(stdout);
    if (m.knoepfe != MeldungKnoepfe::JaNein) return MeldungAntwort::OK;
    return nein ? MeldungAntwort::Nein : MeldungAntwort::Ja;
  });
  DatenbankPfadeSetzen();
  if (!UnterbrocheneWiederherstellungAbschliessen() || !ProgrammDBOeffnen() || !DatenDBOeffnen())
    return 2;
  if (QCoreApplication::arguments().value(1) == "starten") {
    const bool lexikon = AbgebrocheneAktualisierungAbschliessen();
    DatenbankenSchliessen();
    return lexikon ? 0 : 1;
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
