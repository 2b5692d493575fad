/*
 * Delivers the shell's pictures as pixmaps, found by key or painted with QPainter. List and
 * title-strip pictures try the compiled resource first and are drawn only when it does not load,
 * while breadcrumb pictures and the logo are drawn without that lookup. A key that neither a
 * resource nor a drawing covers gives a null pixmap, which callers can test with isNull().
 * Drawings are placed by fractions of the requested size, so they scale with it.
 */
#include "shell/ui/Bilder.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>


namespace {
// An empty key or a failed load leaves the pixmap null, and that is the sign for the callers to
// draw instead.
QPixmap ressource(const QString& schluessel) {
  QPixmap bild;
  if (!schluessel.isEmpty()) bild.load(QStringLiteral(":/bilder/%1.png").arg(schluessel));
  return bild;
}

QPixmap leer(int groesse) {
  QPixmap p(groesse, groesse);
  // A new QPixmap starts with undefined content, so it must be filled before painting;
  // transparency keeps the area around the shapes clear.
  p.fill(Qt::transparent);
  return p;
}

// A round badge with a symbol character, the program's own simple picture style.
QPixmap plakette(int groesse, const QColor& farbe, const QString& zeichen, double schrift = 0.55) {
  QPixmap p = leer(groesse);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  // The 6 % margin leaves room for the outline, half of which lies outside the rectangle. At size
  // 64 the circle starts at 3.84 and the 2.56 wide pen reaches out to 2.56, still inside the
  // pixmap.
  const QRectF r(groesse * 0.06, groesse * 0.06, groesse * 0.88, groesse * 0.88);
  m.setPen(QPen(farbe.darker(140), groesse * 0.04));
  m.setBrush(farbe);
  m.drawEllipse(r);
  QFont f("DejaVu Sans");
  // The fraction is cut to whole pixels, 64 * 0.55 = 35.2 giving 35. Qt accepts only pixel sizes
  // above zero, so the product must be at least 1.
  f.setPixelSize(static_cast<int>(groesse * schrift));
  f.setBold(true);
  m.setFont(f);
  m.setPen(Qt::white);
  m.drawText(r, Qt::AlignCenter, zeichen);
  return p;
}
}  // namespace

QPixmap imlIconBild(const QString& schluessel, int groesse) {
  const QPixmap datei = ressource(schluessel);
  // A resource comes back in its own size; groesse counts only for drawn symbols.
  if (!datei.isNull()) return datei;
  struct Symbol {
    QColor farbe;
    QString zeichen;
  };
  // Built once, on the first call that finds no resource. Keys are matched with their case, so
  // "pdf" is found and "PDF" is not.
  static const QHash<QString, Symbol> symbole = {
      {"WerteEintragen", {QColor(60, 120, 60), QStringLiteral("✎")}},
      {"Waage", {QColor(70, 110, 150), QStringLiteral("⚖")}},
      {"Lexikon", {QColor(120, 80, 50), QStringLiteral("L")}},
      {"Hilfe", {QColor(40, 100, 170), QStringLiteral("?")}},
      {"Einstellungen", {QColor(90, 90, 90), QStringLiteral("⚙")}},
      {"Info", {QColor(40, 100, 170), QStringLiteral("i")}},
      {"Ende1", {QColor(110, 110, 110), QStringLiteral("⏻")}},
      {"Ende2", {QColor(190, 40, 30), QStringLiteral("⏻")}},
      {"OK", {QColor(40, 140, 60), QStringLiteral("✓")}},
      {"Abbruch", {QColor(180, 50, 40), QStringLiteral("✗")}},
      {"Weiter", {QColor(60, 120, 60), QStringLiteral("→")}},
      {"Zurueck", {QColor(60, 120, 60), QStringLiteral("←")}},
      {"Speichern", {QColor(40, 90, 150), QStringLiteral("↓")}},
      {"Senden", {QColor(40, 90, 150), QStringLiteral("↑")}},
      {"Drucken", {QColor(80, 80, 80), QStringLiteral("⎙")}},
      {"pdf", {QColor(170, 30, 30), QStringLiteral("PDF")}},
      {"hoch", {QColor(60, 120, 60), QStringLiteral("▲")}},
      {"runter", {QColor(60, 120, 60), QStringLiteral("▼")}},
      {"Abfall", {QColor(110, 110, 110), QStringLiteral("✗")}},
      {"eMail", {QColor(40, 100, 170), QStringLiteral("@")}},
      {"orgSub", {QColor(110, 80, 40), QStringLiteral("+")}},
      {"orgSub-", {QColor(110, 80, 40), QStringLiteral("−")}},
  };
  const auto it = symbole.constFind(schluessel);
  if (it == symbole.constEnd()) return QPixmap();
  // Text of more than one character needs a smaller font to fit the circle: at size 64 "PDF" gets
  // 20 pixels, a single symbol 35.
  return plakette(groesse, it->farbe, it->zeichen, it->zeichen.size() > 1 ? 0.32 : 0.55);
}

