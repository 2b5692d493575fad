/*
 * Builds a PDF document as bytes in out_, while drawings gather in s_.content until a page takes
 * them in. Printed lines drive the pages: ZeileDrucken ends a full page and opens one when none is
 * open, and StartPage and EndPage copy the gathered drawings in before and after the text, so they
 * lie under or over it. Drawing methods write path commands and leave the paint operator pending,
 * while colour and width changes are only marked and written ahead of the next command. Value adds
 * the trailer for a snapshot and then goes back to the live state.
 */
#include "pdf/clsPDF.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cmath>

#include "pdf/Befehlszeile.h"
#include "pdf/WinAnsi.h"
#include "platform/Dateien.h"
#include "platform/Uhr.h"

namespace {
constexpr char kCR = '\r';

QByteArray Ganzzahl(qint64 n) { return QByteArray::number(n); }

// Appending a large piece would otherwise copy the whole buffer each time; doubling the room
// keeps appends cheap.
void Anhaengen(QByteArray& ziel, const char* daten, qsizetype n) {
  if (ziel.capacity() - ziel.size() < n)
    ziel.reserve(std::max(ziel.capacity() * 2, ziel.size() + n + 4096));
  ziel.append(daten, n);
}

// A Single as plain text: whole numbers without a point, otherwise seven significant digits.
QByteArray EinfacheZahl(float x) {
  if (std::isfinite(x) && std::fabs(x) < 1e15f && x == std::trunc(x)) return Ganzzahl(qint64(x));
  return QByteArray::number(double(x), 'g', 7);
}

// Backslash and both parentheses would end or break a PDF string.
QByteArray Maskiert(const QByteArray& text) {
  QByteArray aus;
  aus.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') aus += '\\';
    aus += c;
  }
  return aus;
}

// Line break of a text: the first of these that occurs anywhere in it.
QByteArray ZeilenUmbruch(const QByteArray& text) {
  // The pairs stand before their single characters; with "\n" first, a text with CR LF breaks
  // would keep a CR at the end of its lines.
  for (const char* u : {"\r\n", "\n\r", "\r\r", "\n", "\r"})
    if (text.contains(u)) return u;
  return "\r\n";
}
}  // namespace

clsPDF::clsPDF() {
  DropBlankPages(true);
  FontSize(12);
  NewPageString(QString(QChar(12)));
  PaperSize(5);
  LinesPerPage(72);
  LeftMargin(0);
  TopMargin(0);
  FillMode(0);  // leaves the stroke operator pending, so the first page begins with "S"
  seiten_.reserve(16);
  objekte_.reserve(64);
  Clear();
}

// ---------------------------------------------------------------- properties

void clsPDF::Color(qint32 farbe) {
  DrawColor(farbe);
  FillColor(farbe);
}

void clsPDF::DrawColor(qint32 farbe) {
  if (farbe == s_.drawColor) return;
  Geaendert();
  s_.drawColor = farbe;
  // The pending path still belongs to the old colour and PDF allows no colour change between a
  // path and its paint operator, so the operator goes out first. The new colour is only marked,
  // and several changes in a row cost one command.
  FlushPendingOperator();
  s_.strokeOffen = true;
}

void clsPDF::DrawWidth(float breite) {
  if (breite == s_.drawWidth) return;
  Geaendert();
  s_.drawWidth = breite;
  FlushPendingOperator();
  s_.widthOffen = true;
}

void clsPDF::DropBlankPages(bool wert) {
  Geaendert();
  s_.dropBlankPages = wert;
}

void clsPDF::FillColor(qint32 farbe) {
  if (farbe == s_.fillColor) return;
  Geaendert();
  s_.fillColor = farbe;
  FlushPendingOperator();
  s_.fillOffen = true;
}

void clsPDF::FillMode(qint32 stil) {
  Geaendert();
  s_.fillMode = stil;
  // Flushed here because SetPendingOperator does nothing when the operator stays the same; this
  // way setting even the same style ends the path.
  FlushPendingOperator();
  SetPaintOperator(stil);
}

void clsPDF::FontSize(int groesse) {
  Geaendert();
  s_.fontSize = groesse;
}

float clsPDF::Height() const { return s_.orientation != 0 ? s_.paperW : s_.paperH; }

void clsPDF::Height(float hoehe) {
  Geaendert();
  s_.paperH = hoehe;
  s_.paperSize = 0;
}

