#include "pdf/Druckhilfen.h"

#include "pdf/clsPDF.h"
#include "platform/Desktop.h"

void PDFVorgabenSetzen() {
  // The presets stay on this writer; every document starts its own from the defaults.
  clsPDF pdf;
  pdf.DropBlankPages(true);
  pdf.FontSize(10);
  pdf.LinesPerPage(72);
  pdf.NewPageString(QStringLiteral("<-NewPage->"));
  pdf.Orientation(0);
  pdf.PaperSize(5);
  pdf.LeftMargin(80);
  pdf.TopMargin(60);
}

float MillimeterInPunkte(float mm) { return float(double(mm) * 720.0 / 254.0); }

bool DateiOeffnen(const QString& pfad, DesktopFehler beiFehler) {
  return DateiMitProgrammOeffnen(pfad, std::move(beiFehler));
}
