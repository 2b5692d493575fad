#include "plan/ui/frmNPK4.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"
#include "calc/DuengerZufuhr.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "pdf/Druckhilfen.h"
#include "plan/Dokument.h"
#include "plan/PlanSeiteLayout.h"
#include "platform/Dialoge.h"
#include "platform/Eingabesperre.h"
#include "platform/Signale.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"

namespace {
// Plan colours are red + 256 × green + 65536 × blue.
QColor AlsFarbe(qint32 v) { return QColor(v & 255, (v >> 8) & 255, (v >> 16) & 255); }
}  // namespace

frmNPK4::frmNPK4() {
  setObjectName("frmNPK4");
  // the page takes the keyboard when shown, but is no stop of its own for the Tab key
  setFocusPolicy(Qt::ClickFocus);

  flgReport = new QTableWidget(this);
  flgReport->setObjectName("flgReport");
  flgReport->setColumnCount(3);
  flgReport->horizontalHeader()->hide();
  flgReport->verticalHeader()->hide();
  flgReport->setShowGrid(false);
  flgReport->setWordWrap(true);
  flgReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
  flgReport->setSelectionMode(QAbstractItemView::NoSelection);
  flgReport->setFocusPolicy(Qt::NoFocus);
  flgReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  flgReport->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

  auto knopf = [this](const QString& name, const QString& tip) {
    auto* k = new Knopf(this);
    k->setObjectName(name);
    k->setToolTip(tip);
    return k;
  };
  cmbAbbruch = knopf("cmbAbbruch", "Berechnung abbrechen");
  cmbDrucken = knopf("cmbDrucken", "Düngeempfehlung als PDF-Dokument öffnen und drucken");
  cmbZurueck = knopf("cmbZurueck", "Einen Schritt zurück");
  connect(cmbDrucken, &Knopf::MouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) cmbDrucken_Click();
  });
  connect(cmbAbbruch, &Knopf::MouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) cmbAbbruch_Click();
  });
  // back acts on the release of any mouse button, never on a key
  connect(cmbZurueck, &Knopf::MouseUp, this, [this] { cmbZurueck_MouseUp(); });
  HoverRegelEinrichten(this);
}

void frmNPK4::Form_Load() {
  Einst().strFensterZeigen = "NPK4";
  BrotkrumeAktualisieren("NPK4");
  TitelSetzen();
  BedarfBerechnen(Ber().strKulturNr, Ber().strAnalysenNr);
  // the layout sizes the grid and has the plan built into it
  FormulareGestalten(objectName());
}

void frmNPK4::DuengeplanErstellen() {
  if (verlassen_) return;
  // A product or lime deleted or changed since its choice (the catalogue can change while
  // the settings window is open beside the wizard) would leave a plan that is not what the
  // user chose: it leaves the list and the user chooses again.
  const DuengerZufuhrErgebnis abgleich = DuengerListeAbgleichen(Ber(), cnKep());
  if (!abgleich.entfernt.isEmpty()) {
    verlassen_ = true;
    plan_ = Duengeplan{};
    flgReport->setRowCount(0);
    // the layout pass that called this is still at work on the page: leave after it
    QTimer::singleShot(0, this, [this, abgleich] {
      if (GeladenesFormular("frmNPK4") == this) ZurDuengerSeite(abgleich);
    });
    return;
  }
  plan_ = ::DuengeplanErstellen();
  PlanAnzeigen();
  if (!plan_.Fehler.isEmpty() && !fehlerGemeldet_) {
    fehlerGemeldet_ = true;
    MeldungZeigen(
        "Die Düngeempfehlung konnte nicht vollständig aus der Datenbank gelesen "
        "werden.\n" +
            plan_.Fehler,
        kProgrammTitel, MeldungSymbol::Warnung);
  }
}