float clsPDF::Width() const { return s_.orientation != 0 ? s_.paperH : s_.paperW; }

void clsPDF::Width(float breite) {
  Geaendert();
  s_.paperW = breite;
  s_.paperSize = 0;
}

void clsPDF::LeftMargin(float rand) {
  Geaendert();
  s_.leftMargin = rand;
}

void clsPDF::TopMargin(float rand) {
  Geaendert();
  s_.topMargin = rand;
}

void clsPDF::LinesPerPage(int zeilen) {
  Geaendert();
  // Fewer than one line per page would end pages that were never begun.
  s_.linesPerPage = zeilen < 1 ? 1 : zeilen;
}

void clsPDF::NewPageString(const QString& text) {
  Geaendert();
  s_.newPageString = text;
  s_.newPageBytes = WinAnsiText(text);
}

void clsPDF::Orientation(qint32 ausrichtung) {
  Geaendert();
  s_.orientation = ausrichtung;
}

void clsPDF::PaperSize(qint32 code) {
  Geaendert();
  s_.paperSize = code;
  // Other codes are remembered but leave the paper's measures as they are.
  if (code < 1 || code > 8) return;
  // From A0 down by halving the long side, each result cut to whole points (A4 is 596 wide).
  int breite = 2384, hoehe = 3371;
  // Code 5 runs four times: 1685 x 2384, 1192 x 1685, 842 x 1192, 596 x 842.
  for (int i = 1; i < code; ++i) {
    const int halb = hoehe / 2;
    hoehe = breite;
    breite = halb;
  }
  s_.paperW = float(breite);
  s_.paperH = float(hoehe);
}

// ---------------------------------------------------------------- document

void clsPDF::Clear(int fontSize, int linesPerPage) {
  if (fontSize != 0) FontSize(fontSize);
  if (linesPerPage != 0) LinesPerPage(linesPerPage);
  s_.pageCount = 0;
  s_.lineNumber = 0;
  s_.objectCount = 0;
  out_.truncate(0);
  nachSchnappschuss_ = -1;
  s_.content.truncate(0);
  seiten_.clear();
  objekte_.clear();
  // Needs the counters and lists emptied first, as the header's objects must get the numbers 1 to
  // 5.
  WriteHeader();
  SetPendingOperator(0);
}

QByteArray clsPDF::Value() {
  if (!finished_) {
    // The trailer and the end of an open page are written on top of the live document and
    // then taken back, so pending drawings and settings stay for the real page end.
    AusgabeKuerzen();
    // Stand holds the counters, the waiting content and the pending operator. EndPage raises
    // PageFinished for the snapshot too, so a handler runs again when the page really ends.
    const Stand gesichert = s_;
    const qsizetype laenge = out_.size();
    if (s_.lineNumber != 0) EndPage();
    WriteTrailer();
    snapshot_ = out_;
    // The snapshot shares the bytes; they are cut back only when the document goes on.
    nachSchnappschuss_ = laenge;
    s_ = gesichert;
    // Both lists lie outside Stand and are cut back by the restored counts. With the first page
    // open there are 7 objects; EndPage adds its length as number 8, which is dropped here.
    seiten_.resize(std::size_t(s_.pageCount));
    objekte_.resize(std::size_t(s_.objectCount));
    finished_ = true;
  }
  return snapshot_;
}

void clsPDF::AusgabeKuerzen() {
  if (nachSchnappschuss_ < 0) return;
  out_.truncate(nachSchnappschuss_);
  nachSchnappschuss_ = -1;
}

bool clsPDF::SavePDF(const QString& Path) {
  const QByteArray daten = Value();
  fehler_.clear();
  // written under a name of the program's own first: a kill leaves no half document under
  // Path, and the half one goes when the program starts or prints to Path again
  QString systemGrund;
  if (!DateiSchreiben(Path, daten, &systemGrund)) {
    // the folder tells more than the failed call: missing, write-protected, full
    const QStorageInfo platte(QFileInfo(Path).absolutePath());
    // A full disk is checked first, then the folder's own reason, and the system's message serves
    // when neither explains the failure.
    QString grund = platte.isValid() && platte.bytesAvailable() < daten.size()
                        ? QStringLiteral("der Datenträger ist voll")
                        : DateiSchreibfehler(Path);
    if (grund.isEmpty()) grund = systemGrund;
    qWarning("%s: %s", qPrintable(Path), qPrintable(systemGrund));
    fehler_ =
        QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(Path, grund);
    return false;
  }
  return true;
}

