#include "plan/ui/frmMKEditor.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "calc/Berechnungszustand.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "plan/MKEditorKulturen.h"
#include "plan/MischkulturDruck.h"
#include "plan/MischkulturSpeicher.h"
#include "plan/Planzustand.h"
#include "plan/ui/MKEditorFeld.h"
#include "plan/ui/frmDialog.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/KontextMenues.h"
#include "shell/ui/Navigation.h"

namespace {
const QString kTitel = QStringLiteral("Kep - Planung von Mischkulturen");

QTreeWidgetItem* obersterKnoten(QTreeWidgetItem* k) {
  while (k && k->parent()) k = k->parent();
  return k;
}

// Every way out of the planner: the pages unloaded, the next one shown under its key.
void seiteWechseln(const QString& schluessel, bool titelStreifen = false) {
  FormulareEntladen();
  if (titelStreifen)
    if (QWidget* titel = Formular("frmTitel")) titel->show();
  Einst().strFensterZeigen = schluessel;
  SeiteZeigen(schluessel);
  TitelSetzen();
}

void speichernFehlgeschlagen(const QString& fehler) {
  MeldungZeigen(QStringLiteral("Die Planung konnte nicht gespeichert werden. Gespeicherte "
                               "Planungen bleiben unverändert.\n\r\n\r") + fehler,
                kTitel, MeldungSymbol::Kritisch);
}
}  // namespace

frmMKEditor::frmMKEditor() {
  setObjectName("frmMKEditor");
  setWindowTitle(kTitel);
  setMouseTracking(true);
  // the page holds the keyboard when clicked or shown, but is no Tab stop of its own
  setFocusPolicy(Qt::ClickFocus);

  lblName = NurText(new QLabel(this));
  lblName->setObjectName("lblName");
  lblName->setWordWrap(true);
  lblName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  trvKulturen = new QTreeWidget(this);
  trvKulturen->setObjectName("trvKulturen");
  trvKulturen->setHeaderHidden(true);
  trvKulturen->setToolTip(QStringLiteral("Ziehen Sie eine Kultur mit der Maus auf das Beet"));
  trvKulturen->viewport()->installEventFilter(this);

  pcbFeld = new MKFeldBild(this);
  pcbFeld->setObjectName("pcbFeld");
  pcbFeld->innen->installEventFilter(this);

  for (int i = 0; i < 12; ++i) {
    lblMonat[i] = new QLabel(this);
    lblMonat[i]->setObjectName(QString("lblMonat_%1").arg(i));
  }
  for (int i = 0; i < 24; ++i) {
    lblTeil[i] = new QLabel(i % 2 == 0 ? QStringLiteral("I") : QStringLiteral("II"), this);
    lblTeil[i]->setObjectName(QString("lblTeil_%1").arg(i));
    lblTeil[i]->setAlignment(Qt::AlignCenter);
  }

  // the template: the bar every new bar is copied from
  auto* vorlage = new Balkenfeld(pcbFeld->innen);
  vorlage->setObjectName("txtKulturen_0");
  vorlage->SichtbarSetzen(false);
  txtKulturen.append(vorlage);

  auto knopf = [this](const QString& name, const QString& tip) {
    auto* k = new Knopf(this);
    k->setObjectName(name);
    k->setToolTip(tip);
    return k;
  };
  cmdLoeschen = knopf("cmdLoeschen", QString());
  cmdSpeichern = knopf("cmdSpeichern", QStringLiteral("Planung speichern"));
  cmdAbbruch = knopf("cmdAbbruch", QStringLiteral("Düngeberechnung abbrechen"));
  cmdBack = knopf("cmdBack", QStringLiteral("Zurück zur Kulturauswahl"));
  cmdNext = knopf("cmdNext", QStringLiteral("Weiter zum nächsten Schritt"));
  // reading order: the delete button stands over the crop tree, the others right of the field
  setTabOrder(cmdLoeschen, trvKulturen);
  setTabOrder(trvKulturen, cmdSpeichern);
  auto klick = [this](Knopf* k, void (frmMKEditor::*f)()) {
    connect(k, &Knopf::MouseUp, this, [this, f](Qt::MouseButton b) {
      if (b == Qt::LeftButton) (this->*f)();
    });
  };
  klick(cmdSpeichern, &frmMKEditor::cmdSpeichern_Click);
  klick(cmdLoeschen, &frmMKEditor::cmdLoeschen_Click);
  klick(cmdNext, &frmMKEditor::cmdNext_Click);
  klick(cmdAbbruch, &frmMKEditor::cmdAbbruch_Click);
  // back acts on the release of any mouse button
  connect(cmdBack, &Knopf::MouseUp, this, [this](Qt::MouseButton) { cmdBack_MouseUp(); });
  HoverRegelEinrichten(this);
  // back and next stand side by side: lighting one up gives the other its colour back
  connect(cmdBack, &Knopf::MouseMove, this, [this] {
    if (cmdBack->BackColor() == HelleFarbe() && cmdNext->BackColor() == HelleFarbe())
      cmdNext->BackColorSetzen(Hauptfarbe());
  });
  connect(cmdNext, &Knopf::MouseMove, this, [this] {
    if (cmdNext->BackColor() == HelleFarbe() && cmdBack->BackColor() == HelleFarbe())
      cmdBack->BackColorSetzen(Hauptfarbe());
  });
}

