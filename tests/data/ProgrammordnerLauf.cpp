// The set-up of the program folder in a process of its own, as every start does it, so that
// a test can kill it in the middle.
#include <QCoreApplication>

#include "data/Programmordner.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return ProgrammOrdnerAnlegen() ? 0 : 1;
}
