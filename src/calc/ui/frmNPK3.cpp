#include "calc/ui/frmNPK3.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "calc/Berechnungszustand.h"
#include "calc/DuengerMenge.h"
#include "calc/DuengerSeiteLayout.h"
#include "calc/DuengerWahl.h"
#include "calc/DuengerZufuhr.h"
#include "calc/Eignungsklassen.h"
#include "calc/Hornduenger.h"
#include "calc/Kalkbedarf.h"
#include "calc/RestBedarf.h"
#include "calc/ui/Baumumbruch.h"
#include "calc/ui/Lexikonverweis.h"
#include "calc/ui/frmDuengerInfo.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Zahlen.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Baumwahl.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/KontextMenues.h"
#include "shell/ui/Navigation.h"

namespace {
const QString kDuenger = QStringLiteral("Duenger");
const QString kKalk = QStringLiteral("Kalk");

QTreeWidget* baumAnlegen(QWidget* p, const QString& name) {
  auto* b = new QTreeWidget(p);
  b->setObjectName(name);
  b->setHeaderHidden(true);
  b->setRootIsDecorated(true);
  b->setIconSize(QSize(16, 16));
  ZeilenUmbrechen(b);
  return b;
}
}  // namespace

frmNPK3::frmNPK3() {
  setObjectName("frmNPK3");
  setMouseTracking(true);
  // the page takes the keyboard when shown, but is no stop of its own for the Tab key
  setFocusPolicy(Qt::ClickFocus);

  lblDuenger = NurText(new QLabel(this));
  lblDuenger->setObjectName("lblDuenger");
  lblDuenger->setWordWrap(true);
  lblDuenger->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  trvDuenger[1] = baumAnlegen(this, "trvDuenger_1");
  trvDuenger[1]->setToolTip(QStringLiteral(
      "Klicken Sie einen Dünger an, um ihn zu verwenden; Rechtsklick für weitere Möglichkeiten"));
  trvDuenger[2] = baumAnlegen(this, "trvDuenger_2");
  trvDuenger[2]->setRootIsDecorated(false);
  for (int i = 1; i <= 2; ++i) {
    trvDuenger[i]->viewport()->installEventFilter(this);
    trvDuenger[i]->installEventFilter(this);
  }
  // a product is taken by a click or by Space or Return, never by the arrows passing it
  BaumWahlEinrichten(trvDuenger[1], Baumwahl::Taste,
                     [this] { trvDuenger_MouseUp(1, Qt::LeftButton); });

  // The amount of the last choice travels in this box; the sentence beside it says it to the
  // user, and the layout lays the box over the sentence, so it stays out of sight.
  txtMenge = new QLineEdit(this);
  txtMenge->setObjectName("txtMenge");
  txtMenge->setReadOnly(true);
  txtMenge->setAlignment(Qt::AlignRight);
  txtMenge->installEventFilter(this);
  txtMenge->hide();
  lblMenge = NurText(new QLabel(this));
  lblMenge->setObjectName("lblMenge");
  lblMenge->setWordWrap(true);
  lblMenge->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  linTrennung = new QFrame(this);
  linTrennung->setObjectName("linTrennung");
  linTrennung->setFrameShape(QFrame::NoFrame);
  linTrennung->setAutoFillBackground(true);

  lblBedarf = new QLabel(QStringLiteral("Nährstoffbedarf der Kultur:"), this);
  lblBedarf->setObjectName("lblBedarf");
  lblBedarf->setCursor(Qt::WhatsThisCursor);
  lblBedarf->installEventFilter(this);
  QFont fett = lblBedarf->font();
  fett.setBold(true);
  lblBedarf->setFont(fett);
  for (int i = 1; i <= 4; ++i) {
    lblVersorgung[i] = NurText(new QLabel(this));
    lblVersorgung[i]->setObjectName(QStringLiteral("lblVersorgung_%1").arg(i));
    lblVersorgung[i]->setWordWrap(true);
    lblVersorgung[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  auto knopf = [this](const QString& name, const QString& tip) {
    auto* k = new Knopf(this);
    k->setObjectName(name);
    k->setToolTip(tip);
    return k;
  };
  cmbReset = knopf("cmbReset", QStringLiteral("Zuletzt eingegebenen Dünger wieder löschen"));
  cmbZurueck = knopf("cmbZurueck", QStringLiteral("Zurück zur organischen Substanz"));
  cmbWeiter = knopf("cmbWeiter", QStringLiteral("Weiter zum nächsten Schritt"));
  cmbAbbruch = knopf("cmbAbbruch", QStringLiteral("Berechnung abbrechen"));
  cmbWeiter->setEnabled(false);
  connect(cmbReset, &Knopf::clicked, this, &frmNPK3::cmbReset_Click);
  // the wizard's buttons act on the release of any mouse button
  connect(cmbZurueck, &Knopf::MouseUp, this, [this](Qt::MouseButton) { cmbZurueck_MouseUp(); });
  connect(cmbWeiter, &Knopf::MouseUp, this, [this](Qt::MouseButton) { cmbWeiter_MouseUp(); });
  connect(cmbAbbruch, &Knopf::MouseUp, this, [this](Qt::MouseButton) { cmbAbbruch_MouseUp(); });
  // Tab in reading order: cancel stands above back and next
  setTabOrder(cmbReset, cmbAbbruch);
  HoverRegelEinrichten(this);
}

void frmNPK3::Form_Load() {
  auto& z = Ber();
  Einst().strFensterZeigen = QStringLiteral("NPK3");
  BrotkrumeAktualisieren(QStringLiteral("NPK3"));
  z.blnOptimal = OptimalBeimLaden(z, Einst().blnImmerOptimal);
  FormulareGestalten(objectName());
  TitelSetzen();
  // The chosen list and its supply first: the catalogue is sorted by the rests they leave
  // (after a return from the plan page the rests still hold the plan's bookings).
  const DuengerZufuhrAnzeige a = DuengerZufuhrAnzeigen(z, cnKep());
  trvDuenger[2]->clear();
  for (const GewaehlterDuenger& d : a.liste)
    KnotenHinzufuegen(trvDuenger[2], nullptr, d.DuengerNr, d.Text, kDuenger, d.Typ);
  // the chosen lime stays in sight after every return, also while nutrients are open again
  if (KalkGewaehlt(z))
    KnotenHinzufuegen(trvDuenger[2], nullptr, z.strKalkNr, z.strKalkBezeichnung, kKalk, kKalk);
  KalkBedarfBerechnen(z, cnKep());
  LetzteMengeAnzeigen();
  // The catalogue decides whether Next may lead on, as after every choice: a list that was
  // complete before a product left it must not carry the user to a plan without it.
  KatalogAufbauen();
  MeldungenAnzeigen();
  if (!a.zufuhr.meldung.isEmpty())
    MeldungZeigen(a.zufuhr.meldung, kDuengerSeiteTitel, MeldungSymbol::Information);
}

QTreeWidgetItem* frmNPK3::KnotenHinzufuegen(QTreeWidget* baum, QTreeWidgetItem* eltern,
                                            const QString& key, const QString& text,
                                            const QString& tag, const QString& bild) {
  auto* k = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(baum);
  k->setText(0, text);
  k->setToolTip(0, NurTextTipp(text));
  k->setData(0, kRolleKey, key);
  k->setData(0, kRolleTag, tag);
  k->setData(0, kRolleBild, bild);
  k->setIcon(0, QIcon(imlIconBild(bild, 16)));
  return k;
}

void frmNPK3::KatalogAufbauen() {
  auto& z = Ber();
  bool gelesen = true;
  const QVector<DuengerKatalogZeile> zeilen = DuengerKatalogLesen(cnKep(), &gelesen);
  z.blnKatalogUnlesbar = !gelesen;  // the plan names the reason too
  const DuengerBaum b = DuengerTreeviewAufbauen(z, z.blnOptimal, zeilen, cnKep());
  QTreeWidget* katalog = trvDuenger[1];
  katalog->clear();
  if (b.uebergabe == DuengerBaum::Uebergabe::Gedeckt) {
    lblMenge->clear();
    lblDuenger->setText(*b.lblDuenger);
    cmbWeiter->setEnabled(true);
  } else if (b.uebergabe == DuengerBaum::Uebergabe::Kalkliste && b.kalk.KalkDuengerEintragen) {
    // the amount line keeps speaking of the entry just chosen
    KalkEintragen(b.kalk.KalkNr, false);
    bool eingetragen = false;
    for (int i = 0; i < trvDuenger[2]->topLevelItemCount(); ++i)
      if (KnotenKey(trvDuenger[2]->topLevelItem(i)) == b.kalk.KalkNr) eingetragen = true;
    if (!eingetragen) {
      // the chosen lime is gone or unusable: offer the lime list again
      KalkWahlAufheben(z);
      KatalogAufbauen();
      return;
    }
  } else if (b.uebergabe == DuengerBaum::Uebergabe::Kalkliste) {
    auto* gruppe = KnotenHinzufuegen(katalog, nullptr, QStringLiteral("Gruen"), b.kalk.GruppenText,
                                     QStringLiteral("Gruen"), QStringLiteral("Gruen"));
    for (const KalkListe::Kalk& k : b.kalk.Kalke)
      KnotenHinzufuegen(katalog, gruppe, k.KalkNr, k.Bezeichnung, kKalk, kKalk);
    gruppe->setExpanded(true);
    lblDuenger->setText(*b.lblDuenger);
    // Next waits for a lime, unless there is none to choose from
    cmbWeiter->setEnabled(b.kalk.cmbWeiterAktiv);
  } else {
    for (const KatalogGruppe& g : b.Gruppen) {
      auto* gruppe = KnotenHinzufuegen(katalog, nullptr, g.Klasse, g.Text, g.Klasse, g.Klasse);
      for (const DuengerKatalogZeile& d : g.Duenger)
        KnotenHinzufuegen(katalog, gruppe, d.DuengerNr, d.KnotenText(), kDuenger, d.Typ);
      gruppe->setExpanded(g.aufgeklappt);
    }
    if (b.lblDuenger) lblDuenger->setText(*b.lblDuenger);
    // a product may still be chosen for an open nutrient, or none exists for what is open
    cmbWeiter->setEnabled(b.cmbWeiterAktiv);
  }
  offenOhneAuswahl_ = b.OffenOhneAuswahl();
  Q_EMIT KatalogAufgebaut();
}

void frmNPK3::MeldungenAnzeigen() {
  const BedarfMeldungen m = BedarfMeldungenAnzeigen(Ber());
  for (int i = 1; i <= 4; ++i) lblVersorgung[i]->setText(m[i]);
}

void frmNPK3::ErstenKatalogKnotenWaehlen() {
  if (trvDuenger[1]->topLevelItemCount() > 0)
    trvDuenger[1]->setCurrentItem(trvDuenger[1]->topLevelItem(0));
}

void frmNPK3::ListeAbgleichen(const QStringList& entfernt) {
  for (int i = trvDuenger[2]->topLevelItemCount() - 1; i >= 0; --i)
    if (entfernt.contains(KnotenKey(trvDuenger[2]->topLevelItem(i))))
      delete trvDuenger[2]->takeTopLevelItem(i);
}

bool frmNPK3::DuengerUebernehmen(const QString& duengerNr, const QString& klasse,
                                 const QString& text, const QString& bild) {
  auto& z = Ber();
  // the amount first: without it neither a row nor a node
  const DuengerMengeErgebnis m = DuengerMengeBerechnen(z, duengerNr, klasse, cnKep());
  bool uebernommen = false;
  if (m.gefunden) {
    txtMenge->setText(m.txtMenge);
    MengeZeigen(m.lblMenge);
    const DuengerZufuhrErgebnis e = DuengerZufuhrBerechnen(z, cnKep(), m.txtMenge);
    uebernommen = e.uebernommen;
    if (uebernommen) {
      // the product joins behind the fertilisers, before a lime that stands last
      int pos = trvDuenger[2]->topLevelItemCount();
      while (pos > 0 && KnotenTag(trvDuenger[2]->topLevelItem(pos - 1)) == kKalk) --pos;
      auto* k = KnotenHinzufuegen(trvDuenger[2], nullptr, duengerNr, text, kDuenger, bild);
      trvDuenger[2]->takeTopLevelItem(trvDuenger[2]->indexOfTopLevelItem(k));
      trvDuenger[2]->insertTopLevelItem(pos, k);
    }
    ListeAbgleichen(e.entfernt);
    if (!e.meldung.isEmpty())
      MeldungZeigen(e.meldung, kDuengerSeiteTitel, MeldungSymbol::Information);
  }
  z.strDuengerNr.clear();
  RestBedarfBerechnen(z);
  MeldungenAnzeigen();
  KalkBedarfBerechnen(z, cnKep());
  KatalogAufbauen();
  ErstenKatalogKnotenWaehlen();
  return uebernommen;
}

void frmNPK3::trvDuenger_MouseUp(int index, Qt::MouseButton knopf, std::optional<QPoint> ort) {
  if (index != 1) return;
  QTreeWidgetItem* S = trvDuenger[1]->currentItem();
  if (!S) return;
  const QString tag = KnotenTag(S);
  const QString key = KnotenKey(S);
  if (knopf == Qt::RightButton) {
    if (tag == kDuenger) {
      strMenueDuengerNr = key;
      strMenueKlasse = KnotenTag(S->parent());
      if (QAction* info = MenueEintrag(QStringLiteral("mnuDuengerInfo")))
        info->setEnabled(strMenueKlasse != QLatin1String("Gruen"));
      if (QMenu* m = PopUpMenue(5)) m->popup(ort.value_or(QCursor::pos()));
    } else if (tag == kKalk) {
      strMenueKalkNr = key;
      if (QMenu* m = PopUpMenue(6)) m->popup(ort.value_or(QCursor::pos()));
    }
    return;
  }
  if (tag.left(4) == QLatin1String("Grau")) return;
  if (tag == kKalk) {
    KalkDuengerEintragen(key);
    return;
  }
  if (tag != kDuenger) return;
  // the note also comes for a product refused as a duplicate below
  Hornduenger(key);
  for (int i = 0; i < trvDuenger[2]->topLevelItemCount(); ++i) {
    if (KnotenKey(trvDuenger[2]->topLevelItem(i)) == key) {
      MeldungZeigen(QStringLiteral("Sie können den selben Dünger nicht mehrmals verwenden."),
                    kDuengerSeiteTitel, MeldungSymbol::Information);
      return;
    }
  }
  const QString klasse = KnotenTag(S->parent());
  if (!DuengerFarbeErmitteln(klasse)) {
    ErstenKatalogKnotenWaehlen();
    return;
  }
  DuengerUebernehmen(key, klasse, S->text(0), S->data(0, kRolleBild).toString());
}

void frmNPK3::MengeZeigen(const QString& satz) {
  lblMenge->setText(satz);
  MengeEinpassen();
}

// A long product name or a large bed can need more lines than the designed height: the
// sentence takes the room down to the separator line, and set smaller where even that is too
// little, never cut off.
void frmNPK3::MengeEinpassen() {
  if (mengeHoehe_ <= 0) return;  // before the first layout pass
  const int platz = std::max(mengeHoehe_, linTrennung->y() - lblMenge->y() - 1);
  QFont schrift = lblMenge->font();
  schrift.setPointSizeF(mengeSchrift_);
  lblMenge->setFont(schrift);
  const int breite = lblMenge->width();
  while (lblMenge->heightForWidth(breite) > platz && schrift.pointSizeF() > 6) {
    schrift.setPointSizeF(schrift.pointSizeF() - 0.5);
    lblMenge->setFont(schrift);
  }
  lblMenge->resize(breite, std::clamp(lblMenge->heightForWidth(breite), mengeHoehe_, platz));
}

void frmNPK3::LetzteMengeAnzeigen() {
  const auto& z = Ber();
  const bool duenger = z.rsDuenger && !z.rsDuenger->isEmpty();
  const float menge = duenger ? z.rsDuenger->last().Menge : 0;
  txtMenge->setText(duenger ? ZahlText(menge) : QString());
  // the sentence speaks of the last entry, so it never names an amount of one gone before
  const int n = trvDuenger[2]->topLevelItemCount();
  if (n > 0 && KnotenTag(trvDuenger[2]->topLevelItem(n - 1)) == kKalk && KalkGewaehlt(z))
    MengeZeigen(KalkMengeSatz(z.sngKalkBedarf, z.sngCaCO3, z.sngMgCO3, z.strKalkBezeichnung));
  else if (duenger)
    MengeZeigen(DuengerMengeSatz(menge, BerechnungsFlaeche(z)));
  else
    lblMenge->clear();
}

void frmNPK3::NeuBerechnen() {
  // nothing is pending here: only the supply is summed again
  NeuAnzeigen(DuengerListeAbgleichen(Ber(), cnKep()));
}

void frmNPK3::NeuAnzeigen(const DuengerZufuhrErgebnis& e) {
  auto& z = Ber();
  ListeAbgleichen(e.entfernt);
  RestBedarfBerechnen(z);
  KalkBedarfBerechnen(z, cnKep());
  if (!e.entfernt.isEmpty()) {
    LetzteMengeAnzeigen();
    // a floating note may speak of a product that is no longer chosen
    FormularEntladen(QStringLiteral("frmDuengerInfo"));
  }
  KatalogAufbauen();
  MeldungenAnzeigen();
  if (!e.meldung.isEmpty())
    MeldungZeigen(e.meldung, kDuengerSeiteTitel, MeldungSymbol::Information);
}

void frmNPK3::cmbReset_Click() {
  QTreeWidget* liste = trvDuenger[2];
  if (liste->topLevelItemCount() == 0) return;
  auto& z = Ber();
  QTreeWidgetItem* L = liste->topLevelItem(liste->topLevelItemCount() - 1);
  const QString tag = KnotenTag(L);
  if (tag == kDuenger) {
    txtMenge->setText(QStringLiteral("0"));
    lblMenge->clear();
    LetztenDuengerEntfernen(z);
  }
  delete liste->takeTopLevelItem(liste->topLevelItemCount() - 1);
  z.sngNDuenger = z.sngP2O5Duenger = z.sngK2ODuenger = z.sngMgDuenger = 0;
  bool kalkInListe = false;
  for (int i = 0; i < liste->topLevelItemCount(); ++i)
    if (KnotenTag(liste->topLevelItem(i)) == kKalk) kalkInListe = true;
  if (tag == kKalk || !kalkInListe) KalkWahlAufheben(z);
  // The lime need is computed again below; cleared here, a lime table that cannot be read
  // then would turn it into "none needed".
  LetzteMengeAnzeigen();
  NeuBerechnen();
}

void frmNPK3::GewaehltenDuengerEntfernen(const QString& duengerNr) {
  auto& z = Ber();
  if (z.rsDuenger)
    z.rsDuenger->removeIf([&](const DuengerZeile& r) { return r.DuengerNr == duengerNr; });
  ListeAbgleichen({duengerNr});
  LetzteMengeAnzeigen();
  NeuBerechnen();
}

void frmNPK3::GewaehltenKalkEntfernen(const QString& kalkNr) {
  auto& z = Ber();
  if (z.strKalkNr == kalkNr) KalkWahlAufheben(z);
  QTreeWidget* liste = trvDuenger[2];
  for (int i = liste->topLevelItemCount() - 1; i >= 0; --i)
    if (KnotenTag(liste->topLevelItem(i)) == kKalk && KnotenKey(liste->topLevelItem(i)) == kalkNr)
      delete liste->takeTopLevelItem(i);
  LetzteMengeAnzeigen();
  NeuBerechnen();
}

void frmNPK3::cmbWeiter_MouseUp() {
  auto& z = Ber();
  const DuengerZufuhrErgebnis e = DuengerListeAbgleichen(z, cnKep());
  if (!e.entfernt.isEmpty()) {
    // the plan would no longer hold what was chosen: the open need is offered again here
    NeuAnzeigen(e);
    return;
  }
  if (!e.meldung.isEmpty())
    MeldungZeigen(e.meldung, kDuengerSeiteTitel, MeldungSymbol::Information);
  // a need that nothing in the catalogue can serve still goes into the plan, named as open
  if (z.sngNDuenger == 0 && z.sngP2O5Duenger == 0 && z.sngK2ODuenger == 0 &&
      z.sngOrgSubMenge == 0 && trvDuenger[2]->topLevelItemCount() == 0 && !offenOhneAuswahl_) {
    KeineDuengungMelden();
    return;
  }
  FormulareEntladen();
  FormularEntladen(QStringLiteral("frmTitel"));  // the plan page has no title strip
  Einst().strFensterZeigen = QStringLiteral("NPK4");
  SeiteZeigen(QStringLiteral("NPK4"));
}

void frmNPK3::cmbZurueck_MouseUp() {
  BerechnungZuruecksetzen(4);
  FormulareEntladen();
  Einst().strFensterZeigen = QStringLiteral("NPK2b");
  if (QWidget* titel = Formular(QStringLiteral("frmTitel"))) titel->show();
  SeiteZeigen(QStringLiteral("NPK2b"));
}

void frmNPK3::cmbAbbruch_MouseUp() {
  BerechnungZuruecksetzen(0);
  FormulareEntladen();
  Einst().strFensterZeigen = QStringLiteral("NPK");
  SeiteZeigen(QStringLiteral("NPK"));
  TitelSetzen();
}

void frmNPK3::lblBedarf_Click() { LexikonZeigen(QStringLiteral("NaehrstoffbedarfAllgemein")); }

void frmNPK3::Hornduenger(const QString& duengerNr) {
  const auto n = ::Hornduenger(Ber(), duengerNr, cnKep(), cnDaten());
  if (n) DuengerInfoZeigen(n->Caption, n->lblTitel, n->lblText, n->Lexikon);
}

void frmNPK3::KalkDuengerEintragen(const QString& kalkNr) { KalkEintragen(kalkNr, true); }

void frmNPK3::KalkEintragen(const QString& kalkNr, bool satz) {
  const KalkEintrag e = ::KalkDuengerEintragen(Ber(), kalkNr, cnKep());
  if (e.ohneCarbonat) {
    MeldungZeigen(QStringLiteral("Für den Kalk „%1“ sind weder CaCO3 noch MgCO3 angegeben, so dass "
                                 "sich seine Menge nicht berechnen lässt. Bitte ergänzen Sie die "
                                 "Karbonatgehalte oder wählen Sie einen anderen Kalk.")
                      .arg(e.Bezeichnung),
                  kDuengerSeiteTitel, MeldungSymbol::Information);
    return;
  }
  if (!e.gewaehlt) return;
  QTreeWidget* liste = trvDuenger[2];
  bool vorhanden = false;
  for (int i = liste->topLevelItemCount() - 1; i >= 0; --i) {
    QTreeWidgetItem* k = liste->topLevelItem(i);
    if (KnotenTag(k) != kKalk) continue;
    if (KnotenKey(k) == e.KalkNr)
      vorhanden = true;
    else
      delete liste->takeTopLevelItem(i);  // one lime at a time
  }
  if (!vorhanden) KnotenHinzufuegen(liste, nullptr, e.KalkNr, e.Bezeichnung, kKalk, kKalk);
  if (satz || !vorhanden) MengeZeigen(e.lblMenge);
  // Entered while a product may still be chosen for an open nutrient (the lime editor, the
  // return from the plan page after a product left): the catalogue stays for that need, and
  // Next waits for it.
  bool gelesen = true;
  const QVector<DuengerKatalogZeile> zeilen = DuengerKatalogLesen(cnKep(), &gelesen);
  Ber().blnKatalogUnlesbar = !gelesen;
  const KatalogAngebot a = KatalogAngebotErmitteln(Ber(), Ber().blnOptimal, zeilen);
  if (!a.Leitnaehrstoff.isEmpty()) return;
  trvDuenger[1]->clear();
  lblDuenger->setText(NichtsZuWaehlenText(a.OhneDuenger, !gelesen));
  cmbWeiter->setEnabled(true);
}

void frmNPK3::KeineDuengungMelden() {
  MeldungZeigen(QStringLiteral("Ihre Fläche benötigt keine Düngung."), kDuengerSeiteTitel,
                MeldungSymbol::Information);
}

bool frmNPK3::eventFilter(QObject* ziel, QEvent* e) {
  for (int i = 1; i <= 2; ++i) {
    if (ziel == trvDuenger[i]->viewport() && e->type() == QEvent::MouseButtonDblClick)
      doppelklick_ = true;
    if (ziel == trvDuenger[i]->viewport() && e->type() == QEvent::MouseButtonPress)
      doppelklick_ = false;
    if (ziel == trvDuenger[i]->viewport() && e->type() == QEvent::MouseButtonRelease) {
      if (std::exchange(doppelklick_, false)) return false;
      auto* m = static_cast<QMouseEvent*>(e);
      QTreeWidgetItem* k = trvDuenger[i]->itemAt(m->position().toPoint());
      if (m->button() == Qt::RightButton && k) trvDuenger[i]->setCurrentItem(k);
      // A release beside the nodes (on an expander, in the empty part) chooses nothing. The
      // choice rebuilds the trees, so it runs once the view is done with this release.
      if (k && k == trvDuenger[i]->currentItem()) {
        const Qt::MouseButton knopf = m->button();
        QTimer::singleShot(0, this, [this, i, knopf] { trvDuenger_MouseUp(i, knopf); });
      }
      return false;
    }
    if (ziel == trvDuenger[i] && e->type() == QEvent::KeyPress) {
      if (KontextMenueTaste(static_cast<QKeyEvent*>(e))) {
        trvDuenger_MouseUp(i, Qt::RightButton, KnotenMenueOrt(trvDuenger[i]));
        return true;
      }
    }
  }
  if (ziel == lblBedarf && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    lblBedarf_Click();
    return true;
  }
  if (ziel == txtMenge && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    // the amount comes from the calculation only
    if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) return false;
    Signalton();
    return true;
  }
  return QWidget::eventFilter(ziel, e);
}

void frmNPK3::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen(objectName());
  QWidget::keyReleaseEvent(e);
}