void clsPDF::WriteLine(const QByteArray& text) {
  AppendOutput(text);
  Anhaengen(out_, &kCR, 1);
}

void clsPDF::AppendOutput(const QByteArray& text) {
  Geaendert();
  // The first append after Value drops the trailer. out_ detaches from snapshot_ in doing so, so
  // bytes already handed out stay as they were.
  AusgabeKuerzen();
  Anhaengen(out_, text.constData(), text.size());
}

void clsPDF::AppendContent(const QByteArray& text) { AppendContent(text.constData(), text.size()); }

void clsPDF::AppendContent(const char* text, qsizetype laenge) {
  Geaendert();
  Anhaengen(s_.content, text, laenge);
}

void clsPDF::NewObject() {
  // Must come before out_.size() is read: with a snapshot's trailer still attached, the recorded
  // offset would point behind it.
  AusgabeKuerzen();
  ++s_.objectCount;
  objekte_.resize(std::size_t(s_.objectCount));
  objekte_.back() = out_.size();
  WriteLine(Ganzzahl(s_.objectCount) + " 0 obj");
}

void clsPDF::BeginObject() {
  NewObject();
  WriteLine("<<");
}

void clsPDF::EndObject() {
  WriteLine(">>");
  WriteLine("endobj");
}

// Reserves a number with offset 0 for an object written later by StartObjectNr; the page tree
// needs this, as its list of pages is known only at the end.
void clsPDF::IncObjectCount() {
  ++s_.objectCount;
  objekte_.resize(std::size_t(s_.objectCount), 0);
}

void clsPDF::StartObjectNr(qint32 nr) {
  AusgabeKuerzen();
  objekte_[std::size_t(nr - 1)] = out_.size();
  WriteLine(Ganzzahl(nr) + " 0 obj");
}

// The order fixes the numbers that other objects name literally: 1 info, 2 catalog, 3 page tree
// (reserved), 4 font, 5 resources. The first page therefore becomes object 6.
void clsPDF::WriteHeader() {
  WriteLine("%PDF-1.1");
  // Bytes above 127 in a comment tell transfer programs that the file is binary.
  WriteLine(QByteArray("%\xE2\xE3\xCF\xD3"));
  BeginObject();
  WriteLine("/CreationDate (D:" + Jetzt().toString("yyyyMMddHHmmss").toLatin1() + ")");
  WriteLine("/Producer (Kep-Beetrat)");
  EndObject();
  BeginObject();
  WriteLine("/Type /Catalog");
  WriteLine("/Pages 3 0 R");
  EndObject();
  IncObjectCount();
  BeginObject();
  WriteLine("/Type /Font");
  WriteLine("/Subtype /Type1");
  WriteLine("/Name /F1");
  WriteLine("/BaseFont /Arial");
  WriteLine("/Encoding /WinAnsiEncoding");
  EndObject();
  BeginObject();
  WriteLine("/Font << /F1 4 0 R >>");
  WriteLine("/ProcSet [ /PDF /Text ]");
  EndObject();
  finished_ = false;
}

void clsPDF::StartPage() {
  ++s_.pageCount;
  // A page takes three numbers in a row: its dictionary k, its stream k + 1 and the stream's
  // length k + 2, such as 6, 7 and 8. The length is written by EndPage, so no other object may be
  // begun in between.
  const qint32 k = s_.objectCount + 1;
  BeginObject();
  WriteLine("/Type /Page");
  WriteLine("/Parent 3 0 R");
  WriteLine("/Resources 5 0 R");
  WriteLine("/Contents " + Ganzzahl(k + 1) + " 0 R");
  EndObject();
  seiten_.push_back(k);
  BeginObject();
  WriteLine("/Length " + Ganzzahl(k + 2) + " 0 R");
  WriteLine(">>");
  // CR LF here: a lone CR after "stream" is not a valid end of line.
  AppendOutput("stream\r\n");
  s_.streamStart = out_.size();

  // Each content stream starts with PDF's default width and black, so settings that differ are
  // marked to be written again.
  if (s_.drawWidth != 0) s_.widthOffen = true;
  if (s_.drawColor != 0) s_.strokeOffen = true;
  if (s_.fillColor != 0) s_.fillOffen = true;
  SetPendingOperator(0);
  s_.punktX = 0;
  s_.punktY = s_.paperH;
  if (PageStarted) PageStarted();
  // Ends a path the handler left pending, since the text object below must not begin between a
  // path and its paint operator.
  FlushPendingOperator();
  AppendOutput(s_.content);
  s_.content.truncate(0);

  // Page text is black. The fill colour of the stream may differ from FillColor when a change
  // back to black was never written, so black is set then too; later drawings write their
  // own fill colour again.
  if (s_.fillColor != 0 || s_.fillOffen) {
    WriteLine("0 g");
    s_.fillOffen = s_.fillColor != 0;
  }
  WriteLine("BT");
  WriteLine("/F1 " + Ganzzahl(s_.fontSize) + " Tf");
  // The ' operator moves down one line before it shows text, so the first line sits a font size
  // below the margin: height 842, top margin 60 and size 10 give 782 here and a baseline at 772.
  WriteLine(EinfacheZahl(s_.leftMargin) + ' ' + EinfacheZahl(Height() - s_.topMargin) + " Td");
  WriteLine(Ganzzahl(s_.fontSize) + " TL");
}