// A long product name wraps to more lines than the plan gives its row: the row grows, so
// that the amount per bed at the end of the text stays visible.
int frmNPK4::NoetigeZeilenHoehe(int zeile, bool verbunden) const {
  int hoehe = 0;
  for (int c = 0; c < 3; ++c) {
    const QTableWidgetItem* item = flgReport->item(zeile, c);
    if (!item || item->text().isEmpty()) continue;
    int breite = verbunden ? 0 : flgReport->columnWidth(c);
    if (verbunden)
      for (int k = 0; k < 3; ++k) breite += flgReport->columnWidth(k);
    const QRect r = QFontMetrics(item->font())
                        .boundingRect(QRect(0, 0, std::max(1, breite - 8), 100000),
                                      Qt::TextWordWrap, item->text());
    hoehe = std::max(hoehe, r.height() + 6);
    if (verbunden) break;
  }
  return hoehe;
}

void frmNPK4::PlanAnzeigen() {
  flgReport->setUpdatesEnabled(false);
  flgReport->clearSpans();
  flgReport->setRowCount(0);
  flgReport->setRowCount(int(plan_.Zeilen.size()));
  const QFont basis = flgReport->font();
  const int zeilenHoehe = QFontMetrics(basis).height() + 6;
  for (int r = 0; r < plan_.Zeilen.size(); ++r) {
    const PlanZeile& z = plan_.Zeilen[r];
    for (int c = 0; c < 3; ++c) {
      const PlanZelle& zelle = z.Zellen[c];
      auto* item = new QTableWidgetItem(zelle.Text);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (zelle.Hintergrund) item->setBackground(AlsFarbe(*zelle.Hintergrund));
      item->setForeground(AlsFarbe(zelle.TextfarbeOderSchwarz()));
      QFont f = basis;
      f.setBold(zelle.Fett);
      f.setUnderline(zelle.Unterstrichen);
      if (zelle.Schriftgroesse > 0) f.setPointSize(zelle.Schriftgroesse);
      item->setFont(f);
      flgReport->setItem(r, c, item);
    }
    const bool gleich =
        z.Zellen[0].Text == z.Zellen[1].Text && z.Zellen[1].Text == z.Zellen[2].Text;
    if (z.Verbunden && gleich) flgReport->setSpan(r, 0, 1, 3);
    const bool ende = z.Text() == kPlanEnde && r == plan_.Ende();
    flgReport->setRowHeight(r, ende ? 3 : std::max(z.Hoehe * zeilenHoehe,
                                                   NoetigeZeilenHoehe(r, z.Verbunden && gleich)));
  }
  flgReport->setUpdatesEnabled(true);
  flgReport->show();
}

void frmNPK4::cmbDrucken_Click() {
  if (verlassen_) return;
  RestBedarfBerechnen();
  const DuengerZufuhrErgebnis abgleich = DuengerListeAbgleichen(Ber(), cnKep());
  if (!abgleich.entfernt.isEmpty()) {
    verlassen_ = true;
    ZurDuengerSeite(abgleich);
    return;
  }
  DokumentErgebnis e;
  {
    // a close request meanwhile ends the program, whose shutdown removes the document
    const Eingabesperre sperre;
    setCursor(Qt::WaitCursor);
    e = DokumentErstellen(plan_.Zeilen);
    QCoreApplication::processEvents();
    unsetCursor();
  }
  // the page may be gone by now: nothing of it is used below
  if (EndeAngefordert()) return;
  if (!e.gespeichert) {
    MeldungZeigen(
        "Die Düngeempfehlung konnte nicht als PDF-Dokument gespeichert werden.\n" + e.fehler,
        kProgrammTitel, MeldungSymbol::Kritisch);
    return;
  }
  // When no program shows it nothing appears at all, and the file goes at shutdown: the user
  // needs to know where it lies. The desktop's opener may tell only after it has ended, when
  // this page can be gone, so the message keeps the path and nothing of the page.
  const QString text =
      QStringLiteral("Die Düngeempfehlung wurde als PDF-Dokument gespeichert, aber "
                     "es ließ sich kein Programm starten, das sie anzeigt.\n\n"
                     "Das Dokument liegt hier:\n%1\n\n"
                     "Öffnen Sie es mit einem PDF-Betrachter. Beim Beenden des "
                     "Programms wird die Datei gelöscht; kopieren Sie sie vorher an "
                     "einen anderen Ort, wenn Sie sie behalten möchten.")
          .arg(QDir::toNativeSeparators(e.pfad));
  DateiOeffnen(e.pfad, [text] { MeldungZeigen(text, kProgrammTitel, MeldungSymbol::Warnung); });
}

