// Checks of written PDF bytes: the external tools qpdf and pdftotext, and small readers of
// the file's own structure.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "TestUmgebung.h"

// Empty when qpdf finds neither error nor warning, otherwise its report.
QString QpdfMaengel(const QByteArray& pdf);
// The text pdftotext reads from the document (UTF-8).
QString PdfText(const QByteArray& pdf);
// Page seite (from 1) rendered at the given resolution by pdftoppm.
QImage PdfSeiteAlsBild(const QByteArray& pdf, int seite, int dpi = 72);

// The content stream of every page, in page order, as its /Length object tells; the document
// is checked with qpdf on the way.
QList<QByteArray> Seiteninhalte(const QByteArray& pdf);

// Fixture for the writer: fixed clock, temp folder; PdfGueltig() runs qpdf on a document.
class PdfTest : public TestUmgebung {
 protected:
  void PdfGueltig(const QByteArray& pdf) { EXPECT_EQ(QpdfMaengel(pdf), QString()); }
};
