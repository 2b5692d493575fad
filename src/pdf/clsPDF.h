// The program's own PDF 1.1 writer: pages of text lines in one font, vector drawings and
// inline images, built as bytes in memory. Coordinates are points from the top-left corner.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class clsPDF {
 public:
  clsPDF();

  // Events, raised synchronously when a page begins and when it ends.
  std::function<void()> PageStarted;
  std::function<void()> PageFinished;

  // Properties (getter and setter share the name). Colours are RGB with red in the lowest byte.
  void Color(qint32 farbe);
  qint32 DrawColor() const { return s_.drawColor; }
  void DrawColor(qint32 farbe);
  float DrawWidth() const { return s_.drawWidth; }
  void DrawWidth(float breite);
  bool DropBlankPages() const { return s_.dropBlankPages; }
  void DropBlankPages(bool wert);
  qint32 FillColor() const { return s_.fillColor; }
  void FillColor(qint32 farbe);
  qint32 FillMode() const { return s_.fillMode; }
  void FillMode(qint32 stil);
  int FontSize() const { return s_.fontSize; }
  void FontSize(int groesse);
  float Height() const;
  void Height(float hoehe);
  float LeftMargin() const { return s_.leftMargin; }
  void LeftMargin(float rand);
  int LineNumber() const { return s_.lineNumber; }
  int LinesPerPage() const { return s_.linesPerPage; }
  void LinesPerPage(int zeilen);
  QString NewPageString() const { return s_.newPageString; }
  void NewPageString(const QString& text);
  qint32 PageNumber() const { return s_.pageCount; }
  qint32 Orientation() const { return s_.orientation; }
  void Orientation(qint32 ausrichtung);
  qint32 PaperSize() const { return s_.paperSize; }
  void PaperSize(qint32 code);
  float TopMargin() const { return s_.topMargin; }
  void TopMargin(float rand);
  float Width() const;
  void Width(float breite);

  // Document.
  void Clear(int FontSize = 0, int LinesPerPage = 0);
  // The finished document as it would be saved now; the document stays open and keeps
  // everything still waiting for the page.
  QByteArray Value();
  // False when the file could not be written; LetzterFehler() says why.
  bool SavePDF(const QString& Path);
  QString LetzterFehler() const { return fehler_; }

  // Text.
  void PrintLine(const QString& Zeile = QString());
  void PrintText(const QString& Text);
  bool PrintFile(const QString& Path);
  void NewPage(int FontSize = 0, int LinesPerPage = 0);
  void DrawText(float x, float y, const QString& Text, float Angle = 0);

  // Vector graphics. Styles: -1 fill, 0 stroke, 1 close/fill/stroke, 2 close/stroke.
  void DrawBox(float x, float y, float w, float h, qint32 Style = 0);
  void DrawLine(float x1, float y1, float x2, float y2);
  void DrawLineTo(float x, float y);
  void MoveTo(float x, float y);
  void DrawCurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
  void DrawCircle(float x, float y, float r, qint32 Style = 0);
  void DrawShape(qint32 Style);

  // Inline images from a picture file or a QImage, 8/4/2/1 bits per component. A picture
  // that cannot be read draws nothing and gives false (LetzterFehler() says why).
  bool DrawPicture(float x, float y, float w, float h, const QString& Picture, bool Gray = false);
  bool DrawPicture(float x, float y, float w, float h, const QImage& Picture, bool Gray = false);
  bool DrawPicture4(float x, float y, float w, float h, const QString& Picture, bool Gray = false);
  bool DrawPicture4(float x, float y, float w, float h, const QImage& Picture, bool Gray = false);
  bool DrawPicture2(float x, float y, float w, float h, const QString& Picture, bool Gray = false);
  bool DrawPicture2(float x, float y, float w, float h, const QImage& Picture, bool Gray = false);
  bool DrawPicture1(float x, float y, float w, float h, const QString& Picture, bool Gray = false);
  bool DrawPicture1(float x, float y, float w, float h, const QImage& Picture, bool Gray = false);

  // Building blocks with fixed results, public for their own checks.
  static QByteArray FormatNumber(float x);
  static QByteArray ColorString(qint32 farbe);
  static QByteArray RunLengthEncode(const QByteArray& daten);

 private:
  // Everything a snapshot of Value must leave as it was.
  struct Stand {
    qint32 drawColor = 0, fillColor = 0, fillMode = 0, orientation = 0, paperSize = 5;
    float drawWidth = 0, leftMargin = 0, topMargin = 0;
    float paperW = 596, paperH = 842;  // always portrait
    bool dropBlankPages = true;
    int fontSize = 12, linesPerPage = 72;
    QString newPageString;
    QByteArray newPageBytes;

    int lineNumber = 0;
    qint32 pageCount = 0, objectCount = 0;
    qsizetype streamStart = 0;
    QByteArray content;
    bool strokeOffen = false, fillOffen = false, widthOffen = false;
    float punktX = 0, punktY = 0;
    char pending = 0;  // 'f', 'S', 'b', 's' or none
  };

  void Geaendert() { finished_ = false; }
  void AusgabeKuerzen();
  void WriteLine(const QByteArray& text);
  void AppendOutput(const QByteArray& text);
  void AppendContent(const QByteArray& text);
  void AppendContent(const char* text, qsizetype laenge);
  void AppendStream(const QByteArray& befehl);
  void AppendStream(const class Befehlszeile& befehl);
  void AppendStream(const char* befehl, qsizetype laenge);
  void EinstellungenSchreiben();
  void NewObject();
  void BeginObject();
  void EndObject();
  void IncObjectCount();
  void StartObjectNr(qint32 nr);
  void WriteHeader();
  void WriteTrailer();
  void StartPage();
  void EndPage();

  void SetPaintOperator(qint32 stil);
  void SetPendingOperator(char op);
  void FlushPendingOperator();

  void ZeileDrucken(const QByteArray& zeile);
  void TextDrucken(const QByteArray& text);
  bool BildZeichnen(float x, float y, float w, float h, QImage bild, const QString& herkunft,
                    int bits, bool grau);

  Stand s_;
  QByteArray out_;
  std::vector<qint32> seiten_;      // object number of each page begun
  std::vector<qsizetype> objekte_;  // offset of each object, index = number - 1
  bool finished_ = false;
  QByteArray snapshot_;
  qsizetype nachSchnappschuss_ = -1;  // length of the live document while out_ holds a snapshot
  QString fehler_;
};
