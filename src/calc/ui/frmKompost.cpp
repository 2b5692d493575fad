/*
 * Shows which composts and manures suit the plot on the plot page and gives a sentence of advice
 * for the one selected. Form_Load reads the soil values with KompostBodenLesen, has the lists
 * worked out from the catalogue database and builds a tree with one node for each group and its
 * substances below. A click reads the soil values again and derives the advice from the
 * substance's key and its group's class. The window holds no copy of the plot's values, so the
 * plot page has to be loaded for advice that fits the plot.
 */
#include "calc/ui/frmKompost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calc/Berechnungszustand.h"
#include "calc/Eignungsklassen.h"
#include "calc/KompostRat.h"
#include "calc/ui/Lexikonverweis.h"
#include "calc/ui/SeitenTeile.h"
#include "calc/ui/frmNPK.h"
#include "data/Datenbank.h"
#include "layout/ui/Baumwahl.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/ui/Formulare.h"

// Reads straight from the widgets of the loaded plot page. A class outside 1 to 5 is dropped: 3 is
// kept, 7 leaves humusKlasse empty, as does a missing page. The P2O5 text is passed on unparsed,
// and the callers convert it.
KompostBoden KompostBodenLesen() {
  KompostBoden boden;
  auto* seite = qobject_cast<frmNPK*>(GeladenesFormular("frmNPK"));
  if (!seite) return boden;
  const std::optional<int> klasse = FeldGanzzahl(seite->txtWert[1]->property("Tag").toString());
  if (klasse && *klasse >= 1 && *klasse <= 5) boden.humusKlasse = klasse;
  boden.p2o5Text = seite->txtWert[2]->text();
  return boden;
}

namespace {
// The tag serves twice, as the node's kind for the click handler and as the name of its picture.
// The item has no parent yet; the tree or group it is added to takes ownership.
QTreeWidgetItem* knoten(const QString& key, const QString& text, const QString& tag) {
  auto* k = new QTreeWidgetItem(QStringList{text});
  k->setData(0, kRolleKey, key);
  k->setData(0, kRolleTag, tag);
  k->setIcon(0, QIcon(IconBild(tag)));
  return k;
}
}  // namespace

frmKompost::frmKompost() : SchwebeDialog("frmKompost") {
  setWindowTitle("Empfehlenswerte Mengen an Kompost, Stallmist...");
  auto* rahmen = new QVBoxLayout(this);
  rahmen->setContentsMargins(18, 14, 18, 14);
  rahmen->setSpacing(10);

  lblTitel = new QLabel(
      "Wählen Sie aus, ob Sie Kompost oder Mist auf der Fläche ausbringen wollen:", this);
  lblTitel->setObjectName("lblTitel");
  lblTitel->setWordWrap(true);
  LinkStilSetzen(lblTitel);
  BeiKlick(lblTitel, [this] { lblTitel_Click(); });

  trvKompost = new QTreeWidget(this);
  trvKompost->setObjectName("trvKompost");
  trvKompost->setHeaderHidden(true);
  trvKompost->setMinimumHeight(190);

  lblMeldung = NurText(new QLabel(this));  // the advice names a row of the reference table
  lblMeldung->setObjectName("lblMeldung");
  lblMeldung->setWordWrap(true);
  lblMeldung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Reserves three lines from the start, so the layout need not grow for a short advice; at a line
  // spacing of 15 pixels that is 49 pixels.
  lblMeldung->setMinimumHeight(3 * lblMeldung->fontMetrics().lineSpacing() + 4);
  QFont fett = lblMeldung->font();
  fett.setBold(true);
  lblMeldung->setFont(fett);

  cmdOK = new Knopf(this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setToolTip("Empfehlungsfenster schließen");
  cmdOK->setFixedSize(64, 44);
  connect(cmdOK, &Knopf::MouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) cmdOK_Click();
  });

  rahmen->addWidget(lblTitel);
  rahmen->addWidget(trvKompost, 1);
  rahmen->addWidget(lblMeldung);
  rahmen->addWidget(cmdOK, 0, Qt::AlignHCenter);
  resize(520, 440);
  HoverRegelEinrichten(this);

  connect(trvKompost, &QTreeWidget::itemClicked, this, [this] { trvKompost_Click(); });
  connect(trvKompost, &QTreeWidget::itemDoubleClicked, this, [this] { trvKompost_DblClick(); });
  BaumWahlEinrichten(trvKompost, Baumwahl::Bewegung, [this] { trvKompost_Click(); });
}

void frmKompost::Form_Load() {
  FarbverlaufZeichnen(this);
  cmdOK->BackColorSetzen(Hauptfarbe());
  cmdOK->BildSetzen("OK");
  // Emptying both first keeps a repeated load from doubling the groups or showing old advice.
  trvKompost->clear();
  lblMeldung->clear();

  const KompostBoden boden = KompostBodenLesen();
  const OrgSubListe liste =
      OrgSubTreeviewAufbauen(boden.humusKlasse, FeldGanzzahl(boden.p2o5Text), cnKep());
  // The class name becomes key, tag and picture of the group. trvKompost_Click later takes a
  // substance's class from this parent tag, so the two must stay in step.
  auto gruppe = [this](const QString& klasse, const QString& text,
                       const QVector<OrgSubListe::Substanz>& substanzen) {
    QTreeWidgetItem* g = knoten(klasse, text, klasse);
    trvKompost->addTopLevelItem(g);
    for (const auto& s : substanzen) g->addChild(knoten(s.OrgSubNr, s.Bezeichnung, "orgSub"));
    g->setExpanded(true);
  };
  // The recommended group appears even when it is empty; the unsuitable one only when it has
  // entries.
  gruppe("Gruen", "Empfehlenswerte Bodenverbesserungsmittel", liste.Gruen);
  if (!liste.Rot.isEmpty()) gruppe("Rot", "Ungeeignete Bodenverbesserungsmittel", liste.Rot);
  lblMeldung->setText(liste.lblMeldung);
  // An empty colour leaves the class from before in the shared state.
  if (!liste.strFarbe.isEmpty()) Ber().strEignungsklasse = liste.strFarbe;

  // Centres by subtracting half the window's size: a main window centred at (600, 400) puts a 520
  // by 440 window at (340, 180). Without a main window the position is left alone.
  if (QWidget* haupt = Hauptfenster())
    move(haupt->geometry().center() - QPoint(width() / 2, height() / 2));
}

// A click on a group only opens it and leaves the advice standing. Substances are added solely
// below a group, so k->parent() is not null further down.
void frmKompost::trvKompost_Click() {
  QTreeWidgetItem* k = trvKompost->currentItem();
  if (!k) return;
  if (KnotenTag(k) != "orgSub") {
    k->setExpanded(true);
    return;
  }
  // the plot page's values at this moment: the user may have chosen another plot
  const KompostBoden boden = KompostBodenLesen();
  // Without a result the previous sentence stays in lblMeldung.
  const std::optional<QString> satz =
      KompostRatschlag(cnKep(), KnotenTag(k->parent()), KnotenKey(k), k->text(0), boden.humusKlasse,
                       FeldGanzzahl(boden.p2o5Text));
  if (satz) lblMeldung->setText(*satz);
}

void frmKompost::trvKompost_DblClick() { trvKompost_Click(); }

void frmKompost::cmdOK_Click() { FormularEntladen(objectName()); }

void frmKompost::lblTitel_Click() {
  FormularEntladen(objectName());
  LexikonZeigen("WirtschaftsduengerAllgemein");
}