void clsPDF::EndPage() {
  // The text object must be closed before path commands may follow.
  WriteLine("ET");
  if (PageFinished) PageFinished();
  FlushPendingOperator();
  AppendOutput(s_.content);
  s_.content.truncate(0);
  // Taken before "endstream" is written, because the length covers only the bytes since
  // streamStart.
  const qsizetype laenge = out_.size() - s_.streamStart;
  WriteLine("endstream");
  WriteLine("endobj");
  // Gets the number k + 2 that StartPage already named as the stream's length.
  NewObject();
  WriteLine(Ganzzahl(laenge));
  WriteLine("endobj");
  // Zero means that no page is open; ZeileDrucken, NewPage and Value rely on it.
  s_.lineNumber = 0;
  finished_ = false;
}

void clsPDF::WriteTrailer() {
  StartObjectNr(3);
  WriteLine("<<");
  WriteLine("/Type /Pages");
  WriteLine("/Count " + Ganzzahl(s_.pageCount));
  const float w = s_.orientation != 0 ? s_.paperH : s_.paperW;
  const float h = s_.orientation != 0 ? s_.paperW : s_.paperH;
  // Pages inherit this one box, so the size and orientation at the time of Value hold for pages
  // written earlier too.
  WriteLine("/MediaBox [0 0 " + EinfacheZahl(w) + ' ' + EinfacheZahl(h) + "]");
  QByteArray kids = "/Kids [ ";
  for (qint32 k : seiten_) kids += Ganzzahl(k) + " 0 R ";
  WriteLine(kids + "]");
  EndObject();

  const qsizetype xref = out_.size();
  WriteLine("xref");
  WriteLine("0 " + Ganzzahl(s_.objectCount + 1));
  WriteLine("0000000000 65535 f ");
  // Each entry must be exactly 20 bytes: ten digits, five digits, the letter, the blanks and the
  // CR. Offset 1234 gives "0000001234 00000 n ".
  for (qsizetype offset : objekte_)
    WriteLine(QByteArray::number(offset).rightJustified(10, '0') + " 00000 n ");
  WriteLine("trailer");
  WriteLine("<<");
  WriteLine("/Size " + Ganzzahl(s_.objectCount + 1));
  WriteLine("/Root 2 0 R");
  WriteLine("/Info 1 0 R");
  WriteLine(">>");
  WriteLine("startxref");
  WriteLine(Ganzzahl(xref));
  WriteLine("%%EOF");
  finished_ = true;
}

// ---------------------------------------------------------------- text

void clsPDF::PrintLine(const QString& Zeile) { ZeileDrucken(WinAnsiText(Zeile)); }

void clsPDF::ZeileDrucken(const QByteArray& zeile) {
  // ">=": a page already longer than a lowered LinesPerPage ends too.
  if (s_.lineNumber >= s_.linesPerPage) EndPage();
  if (s_.lineNumber == 0) StartPage();
  WriteLine('(' + Maskiert(zeile) + ")'");
  finished_ = false;
  ++s_.lineNumber;
}

void clsPDF::PrintText(const QString& Text) { TextDrucken(WinAnsiText(Text)); }

