// A document of a few pages saved by the PDF writer in a process of its own, so that a test
// can kill it in the middle of the save. The first argument is the file.
#include <QCoreApplication>

#include "pdf/clsPDF.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  clsPDF pdf;
  for (int i = 0; i < 200; ++i) pdf.PrintLine(QString("Zeile %1 der Düngeempfehlung").arg(i));
  return pdf.SavePDF(QCoreApplication::arguments().value(1)) ? 0 : 1;
}