QPixmap imlBrotkrumeBild(const QString& schluessel, int groesse) {
  if (schluessel == "OK") return plakette(groesse, QColor(40, 140, 60), QStringLiteral("✓"));
  if (schluessel == "Aktiv") return plakette(groesse, QColor(230, 120, 20), QStringLiteral("▶"), 0.45);
  // The empty text leaves a plain grey disc.
  if (schluessel == "Inaktiv") return plakette(groesse, QColor(160, 160, 160), QString());
  return QPixmap();
}

QPixmap imlTitelBild(const QString& schluessel, int groesse) {
  const QPixmap datei = ressource(schluessel);
  if (!datei.isNull()) return datei;
  if (schluessel == "Flaeche") {
    QPixmap p = leer(groesse);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(90, 60, 30), groesse * 0.04));
    m.setBrush(QColor(140, 95, 50));
    m.drawRoundedRect(QRectF(groesse * 0.08, groesse * 0.2, groesse * 0.84, groesse * 0.6), 4, 4);
    m.setPen(QPen(QColor(60, 150, 40), groesse * 0.08, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
      // The four rows stand at 0.22, 0.41, 0.60 and 0.79 of the size, for 64 at about 14, 26, 38
      // and 51. With their round ends they span 0.26 to 0.74 in height and so stay inside the
      // field, which runs from 0.2 to 0.8.
      const double x = groesse * (0.22 + i * 0.19);
      m.drawLine(QPointF(x, groesse * 0.3), QPointF(x, groesse * 0.7));
    }
    return p;
  }
  if (schluessel == "Datum") {
    QPixmap p = leer(groesse);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    const QRectF blatt(groesse * 0.12, groesse * 0.14, groesse * 0.76, groesse * 0.74);
    m.setPen(QPen(QColor(80, 80, 80), groesse * 0.04));
    m.setBrush(Qt::white);
    m.drawRoundedRect(blatt, 4, 4);
    // Only the brush changes; the grey pen still set gives the red header the same outline as the
    // sheet.
    m.setBrush(QColor(190, 40, 30));
    m.drawRect(QRectF(blatt.left(), blatt.top(), blatt.width(), blatt.height() * 0.28));
    QFont f("DejaVu Sans");
    f.setPixelSize(static_cast<int>(groesse * 0.36));
    f.setBold(true);
    m.setFont(f);
    m.setPen(QColor(40, 40, 40));
    // Moving the top edge down by the header's 28 % centres the number in the white part. At size
    // 64 the sheet is 47.36 high and the header takes 13.26 of it.
    m.drawText(blatt.adjusted(0, blatt.height() * 0.28, 0, 0), Qt::AlignCenter, "31");
    return p;
  }
  // Crop groups: a leaf in the group's colour with the group's initial.
  static const QHash<QString, QPair<QColor, QString>> gruppen = {
      {"Gr1001", {QColor(70, 150, 50), "G"}},  {"Gr1002", {QColor(200, 70, 140), "B"}},
      {"Gr1003", {QColor(50, 120, 90), "Z"}},  {"Gr1004", {QColor(150, 90, 190), "S"}},
      {"Gr1005", {QColor(90, 180, 60), "R"}},  {"Gr1006", {QColor(200, 60, 50), "O"}},
      {"Gr1007", {QColor(70, 150, 50), "G"}},  {"Gr1008", {QColor(70, 150, 50), "G"}},
  };
  const auto it = gruppen.constFind(schluessel);
  if (it == gruppen.constEnd()) return QPixmap();
  QPixmap p = leer(groesse);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  QPainterPath blatt;
  blatt.moveTo(groesse * 0.5, groesse * 0.06);
  blatt.cubicTo(groesse * 0.98, groesse * 0.3, groesse * 0.85, groesse * 0.85, groesse * 0.5,
                groesse * 0.94);
  // Mirrors the first curve about the middle, 0.98 against 0.02 and 0.85 against 0.15, and ends at
  // the starting point, so the outline closes. Change both curves together to keep the leaf even.
  blatt.cubicTo(groesse * 0.15, groesse * 0.85, groesse * 0.02, groesse * 0.3, groesse * 0.5,
                groesse * 0.06);
  m.setPen(QPen(it->first.darker(150), groesse * 0.04));
  m.setBrush(it->first);
  m.drawPath(blatt);
  QFont f("DejaVu Sans");
  f.setPixelSize(static_cast<int>(groesse * 0.42));
  f.setBold(true);
  m.setFont(f);
  m.setPen(Qt::white);
  // The leaf reaches from 0.06 to 0.94 in height, so the centre of the whole square is also the
  // centre of the leaf.
  m.drawText(QRectF(0, 0, groesse, groesse), Qt::AlignCenter, it->second);
  return p;
}