void clsPDF::TextDrucken(const QByteArray& text) {
  const QByteArray umbruch = ZeilenUmbruch(text);
  qsizetype von = 0;
  for (;;) {
    const qsizetype bis = text.indexOf(umbruch, von);
    const QByteArray stueck = text.mid(von, bis < 0 ? -1 : bis - von);
    // Only a piece that equals the new-page string as a whole starts a page; inside a longer line
    // it is printed as text. Both sides are Windows-1252 bytes.
    if (stueck == s_.newPageBytes)
      NewPage();
    else
      ZeileDrucken(stueck);
    if (bis < 0) break;
    von = bis + umbruch.size();
  }
}

bool clsPDF::PrintFile(const QString& Path) {
  QFile datei(Path);
  if (!datei.open(QIODevice::ReadOnly)) {
    fehler_ = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2")
                  .arg(Path, datei.errorString());
    return false;
  }
  TextDrucken(WinAnsiAusDatei(datei.readAll()));
  return true;
}

void clsPDF::NewPage(int fontSize, int linesPerPage) {
  if (fontSize != 0) FontSize(fontSize);
  if (linesPerPage != 0) LinesPerPage(linesPerPage);
  // An open page is only ended here; the next begins with its first line. Without an open page,
  // DropBlankPages leaves drawings already waiting for the next page, otherwise they go onto a
  // page of their own.
  if (s_.lineNumber != 0) {
    EndPage();
  } else if (!s_.dropBlankPages) {
    StartPage();
    EndPage();
  }
}

void clsPDF::DrawText(float x, float y, const QString& Text, float Angle) {
  // PDF counts y from the bottom edge, callers count from the top.
  const float ySeite = Height() - y;
  const QByteArray text = Maskiert(WinAnsiText(Text));
  FlushPendingOperator();
  AppendStream("BT", 2);
  AppendStream(Befehlszeile().Wort("/F1 ").Zahl(float(s_.fontSize)).Wort("Tf"));
  if (Angle == 0) {
    AppendStream(Befehlszeile().Zahl(x).Zahl(ySeite).Wort("Td"));
  } else {
    // The angle is in radians and turns the text counter-clockwise around its starting point.
    const QByteArray c = FormatNumber(float(std::cos(double(Angle))));
    const QByteArray s = FormatNumber(float(std::sin(double(Angle))));
    // The third number is the sine's text with its sign turned, so 0 gives "-0".
    const QByteArray minusS = s.startsWith('-') ? s.mid(1) : '-' + s;
    AppendStream(c + ' ' + s + ' ' + minusS + ' ' + c + ' ' + FormatNumber(x) + ' ' +
                 FormatNumber(ySeite) + " Tm");
  }
  // Goes straight to the content, since the fixed 256 bytes of Befehlszeile could not hold a text
  // of any length.
  AppendContent("(", 1);
  AppendContent(text.constData(), text.size());
  AppendContent(")'\r", 3);
  AppendStream("ET", 2);
}

// ---------------------------------------------------------------- vector graphics

QByteArray clsPDF::FormatNumber(float x) {
  char puffer[32];
  return QByteArray(puffer, Befehlszeile::ZahlSchreiben(puffer, x));
}

namespace {
// Stroke form "G"/"RG"; the fill form is the same in lower case.
void FarbeSchreiben(Befehlszeile& z, qint32 farbe, bool fuellen) {
  // Red is the lowest byte: 0x0000FF gives "1 0 0 RG", while equal parts take the short grey form,
  // so 0x808080 gives "0.502 G".
  const int rot = farbe & 0xFF, gruen = (farbe >> 8) & 0xFF, blau = (farbe >> 16) & 0xFF;
  z.Zahl(float(rot / 255.0));
  if (rot == gruen && gruen == blau) {
    z.Wort(fuellen ? "g" : "G");
  } else {
    z.Zahl(float(gruen / 255.0)).Zahl(float(blau / 255.0)).Wort(fuellen ? "rg" : "RG");
  }
}
}  // namespace

QByteArray clsPDF::ColorString(qint32 farbe) {
  Befehlszeile z;
  FarbeSchreiben(z, farbe, false);
  return QByteArray(z.Daten(), z.Laenge());
}

void clsPDF::AppendStream(const QByteArray& befehl) {
  AppendStream(befehl.constData(), befehl.size());
}

void clsPDF::AppendStream(const Befehlszeile& befehl) {
  AppendStream(befehl.Daten(), befehl.Laenge());
}

void clsPDF::AppendStream(const char* befehl, qsizetype laenge) {
  // Marked settings must precede the command, as they may not stand inside a path. The setters
  // have already flushed the path before them.
  if (s_.strokeOffen || s_.fillOffen || s_.widthOffen) EinstellungenSchreiben();
  AppendContent(befehl, laenge);
  AppendContent(&kCR, 1);
}

