/*
 * Shows a fixed palette whose clicks change the program's main colour at once, as a live preview
 * rather than a pending choice. A click takes the colour stored on the cell, writes it to the
 * shared settings and then restyles the open windows, which read their colours from there.
 * Form_Load has to run before the first click, because it remembers the old colour and gives most
 * cells theirs. Closing goes through the static flag blnOK: Form_Unload puts the old colour back
 * unless the flag is set, then restyles everything once more.
 */
#include "data/ui/frmFarbWahl.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include "data/Einstellungen.h"
#include "data/ui/DatenFenster.h"
#include "data/ui/KlickLabel.h"
#include "data/ui/frmEinstellungen.h"
#include "layout/EinstellungenGestaltung.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"

bool frmFarbWahl::blnOK = false;

namespace {
// Red sits in the lowest byte, then green, then blue: 255 gives pure red, 65280 pure green. Bits
// above the lower 24 are ignored.
QColor farbe(qint32 wert) { return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF); }

// A label with a single border in one colour.
void flaecheFaerben(QLabel* l, const QColor& c) {
  l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #000000;").arg(c.name()));
  // The style sheet only paints; ZellFarbe reads the colour back from this property, so both must
  // be set together.
  l->setProperty("farbe", c);
}

// Null when the hook is unset or yields no such window; FarbWahlGestalten then leaves the palette
// where it is.
frmEinstellungen* einstellungenFenster() {
  const auto& d = DatenDienste();
  return d.geladenesFormular ? qobject_cast<frmEinstellungen*>(d.geladenesFormular("frmEinstellungen"))
                             : nullptr;
}

void alleGestalten() {
  if (DatenDienste().formulareGestalten) DatenDienste().formulareGestalten("frmFarbWahl");
}
}  // namespace

frmFarbWahl::frmFarbWahl(QWidget* parent) : QDialog(parent) {
  SchwebendesFensterEinrichten(this, "frmFarbWahl", "Hintergrundfarbe");
  setFixedSize(PixelAusTwips(3990), PixelAusTwips(3195));

  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  TwipsSetzen(Shape1, {120, 120, 3735, 1815});
  for (int i = 0; i < kPalettenZellen; ++i) {
    auto* zelle = new KlickLabel(this);
    zelle->setObjectName(QString("lblFarbe%1").arg(i));
    // Seven cells to a row, 480 twips apart: cell 9 is column 2, row 1, so left 1320 and top 840.
    TwipsSetzen(zelle, {360.0 + 480 * (i % 7), 360.0 + 480 * (i / 7), 375, 375});
    zelle->setCursor(Qt::PointingHandCursor);
    // a colour is chosen from the keyboard too: Tab to the cell, Space
    zelle->setFocusPolicy(Qt::TabFocus);
    connect(zelle, &KlickLabel::Click, this, [this, i] { lblFarbe_Click(i); });
    lblFarbe[i] = zelle;
  }
  // cell 14 keeps the colour it was designed with
  flaecheFaerben(lblFarbe[14], farbe(PalettenFarben()[14]));
  lblAktuell = new QLabel("Aktuelle Farbe", this);
  lblAktuell->setObjectName("lblAktuell");
  TwipsSetzen(lblAktuell, {240, 2040, 1335, 375});
  lblFarbeAktuell = new QLabel(this);
  lblFarbeAktuell->setObjectName("lblFarbeAktuell");
  TwipsSetzen(lblFarbeAktuell, {345, 2385, 615, 615});
  cmbAbbruch = new Knopf(this);
  cmbAbbruch->setObjectName("cmbAbbruch");
  cmbAbbruch->setToolTip("Abbrechen: die Farbe vom Öffnen wieder herstellen");
  TwipsSetzen(cmbAbbruch, {2160, 2400, 735, 615});
  cmbOK = new Knopf(this);
  cmbOK->setObjectName("cmbOK");
  cmbOK->setToolTip("Farbe übernehmen");
  TwipsSetzen(cmbOK, {3120, 2400, 735, 615});
  connect(cmbAbbruch, &QAbstractButton::clicked, this, &frmFarbWahl::cmbAbbruch_Click);
  connect(cmbOK, &QAbstractButton::clicked, this, &frmFarbWahl::cmbOK_Click);
}

void frmFarbWahl::Form_Load() {
  const auto& e = Einst();
  // Taken before any click can overwrite the settings; Form_Unload restores from it.
  varFarbeAlt = FarbWert(e.intRot, e.intGruen, e.intBlau);
  FarbWahlGestalten(this);
  PaletteFuellen();
}

void frmFarbWahl::PaletteFuellen() {
  for (int i = 0; i < kPalettenZellen; ++i)
    if (i != 14) flaecheFaerben(lblFarbe[i], farbe(PalettenFarben()[i]));
}

QColor frmFarbWahl::ZellFarbe(int index) const {
  return lblFarbe[index]->property("farbe").value<QColor>();
}

// The leading :: reaches the free function; without it the method would call itself without end.
void frmFarbWahl::FarbeZerlegen(qint32 wert) { ::FarbeZerlegen(wert); }

void frmFarbWahl::lblFarbe_Click(int index) {
  if (index < 0 || index >= kPalettenZellen) return;
  const QColor c = ZellFarbe(index);
  flaecheFaerben(lblFarbeAktuell, c);
  // The settings must change before the styling calls below, which would otherwise paint the
  // previous colour.
  FarbeZerlegen(FarbWert(c.red(), c.green(), c.blue()));
  alleGestalten();
  FarbWahlGestalten(this);
  EinstellungenGestalten(einstellungenFenster());
}

void frmFarbWahl::cmbOK_Click() {
  // Set before close(), since Form_Unload decides by it whether the old colour returns.
  blnOK = true;
  close();
}

void frmFarbWahl::cmbAbbruch_Click() {
  blnOK = false;
  close();
}

void frmFarbWahl::keyPressEvent(QKeyEvent* e) {
  // Esc is the keyboard's cancel button
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    // Handled here because QDialog's own Esc handling would bypass this slot and leave blnOK at
    // its last value.
    cmbAbbruch_Click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmFarbWahl::Form_Unload() {
  if (!blnOK) FarbeZerlegen(varFarbeAlt);
  alleGestalten();
  EinstellungenGestalten(einstellungenFenster());
}

void FarbWahlGestalten(frmFarbWahl* f) {
  if (!f) return;
  const QColor hell = HelleFarbe();
  FarbverlaufZeichnen(f);
  f->Shape1->setStyleSheet(
      QStringLiteral("QFrame#Shape1 { border: 1px solid %1; background: transparent; }").arg(hell.name()));
  f->cmbAbbruch->BackColorSetzen(hell);
  f->cmbOK->BackColorSetzen(hell);
  f->cmbAbbruch->BildSetzen("Abbruch");
  f->cmbOK->BildSetzen("Speichern");
  flaecheFaerben(f->lblFarbeAktuell, Hauptfarbe());
  if (frmEinstellungen* einst = einstellungenFenster()) {
    // Frame sizes are used on both sides because move() places the outer frame; the position is
    // worked out in twips and converted back to pixels.
    const TwipsRechteck e = TwipsAusPixelRechteck(einst->frameGeometry());
    const QSize eigene = f->frameGeometry().size();
    const QPointF p = FarbWahlPosition(e.left, e.top, e.width, e.height, TwipsAusPixel(eigene.width()),
                                       TwipsAusPixel(eigene.height()));
    f->move(PixelAusTwips(p.x()), PixelAusTwips(p.y()));
  }
}