// a page unloaded in the middle of a drag gives the pointer back
frmMKEditor::~frmMKEditor() { ziehenBeenden(); }

QString frmMKEditor::lblNameTag() const { return lblName->property("Tag").toString(); }
void frmMKEditor::lblNameTagSetzen(const QString& mkid) { lblName->setProperty("Tag", mkid); }

MKFeld frmMKEditor::Feld() const {
  if (feld_.Width > 0 && feld_.Height > 0) return feld_;
  // not laid out yet: the field as it stands
  const TwipsRechteck aussen = TwipsLesen(pcbFeld);
  const TwipsRechteck innen = TwipsLesen(pcbFeld->innen);
  return {aussen.width, aussen.height, innen.width, innen.height};
}

void frmMKEditor::Form_Load() {
  Einst().strFensterZeigen = "MKEditor";
  if (FormularRegistriert("frmBrotkrume")) Formular("frmBrotkrume")->show();
  BrotkrumeAktualisieren("MKEditor");
  // the store mirrors this page's bars from now on: none yet
  Balken() = QVector<BalkenSatz>(txtKulturen.size());
  FormulareGestalten(objectName());
  cmdNext->setEnabled(false);
  cmdSpeichern->setEnabled(false);

  BaumAnzeigen(trvKulturen, MKEditorBaumAufbauen(cnKep()));
  const QIcon bild(IconBild("Ku1001"));
  for (QTreeWidgetItemIterator it(trvKulturen); *it; ++it) {
    (*it)->setIcon(0, bild);
    if (KnotenTag(*it) == "Grp") (*it)->setExpanded(true);
  }
  blnGeaendert = false;
}

Balkenfeld* frmMKEditor::BalkenLaden() {
  Balkenfeld* vorlage = txtKulturen.first();
  auto* b = new Balkenfeld(pcbFeld->innen);
  b->setObjectName(QString("txtKulturen_%1").arg(txtKulturen.size()));
  b->setFont(vorlage->font());
  b->BackColorSetzen(vorlage->BackColor());
  b->ForeColorSetzen(vorlage->ForeColor());
  b->GeometrieSetzen(vorlage->Geometrie());
  b->SichtbarSetzen(false);
  b->installEventFilter(this);
  txtKulturen.append(b);
  return b;
}

void frmMKEditor::ZeichnungEinlesen() {
  const MKFeld feld = Feld();
  QVector<BalkenSatz>& balken = Balken();
  balken = QVector<BalkenSatz>(txtKulturen.size());
  bool sichtbar = false;
  for (int i = 1; i < txtKulturen.size(); ++i) {
    const Balkenfeld* b = txtKulturen[i];
    BalkenSatz& s = balken[i];
    s.KulturID = b->Tag;
    s.Kultur = b->text();
    BalkenVermessen(s, b->Geometrie(), feld);
    s.Farbe = b->BackColor();
    sichtbar = sichtbar || b->Sichtbar();
  }
  cmdNext->setEnabled(sichtbar);
  cmdSpeichern->setEnabled(sichtbar);
}

void frmMKEditor::BalkenEinfaerben(const QString& farbe, int index) {
  if (index < 1 || index >= txtKulturen.size()) return;
  const qint32 c = FarbeAusText(farbe).value_or(kBalkenFarbeOhneEintrag);
  const QString text = txtKulturen[index]->text();
  for (int i = 1; i < txtKulturen.size(); ++i) {
    if (txtKulturen[i]->text() != text) continue;
    txtKulturen[i]->BackColorSetzen(c);
    txtKulturen[i]->ForeColorSetzen(BalkenSchriftfarbe(c));
  }
  ZeichnungEinlesen();
}

void frmMKEditor::BalkenLoeschen() {
  if (intBalken < 1 || intBalken >= txtKulturen.size()) return;
  Balkenfeld* b = txtKulturen[intBalken];
  b->SichtbarSetzen(false);
  b->GeometrieSetzen({});
  ZeichnungEinlesen();
}