void clsPDF::EinstellungenSchreiben() {
  if (s_.strokeOffen) {
    Befehlszeile z;
    FarbeSchreiben(z, s_.drawColor, false);
    z.Wort("\r");
    AppendContent(z.Daten(), z.Laenge());
    s_.strokeOffen = false;
  }
  if (s_.fillOffen) {
    Befehlszeile z;
    FarbeSchreiben(z, s_.fillColor, true);
    z.Wort("\r");
    AppendContent(z.Daten(), z.Laenge());
    s_.fillOffen = false;
  }
  if (s_.widthOffen) {
    AppendContent(FormatNumber(s_.drawWidth) + " w" + kCR);
    s_.widthOffen = false;
  }
}

void clsPDF::SetPaintOperator(qint32 stil) {
  switch (stil) {
    case -1:
      SetPendingOperator('f');
      break;
    case 0:
      SetPendingOperator('S');
      break;
    case 1:
      SetPendingOperator('b');
      break;
    case 2:
      SetPendingOperator('s');
      break;
    default:
      break;
  }
}

void clsPDF::SetPendingOperator(char op) {
  // Paths with the same operator gather and are painted together: two DrawLine calls in a row
  // share one "S". A different operator first paints what has gathered.
  if (op == s_.pending) return;
  Geaendert();
  FlushPendingOperator();
  s_.pending = op;
}

void clsPDF::FlushPendingOperator() {
  if (s_.pending == 0) return;
  const char zeile[2] = {s_.pending, kCR};
  // Uses AppendContent, because AppendStream could put marked settings between the path and its
  // operator.
  AppendContent(zeile, 2);
  s_.pending = 0;
}

void clsPDF::DrawBox(float x, float y, float w, float h, qint32 Style) {
  SetPaintOperator(Style);
  // "re" wants the lower left corner: on a height of 842, a box at y 60 with h 100 starts at 682.
  AppendStream(Befehlszeile().Zahl(x).Zahl(Height() - y - h).Zahl(w).Zahl(h).Wort("re"));
}

void clsPDF::DrawLine(float x1, float y1, float x2, float y2) {
  const float H = Height();
  s_.punktX = x2;
  s_.punktY = H - y2;
  SetPendingOperator('S');
  AppendStream(Befehlszeile().Zahl(x1).Zahl(H - y1).Wort("m ").Zahl(x2).Zahl(H - y2).Wort("l"));
}

// Only extends the path; a pending operator or a later DrawShape paints it.
void clsPDF::DrawLineTo(float x, float y) {
  s_.punktX = x;
  s_.punktY = Height() - y;
  AppendStream(Befehlszeile().Zahl(x).Zahl(s_.punktY).Wort("l"));
}

void clsPDF::MoveTo(float x, float y) {
  const float ySeite = Height() - y;
  // Already at this point, the path goes on unbroken, so DrawLineTo can continue a DrawLine under
  // the same pending "S".
  if (x == s_.punktX && ySeite == s_.punktY) return;
  s_.punktX = x;
  s_.punktY = ySeite;
  FlushPendingOperator();
  AppendStream(Befehlszeile().Zahl(x).Zahl(ySeite).Wort("m"));
}

void clsPDF::DrawCurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  const float H = Height();
  AppendStream(
      Befehlszeile().Zahl(x1).Zahl(H - y1).Zahl(x2).Zahl(H - y2).Zahl(x3).Zahl(H - y3).Wort("c"));
}

void clsPDF::DrawCircle(float x, float y, float r, qint32 Style) {
  // Distance of the control points at which a Bézier curve comes close to a quarter circle, about
  // 55.2 for r = 100. The four curves run from the bottom point over right, top and left.
  const float k = r * 0.5522847f;
  FlushPendingOperator();
  MoveTo(x, y + r);
  DrawCurveTo(x + k, y + r, x + r, y + k, x + r, y);
  DrawCurveTo(x + r, y - k, x + k, y - r, x, y - r);
  DrawCurveTo(x - k, y - r, x - r, y - k, x - r, y);
  DrawCurveTo(x - r, y + k, x - k, y + r, x, y + r);
  DrawShape(Style);
}

void clsPDF::DrawShape(qint32 Style) {
  SetPaintOperator(Style);
  // Written at once, so the next shape starts a path of its own even with the same style.
  FlushPendingOperator();
}
