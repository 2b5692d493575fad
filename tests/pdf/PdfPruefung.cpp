/*
 * Hands PDF bytes to the command-line programs qpdf, pdftotext and pdftoppm and turns their
 * answers into values a test can compare. The bytes go into a temporary folder that lives only as
 * long as the check, and one shared helper runs the program and collects its result. Page contents
 * are cut out of the bytes directly, after qpdf has been asked about the document. Problems are
 * recorded as test failures without stopping the caller, which gets back whatever could be read.
 */
#include "PdfPruefung.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
struct Lauf {
  // Stays -1 when the program is missing, does not finish in time or crashes, so none of these can
  // pass for the success code 0.
  int rc = -1;
  QByteArray ausgabe;
};

Lauf Ausfuehren(const QString& programm, const QStringList& argumente) {
  Lauf lauf;
  const QString pfad = QStandardPaths::findExecutable(programm);
  if (pfad.isEmpty()) {
    ADD_FAILURE() << programm.toStdString() << " fehlt (scripts/setup installiert es)";
    return lauf;
  }
  QProcess p;
  // Error output lands in the same array as normal output, so warnings are found wherever the
  // program prints them.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(pfad, argumente);
  if (!p.waitForFinished(MitZeitfaktor(60000))) {
    ADD_FAILURE() << programm.toStdString() << " antwortet nicht";
    return lauf;
  }
  lauf.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  lauf.ausgabe = p.readAll();
  return lauf;
}

// The file is closed when the function returns, so its bytes are written out before another
// program opens it. The caller has to keep dir alive until that program has ended.
QString Ablegen(const QTemporaryDir& dir, const QByteArray& pdf) {
  const QString datei = dir.filePath("pruefung.pdf");
  QFile f(datei);
  if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) ADD_FAILURE() << "temp file";
  return datei;
}
}  // namespace

QString QpdfMaengel(const QByteArray& pdf) {
  QTemporaryDir dir;
  const Lauf lauf = Ausfuehren("qpdf", {"--check", Ablegen(dir, pdf)});
  const QString text = QString::fromUtf8(lauf.ausgabe);
  // Exit 3 means warnings; a clean file also says so in its report.
  if (lauf.rc != 0 || text.contains("WARNING", Qt::CaseInsensitive) ||
      !text.contains("No syntax or stream encoding errors found"))
    return text.isEmpty() ? QStringLiteral("qpdf rc %1").arg(lauf.rc) : text;
  return {};
}

QString PdfText(const QByteArray& pdf) {
  QTemporaryDir dir;
  const Lauf lauf = Ausfuehren("pdftotext", {"-enc", "UTF-8", Ablegen(dir, pdf), "-"});
  EXPECT_EQ(lauf.rc, 0) << lauf.ausgabe.toStdString();
  return QString::fromUtf8(lauf.ausgabe);
}

QImage PdfSeiteAlsBild(const QByteArray& pdf, int seite, int dpi) {
  QTemporaryDir dir;
  const QString datei = Ablegen(dir, pdf);
  const QString nr = QString::number(seite);
  // First and last page are the same, and -singlefile keeps the page number out of the name, so
  // the result is exactly "seite.png".
  const Lauf lauf = Ausfuehren("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", nr, "-l", nr,
                                            "-singlefile", datei, dir.filePath("seite")});
  EXPECT_EQ(lauf.rc, 0) << lauf.ausgabe.toStdString();
  // The image is loaded into memory before dir goes out of scope and deletes the file.
  return QImage(dir.filePath("seite.png"));
}

QList<QByteArray> Seiteninhalte(const QByteArray& pdf) {
  // Every document whose pages a test reads must also satisfy qpdf.
  EXPECT_EQ(QpdfMaengel(pdf), QString());
  QList<QByteArray> inhalte;
  static const QRegularExpression seite(
      "(\\d+) 0 obj\r<<\r/Type /Page\r/Parent 3 0 R\r/Resources 5 0 R\r/Contents (\\d+) 0 R\r");
  // Latin-1 turns any byte into exactly one character, so binary stream bytes cannot disturb the
  // search as they could when decoded as UTF-8.
  const QString latin = QString::fromLatin1(pdf);
  for (auto treffer = seite.globalMatch(latin); treffer.hasNext();) {
    const auto m = treffer.next();
    const int inhalt = m.captured(2).toInt();
    // Expects the length in the object right after the content: content 7 must refer to object 8.
    const QByteArray kopf = QByteArray::number(inhalt) + " 0 obj\r<<\r/Length " +
                            QByteArray::number(inhalt + 1) + " 0 R\r>>\rstream\r\n";
    const qsizetype start = pdf.indexOf(kopf);
    const QByteArray laengenObjekt = QByteArray::number(inhalt + 1) + " 0 obj\r";
    const qsizetype lo = pdf.indexOf(laengenObjekt, start);
    if (start < 0 || lo < 0) {
      ADD_FAILURE() << "Seite ohne Inhalt: " << inhalt;
      continue;
    }
    const qsizetype zahlAnfang = lo + laengenObjekt.size();
    const qsizetype laenge =
        pdf.mid(zahlAnfang, pdf.indexOf('\r', zahlAnfang) - zahlAnfang).toLongLong();
    const QByteArray daten = pdf.mid(start + kopf.size(), laenge);
    // Directly behind the given number of bytes the stream must end. A length that is off by even
    // one byte fails here.
    EXPECT_TRUE(pdf.mid(start + kopf.size() + laenge).startsWith("endstream\rendobj\r"))
        << "Length passt nicht zum Strom von Objekt " << inhalt;
    inhalte << daten;
  }
  return inhalte;
}