void frmMKEditor::pcbFeld_DragDrop(double x, double y) {
  QTreeWidgetItem* knoten = trvKulturen->currentItem();
  if (!knoten || KnotenTag(knoten) == "Grp") return;
  blnGeaendert = true;
  const int n = txtKulturen.size();
  Balkenfeld* b = BalkenLaden();
  const auto kultur = KulturTageLesen(cnKep(), KnotenKey(knoten));
  QTreeWidgetItem* oben = obersterKnoten(knoten);
  const BalkenArt art = BalkenArtBestimmen(KnotenKey(oben), oben->text(0));
  TwipsRechteck vorlage = txtKulturen.first()->Geometrie();
  b->GeometrieSetzen(BalkenAbwerfen(art, kultur ? kultur->Tage : std::nullopt, x, y, Feld(), vorlage));
  b->Tag = kultur ? kultur->KulturNr : KnotenKey(knoten);
  b->TextSetzen(knoten->text(0));
  BalkenEinfaerben(QString::number(FarbeAusText(KnotenTag(knoten)).value_or(kBalkenFarbeOhneEintrag)), n);
  b->SichtbarSetzen(true);
  ZeichnungEinlesen();
}

void frmMKEditor::pcbFeld_MouseDown(Qt::MouseButton knopf) {
  if (knopf != Qt::RightButton || pcbFeld->Tag.toInt() != 1) return;
  if (QMenu* m = PopUpMenue(4)) m->popup(QCursor::pos());
}

void frmMKEditor::MischkulturEintragen(const QString& mkid) {
  const MKFeld feld = Feld();
  const MKFeld innen{feld.ScaleWidth, feld.ScaleHeight, feld.ScaleWidth, feld.ScaleHeight};
  const int B = LayoutZustand().intSchriftGroesse;
  QVector<bool> begrenzt;
  const QVector<BalkenSatz> balken =
      MischkulturBalkenLesen(cnDaten(), cnKep(), mkid, BalkenFolge::SpaetesterStartZuerst, &begrenzt);
  for (int i = 0; i < balken.size(); ++i) {
    const BalkenSatz& s = balken[i];
    Balkenfeld* b = BalkenLaden();
    TwipsRechteck r = BalkenPlatzieren(s.Left, s.Top, s.Dauer, feld);
    // a bar that had to be brought into the field lies as a drop beyond its edge leaves it:
    // wholly inside, clear of the border
    if (begrenzt[i]) {
      r = BalkenImFeldBegrenzen(r, innen);
      // Next stores the plan as it is now shown, so that the plan built from it is this one
      blnGeaendert = true;
    }
    b->GeometrieSetzen(r);
    SchriftSetzen(b, B);
    b->BackColorSetzen(s.Farbe);
    b->ForeColorSetzen(BalkenSchriftfarbe(s.Farbe));
    b->TextSetzen(s.Kultur);
    b->Tag = s.KulturID;
    b->SichtbarSetzen(true);
  }
}

bool frmMKEditor::MischkulturSpeichern(bool neu) {
  ZeichnungEinlesen();
  QVector<BalkenSatz> zeilen;
  for (int i = 1; i < txtKulturen.size(); ++i)
    if (txtKulturen[i]->Sichtbar()) zeilen.append(Balken()[i]);
  QString fehler;
  const QString mkid = MischkulturZeilenSpeichern(cnDaten(), neu ? QString() : lblNameTag(),
                                                  Ber().strFlaechenNr, zeilen, Jetzt(), &fehler);
  if (mkid.isEmpty()) {
    speichernFehlgeschlagen(fehler);
    return false;
  }
  lblNameTagSetzen(mkid);
  Ber().strKulturNr = mkid;
  return true;
}

void frmMKEditor::cmdSpeichern_Click() {
  if (txtKulturen.size() <= 1) return;
  if (lblNameTag().isEmpty()) {
    MischkulturSpeichern(true);
    return;
  }
  Meldung frage;
  frage.text = QStringLiteral("Sollen die ") + lblName->text() +
               QStringLiteral(" geändert werden?\n\rBei 'Ja' wird die geänderte Planung gespeichert."
                              "\n\rBei 'Nein' wird die Mischkultur als neue Planung gespeichert.");
  frage.titel = kTitel;
  frage.symbol = MeldungSymbol::Frage;
  frage.knoepfe = MeldungKnoepfe::JaNein;
  // "Ja" replaces the stored plan: Enter keeps it and saves a new one
  frage.vorgabe = MeldungAntwort::Nein;
  // both answers write; Esc and the close button write nothing
  frage.ohneWahl = MeldungAntwort::Abbrechen;
  const MeldungAntwort a = MeldungZeigen(frage);
  if (a == MeldungAntwort::Abbrechen) return;
  MischkulturSpeichern(a != MeldungAntwort::Ja);
}

