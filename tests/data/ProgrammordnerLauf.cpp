// The set-up of the program folder in a process of its own, as every start does it, so that
// a test can kill it in the middle. With "sperre", only the lock every start takes first:
// 0 when it got it, 3 when not, its message as a line "Meldung: <text>". With "sperre halten"
// it says "erhalten" once it has it and holds it until its standard input closes, as a
// running program would.
#include <QCoreApplication>
#include <cstdio>

#include "data/Programmordner.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // as the program itself: its name is not its file's, and the lock must name the file
  QCoreApplication::setApplicationName("Kep-Beetrat");
  if (argc > 1 && QByteArray(argv[1]) == "sperre") {
    const ProgrammSperre sperre;
    for (const QString& meldung : {sperre.fehler(), sperre.belegt()})
      if (!meldung.isEmpty()) std::printf("Meldung: %s\n", qPrintable(meldung));
    if (!sperre.erhalten()) return 3;
    if (argc > 2 && QByteArray(argv[2]) == "halten") {
      std::printf("erhalten\n");
      std::fflush(stdout);
      while (std::getchar() != EOF) {
      }
    }
    return 0;
  }
  return ProgrammOrdnerAnlegen() ? 0 : 1;
}