void frmNPK4::cmbZurueck_MouseUp() {
  verlassen_ = true;
  ZurDuengerSeite(DuengerListeAbgleichen(Ber(), cnKep()));
}

void frmNPK4::ZurDuengerSeite(const DuengerZufuhrErgebnis& abgleich) {
  FormulareEntladen();
  Einst().strFensterZeigen = "NPK3";
  QWidget* npk3 = Formular("frmNPK3");
  if (npk3) npk3->show();
  if (QWidget* titel = Formular("frmTitel")) {
    titel->show();
    titel->raise();
  }
  if (!abgleich.entfernt.isEmpty()) {
    MeldungZeigen(abgleich.meldung, kDuengerSeiteTitel, MeldungSymbol::Information);
    return;
  }
  // The fertiliser page lists the chosen lime again. Whether it may go on at once is its own
  // rule, the one of every choice: with the nutrients and the lime covered.
  if (npk3 && npk3->metaObject()->indexOfMethod("KalkDuengerEintragen(QString)") >= 0)
    QMetaObject::invokeMethod(npk3, "KalkDuengerEintragen", Q_ARG(QString, Ber().strKalkNr));
}

void frmNPK4::cmbAbbruch_Click() {
  FormulareEntladen();
  BerechnungZuruecksetzen(0);
  Einst().strFensterZeigen = "NPK";
  if (QWidget* npk = Formular("frmNPK")) npk->show();
  TitelSetzen();
}

// The plan is no stop of the Tab key: the keys that page a text scroll it from wherever the
// page's keyboard lies (the buttons pass them on).
void frmNPK4::keyPressEvent(QKeyEvent* e) {
  QScrollBar* leiste = flgReport->verticalScrollBar();
  QAbstractSlider::SliderAction schritt;
  switch (e->key()) {
    case Qt::Key_Up: schritt = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_Down: schritt = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_PageUp: schritt = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: schritt = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: schritt = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: schritt = QAbstractSlider::SliderToMaximum; break;
    default:
      QWidget::keyPressEvent(e);
      return;
  }
  leiste->triggerAction(schritt);
  e->accept();
}

void frmNPK4::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmNPK4");
  QWidget::keyReleaseEvent(e);
}

void PlanSeiteGestalten(QWidget* w) {
  auto* s = static_cast<frmNPK4*>(w);
  const auto& e = Einst();
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  const TwipsRechteck k1 = MenueKnopfRechteck(1, menue), k7 = MenueKnopfRechteck(7, menue);
  PlanSeiteEingabe in;
  in.seitenHoehe = e.sngSeitenHoehe;
  in.seitenBreite = e.sngSeitenBreite;
  in.menueHoehe = menue.height;
  in.statusHoehe = StatusleisteTwips();
  in.w1 = k1.width;
  in.l7 = k7.left;
  in.w7 = k7.width;
  const PlanSeiteGeometrie g = PlanSeiteBerechnen(in);

  TwipsSetzen(s, g.seite);
  TwipsSetzen(s->flgReport, g.flgReport);
  SchriftSetzen(s->flgReport, LayoutZustand().intSchriftGroesse);
  // white cells and a white area below the last row, whatever the desktop's colours
  QPalette weiss = s->flgReport->palette();
  weiss.setColor(QPalette::Base, Qt::white);
  weiss.setColor(QPalette::Text, Qt::black);
  s->flgReport->setPalette(weiss);
  for (int c = 0; c < s->flgReport->columnCount(); ++c)
    s->flgReport->setColumnWidth(c, PixelAusTwips(g.spaltenBreite));
  s->DuengeplanErstellen();

  KnoepfeGestalten({{s->cmbAbbruch, g.cmbAbbruch, "Abbruch", "Abbrechen"},
                    {s->cmbDrucken, g.cmbDrucken, "pdf", "Drucken"},
                    {s->cmbZurueck, g.cmbZurueck, "Zurueck", "Zurück"}},
                   LayoutZustand().intSchriftGroesse);
  FarbverlaufZeichnen(s);
}