void DuengerSeiteGestalten(QWidget* w) {
  auto* s = static_cast<frmNPK3*>(w);
  const auto& e = Einst();
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  DuengerLayoutEingabe in;
  in.seitenHoehe = e.sngSeitenHoehe;
  in.seitenBreite = e.sngSeitenBreite;
  in.toolbarHoehe = menue.height;
  in.titelHoehe = TitelRechteck(menue, e.sngSeitenBreite).height;
  in.brotkrumeHoehe = BrotkrumeRechteck(menue).height;
  in.w1 = MenueKnopfRechteck(1, menue).width;
  const TwipsRechteck k7 = MenueKnopfRechteck(7, menue);
  in.l7 = k7.left;
  in.w7 = k7.width;
  in.schrift = LayoutZustand().intSchriftGroesse;
  const DuengerLayout a = DuengerSeiteBerechnen(in);

  TwipsSetzen(s, a.seite);
  TwipsSetzen(s->lblDuenger, a.lblDuenger);
  SchriftSetzen(s->lblDuenger, a.schrift, true);
  for (int i = 1; i <= 2; ++i) {
    TwipsSetzen(s->trvDuenger[i], a.trvDuenger[i]);
    SchriftSetzen(s->trvDuenger[i], a.schrift);
  }
  TwipsSetzen(s->cmbReset, a.cmbReset);
  s->cmbReset->BildSetzen(QStringLiteral("Papierkorb"));
  s->cmbReset->BackColorSetzen(Hauptfarbe());
  TwipsSetzen(s->lblMenge, a.lblMenge);
  SchriftSetzen(s->lblMenge, a.schrift);
  s->mengeHoehe_ = s->lblMenge->height();
  s->mengeSchrift_ = s->lblMenge->font().pointSizeF();
  TwipsSetzen(s->txtMenge, a.txtMenge);
  SchriftSetzen(s->txtMenge, a.schrift);
  s->linTrennung->setGeometry(PixelAusTwips(a.linX1), PixelAusTwips(a.linY1),
                              std::max(1, PixelAusTwips(a.linX2) - PixelAusTwips(a.linX1)),
                              std::max(1, a.linBreite));
  QPalette linie = s->linTrennung->palette();
  linie.setColor(QPalette::Window, Hauptfarbe());
  s->linTrennung->setPalette(linie);
  s->MengeEinpassen();
  TwipsSetzen(s->lblBedarf, a.lblBedarf);
  SchriftSetzen(s->lblBedarf, a.schrift, true);
  for (int i = 1; i <= 4; ++i) {
    TwipsSetzen(s->lblVersorgung[i], a.lblVersorgung[i]);
    SchriftSetzen(s->lblVersorgung[i], a.schrift);
  }
  KnoepfeGestalten({{s->cmbAbbruch, a.cmbAbbruch, "Abbruch", "Abbrechen"},
                    {s->cmbZurueck, a.cmbZurueck, "Zurueck", "Zurück"},
                    {s->cmbWeiter, a.cmbWeiter, "Weiter", "Weiter"}},
                   a.schrift);
  FarbverlaufZeichnen(s);
}