void frmMKEditor::cmdLoeschen_Click() {
  bool gezeichnet = false;
  for (int i = 1; i < txtKulturen.size(); ++i) gezeichnet = gezeichnet || txtKulturen[i]->Sichtbar();
  if (!lblNameTag().isEmpty() || gezeichnet) {
    // a stored plan, or bars never stored, are gone for good: ask, and let Enter keep them
    Meldung frage;
    frage.text = QStringLiteral("Soll die ") + lblName->text() + QStringLiteral(" gelöscht werden?");
    frage.titel = kTitel;
    frage.symbol = MeldungSymbol::Frage;
    frage.knoepfe = MeldungKnoepfe::JaNein;
    frage.vorgabe = MeldungAntwort::Nein;
    if (MeldungZeigen(frage) != MeldungAntwort::Ja) return;
  }
  QString fehler;
  if (!MischkulturZeilenLoeschen(cnDaten(), lblNameTag(), &fehler)) {
    MeldungZeigen(QStringLiteral("Die Planung konnte nicht gelöscht werden.\n\r\n\r") + fehler, kTitel,
                  MeldungSymbol::Kritisch);
    return;
  }
  BerechnungZuruecksetzen(1);
  seiteWechseln("NPK1");
}

void frmMKEditor::cmdNext_Click() {
  if (blnGeaendert && !MischkulturSpeichern(!Ber().strKulturNr.startsWith("ID"))) return;
  Ber().strKulturNr = lblNameTag();
  seiteWechseln("NPK2", true);
}

void frmMKEditor::cmdBack_MouseUp() {
  // the green-manure and compost answers of an earlier pass stay, as on every way back
  BerechnungZuruecksetzen(4);
  seiteWechseln("NPK1");
}

void frmMKEditor::cmdAbbruch_Click() {
  BerechnungZuruecksetzen(0);
  // the plot page comes back fresh: its choice emptied and its tree built anew by its load
  seiteWechseln("NPK");
}

void frmMKEditor::MischkulturDrucken() {
  auto d = MischkulturDruckLesen(cnDaten(), cnKep(), lblNameTag(), Ber().strFlaechenNr);
  if (!d) {
    MeldungZeigen(QStringLiteral("Die Planung ist noch nicht gespeichert. Bitte speichern Sie die "
                                 "Planung, bevor Sie sie drucken."),
                  kTitel, MeldungSymbol::Information);
    return;
  }
  d->laenge = Ber().sngLaenge;
  d->breite = Ber().sngBreite;
  d->version = Einst().strVersion;
  d->druckDatum = Heute();
  d->logoPfad = ProgrammPfad(QStringLiteral("Bilder/Logo_Korlam.gif"));
  const QString pfad = MischkulturDokumentPfad(Jetzt());
  QString fehler;
  if (!MischkulturDokumentSchreiben(*d, pfad, &fehler)) {
    MeldungZeigen(QStringLiteral("Das Dokument konnte nicht geschrieben werden.\n\r\n\r") + fehler,
                  kTitel, MeldungSymbol::Kritisch);
    return;
  }
  PlanZ().strDokumentPfad = pfad;
}

void frmMKEditor::txtKulturen_DblClick(int index) {
  if (index >= 1 && index < txtKulturen.size()) {
    if (auto* dialog = Formular<frmDialog>("frmDialog")) {
      dialog->codFarbe.Color = txtKulturen[index]->BackColor();
      connect(dialog, &frmDialog::FarbeGewaehlt, this, [this](int i, qint32 farbe) {
        BalkenEinfaerben(QString::number(farbe), i);
        KnotenFarbeSetzen(trvKulturen, txtKulturen[i]->text(), farbe);
      });
      dialog->FarbWahl(index);
    }
    FormularEntladen("frmDialog");
  }
  blnGeaendert = true;
}

void frmMKEditor::ziehenBeenden() {
  if (ziehen_) QApplication::restoreOverrideCursor();
  ziehen_ = false;
  blnZiehenBereit = false;
}

