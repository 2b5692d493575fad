// Starts the program: one instance per program folder, the windows of every subsystem
// registered, then the main window's start-up; its closing shuts down. German texts and
// formats come with the application object (platform/Gebietsschema).
#include <QApplication>

#include "calc/Berechnungszustand.h"
#include "calc/ui/CalcFenster.h"
#include "data/Datenuebertragung.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ServerZugang.h"
#include "data/ui/frmUpdate.h"
#include "data/ui/MeldungsFenster.h"
#include "plan/ui/PlanFenster.h"
#include "platform/Dialoge.h"
#include "platform/Signale.h"
#include "plots/ui/PlotsFenster.h"
#include "plots/ui/frmAnalysenWerte.h"
#include "shell/lexikon/ui/LexikonFenster.h"
#include "shell/ui/Fensterrahmen.h"
#include "shell/ui/ShellFenster.h"
#include "shell/ui/mdiZentral.h"

int main(int argc, char* argv[]) {
  // a logout from the very first moment ends the start the orderly way, not by the signal
  BeendenSignaleVormerken();
  QApplication app(argc, argv);
  // every signal that ended the program is named in the log on the way out, also one that came
  // before the main loop ran (which names those it acts on)
  struct SignaleNennen {
    ~SignaleNennen() { EndsignaleMelden(); }
  } signaleNennen;
  QApplication::setApplicationName("Kep-Beetrat");
  QApplication::setApplicationVersion(KEP_VERSION);
  QApplication::setDesktopFileName("de.beetrat.Kep");
  MeldungsFensterEinrichten(TitelMindestbreite);
  // a box the start shows closes at a logout, and the start ends as refused; the main window
  // takes the request over once it exists
  BeendenSignaleAbfangen(OffeneDialogeBeenden);

  ProgrammSperre sperre;
  if (!sperre.fehler().isEmpty()) {
    MeldungZeigen(sperre.fehler(), kProgrammTitel, MeldungSymbol::Kritisch);
    return 1;
  }
  if (!sperre.erhalten()) {
    MeldungZeigen(sperre.belegt(), kProgrammTitel, MeldungSymbol::Information);
    return 1;
  }
  QString fehler;
  if (!ProgrammOrdnerAnlegen(&fehler)) {
    MeldungZeigen(fehler, kProgrammTitel, MeldungSymbol::Kritisch);
    return 1;
  }

  // Each subsystem makes its windows known here.
  ShellFensterRegistrieren();
  PlotsFensterRegistrieren();
  LexikonFensterRegistrieren();
  CalcFensterRegistrieren();
  PlanFensterRegistrieren();
  // The server exchange behind the start-up and the analysis page's send button.
  ServerAdresseSetzen();
  StartDiensteSetzen({[](const QString& db) { ServerDBVerbinden(db); }, [] { DatenAktualisieren(); }});
  AnalysenSendenSetzen([] {
    return AnalyseSenden(Einst().strProgrammID, Ber().strFlaechenNr, Ber().strAnalysenNr) ==
           UploadErgebnis::Gesendet;
  });

  mdiZentral fenster;
  BeendenSignaleAbfangen([&fenster] { fenster.BeendenAnfordern(); });
  if (!fenster.Starten()) {
    fenster.close();  // the orderly end when asked to; a failed start touches nothing
    return fenster.Endcode();
  }
  return fenster.Ausfuehren();
}