QPixmap LogoZeichnen(const QSize& groesse) {
  // Width and height are raised separately to the minimum, so 40 x 100 becomes 50 x 100. An empty
  // size therefore still gives a pixmap that can be painted on.
  const QSize g = groesse.expandedTo(QSize(50, 21));
  QPixmap p(g);
  p.fill(Qt::white);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  const double h = g.height();
  const double w = g.width();
  // a leaf on the left, the names on the right
  QPainterPath blatt;
  blatt.moveTo(w * 0.16, h * 0.14);
  blatt.cubicTo(w * 0.30, h * 0.30, w * 0.27, h * 0.78, w * 0.16, h * 0.86);
  // The mirror image of the curve before it about w * 0.16, with offsets of 0.14 and 0.11 on
  // either side.
  blatt.cubicTo(w * 0.05, h * 0.78, w * 0.02, h * 0.30, w * 0.16, h * 0.14);
  // Below a height of 50 the 2 % would be thinner than one pixel, so the line is held at 1.
  m.setPen(QPen(QColor(40, 110, 30), std::max(1.0, h * 0.02)));
  m.setBrush(QColor(110, 180, 40));
  m.drawPath(blatt);
  // The midrib runs on past the leaf's tip at 0.86 and so forms the stalk.
  m.drawLine(QPointF(w * 0.16, h * 0.22), QPointF(w * 0.16, h * 0.9));
  QFont f("DejaVu Sans");
  f.setBold(true);
  // At the least height of 21 the fraction gives 6 pixels and the floor makes it 8; the smaller
  // line below goes from 4 to 6 in the same way.
  f.setPixelSize(std::max(8, static_cast<int>(h * 0.30)));
  m.setFont(f);
  m.setPen(QColor(40, 110, 30));
  m.drawText(QRectF(w * 0.32, h * 0.12, w * 0.66, h * 0.42), Qt::AlignLeft | Qt::AlignVCenter,
             "Korlam");
  f.setBold(false);
  f.setPixelSize(std::max(6, static_cast<int>(h * 0.20)));
  m.setFont(f);
  m.setPen(QColor(90, 90, 90));
  m.drawText(QRectF(w * 0.32, h * 0.52, w * 0.66, h * 0.34), Qt::AlignLeft | Qt::AlignVCenter,
             "Beetrat – Düngung nach Maß");
  return p;
}
