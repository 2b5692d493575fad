// The set-up of the program folder in a process of its own, as every start does it, so that
// a test can kill it in the middle. With "sperre", only the lock every start takes first:
// 0 when it got it.
#include <QCoreApplication>

#include "data/Programmordner.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1 && QByteArray(argv[1]) == "sperre") return ProgrammSperre().erhalten() ? 0 : 3;
  return ProgrammOrdnerAnlegen() ? 0 : 1;
}