bool frmMKEditor::baumEreignis(QMouseEvent* m) {
  const QPoint pos = m->position().toPoint();
  QTreeWidgetItem* k = trvKulturen->itemAt(pos);
  switch (m->type()) {
    case QEvent::MouseButtonPress:
      if (m->button() != Qt::LeftButton || !k) return false;
      if (KnotenTag(k) == "Grp") {
        blnZiehenBereit = false;
        return false;
      }
      trvKulturen->setCurrentItem(k);
      kandidat_ = k;
      blnZiehenBereit = true;
      return false;
    case QEvent::MouseMove:
      if (ziehen_) return true;  // the selection stays on the dragged crop
      if (!(m->buttons() & Qt::LeftButton) || !blnZiehenBereit || !k || KnotenTag(k) == "Grp")
        return false;
      ziehen_ = true;
      {
        // the crop's picture follows the pointer over the whole page until it is let go
        const QPixmap bild = IconBild("Ku1001");
        QApplication::setOverrideCursor(bild.isNull() ? QCursor(Qt::DragCopyCursor)
                                                      : QCursor(bild.scaled(32, 32)));
      }
      return true;
    case QEvent::MouseButtonRelease: {
      if (m->button() != Qt::LeftButton || !ziehen_) {
        if (m->button() == Qt::LeftButton) ziehenBeenden();
        return false;
      }
      ziehenBeenden();
      const QPoint p = pcbFeld->innen->mapFromGlobal(m->globalPosition().toPoint());
      if (!pcbFeld->innen->rect().contains(p)) return true;  // back on the tree or elsewhere
      // a drop onto a bar adds nothing
      for (int i = 1; i < txtKulturen.size(); ++i)
        if (txtKulturen[i]->Sichtbar() && txtKulturen[i]->geometry().contains(p)) return true;
      pcbFeld_DragDrop(TwipsAusPixel(p.x()), TwipsAusPixel(p.y()));
      return true;
    }
    default:
      return false;
  }
}

bool frmMKEditor::balkenEreignis(int i, QMouseEvent* m) {
  Balkenfeld* b = txtKulturen[i];
  switch (m->type()) {
    case QEvent::MouseButtonPress:
      intBalken = i;
      if (m->button() == Qt::LeftButton) {
        schieben_ = true;
        verschoben_ = false;
        griff_ = m->position().toPoint();
        b->setCursor(Qt::SizeAllCursor);
      } else if (m->button() == Qt::RightButton) {
        pcbFeld->Tag = QStringLiteral("1");
        pcbFeld_MouseDown(Qt::RightButton);
        pcbFeld->Tag = QStringLiteral("0");
        blnGeaendert = true;
      }
      return true;
    case QEvent::MouseMove:
      intBalken = i;
      if (schieben_ && (m->buttons() & Qt::LeftButton)) {
        const QPoint neu = b->pos() + m->position().toPoint() - griff_;
        if (neu != b->pos()) {
          TwipsRechteck r = b->Geometrie();
          r.left = TwipsAusPixel(neu.x());
          r.top = TwipsAusPixel(neu.y());
          b->GeometrieSetzen(r);
          verschoben_ = true;
        }
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (m->button() != Qt::LeftButton || !schieben_) return true;
      schieben_ = false;
      b->setCursor(Qt::ArrowCursor);
      if (verschoben_) {
        // clamped first, so that the store holds where the bar really lies
        b->GeometrieSetzen(BalkenVerschiebenBegrenzen(b->Geometrie(), Feld()));
        ZeichnungEinlesen();
        blnGeaendert = true;
      }
      return true;
    case QEvent::MouseButtonDblClick:
      if (m->button() == Qt::LeftButton) txtKulturen_DblClick(i);
      return true;
    default:
      return false;
  }
}

bool frmMKEditor::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  const bool maus = t == QEvent::MouseButtonPress || t == QEvent::MouseMove ||
                    t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
  if (maus && o == trvKulturen->viewport()) return baumEreignis(static_cast<QMouseEvent*>(e));
  if (maus) {
    for (int i = 1; i < txtKulturen.size(); ++i)
      if (o == txtKulturen[i]) return balkenEreignis(i, static_cast<QMouseEvent*>(e));
  }
  if (o == pcbFeld->innen && t == QEvent::MouseButtonPress)
    pcbFeld_MouseDown(static_cast<QMouseEvent*>(e)->button());
  return QWidget::eventFilter(o, e);
}

void frmMKEditor::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmMKEditor");
  QWidget::keyReleaseEvent(e);
}

void KnotenFarbeSetzen(QTreeWidget* baum, const QString& text, qint32 farbe) {
  for (QTreeWidgetItemIterator it(baum); *it; ++it) {
    if ((*it)->text(0) != text || KnotenTag(*it) == "Grp") continue;
    (*it)->setData(0, kRolleTag, QString::number(farbe));
    return;
  }
}
