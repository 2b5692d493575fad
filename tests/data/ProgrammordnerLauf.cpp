// The set-up of the program folder in a process of its own, as every start does it, so that
// a test can kill it in the middle. With "sperre", only the lock every start takes first:
// 0 when it got it, its message as a line "Meldung: <text>".
#include <QCoreApplication>
#include <cstdio>

#include "data/Programmordner.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1 && QByteArray(argv[1]) == "sperre") {
    const ProgrammSperre sperre;
    if (!sperre.fehler().isEmpty()) std::printf("Meldung: %s\n", qPrintable(sperre.fehler()));
    return sperre.erhalten() ? 0 : 3;
  }
  return ProgrammOrdnerAnlegen() ? 0 : 1;
}
