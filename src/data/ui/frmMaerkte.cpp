#include "data/ui/frmMaerkte.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Marktwahl.h"
#include "layout/Twips.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"

frmMaerkte::frmMaerkte(QWidget* parent) : QDialog(parent) {
  setObjectName("frmMaerkte");
  setWindowTitle("Korlam - Ziraderivuzi Beetrat");
  setFixedSize(PixelAusTwips(4800), PixelAusTwips(2250));
  QFont schrift = font();
  schrift.setPointSize(8);  // the designed size of the dialog's texts
  setFont(schrift);
  lblMarkt = new QLabel("Wählen sie das Korlam-Zororicenter in ihrer Nähe aus:", this);
  lblMarkt->setObjectName("lblMarkt");
  // The designed 4815 twips ran past the window's edge; wrapped within the combo's width the
  // whole sentence stays readable in any font.
  lblMarkt->setWordWrap(true);
  lblMarkt->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  TwipsSetzen(lblMarkt, {360, 30, 4335, 435});
  cobMaerkte = new QComboBox(this);
  cobMaerkte->setObjectName("cobMaerkte");
  cobMaerkte->setEditable(false);
  cobMaerkte->setPlaceholderText(QStringLiteral("Bitte auswählen"));
  TwipsSetzen(cobMaerkte, {360, 480, 4335, 315});
  cmdAbbruch = new Knopf(this);
  cmdAbbruch->setObjectName("cmdAbbruch");
  cmdAbbruch->setToolTip("Auswählen abbrechen und Programm starten");
  TwipsSetzen(cmdAbbruch, {2400, 1440, 1095, 615});
  cmdOK = new Knopf(this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setToolTip("Auswahl speichern und Programm starten");
  TwipsSetzen(cmdOK, {3600, 1440, 1095, 615});
  for (auto [knopf, bild, ersatz] : {std::tuple{cmdAbbruch, "Abbruch", "Abbrechen"},
                                     std::tuple{cmdOK, "OK", "OK"}}) {
    knopf->BildSetzen(bild);
    if (knopf->icon().isNull()) knopf->setText(ersatz);  // no picture: a caption instead
  }
  connect(cmdOK, &QAbstractButton::clicked, this, &frmMaerkte::cmdOK_Click);
  connect(cmdAbbruch, &QAbstractButton::clicked, this, &frmMaerkte::cmdAbbruch_Click);

  connect(cobMaerkte, &QComboBox::currentIndexChanged, this,
          [this](int i) { cmdOK->setEnabled(i >= 0); });

  // Form_Load
  MaerkteEintragen();
  cmdOK->BackColorSetzen(HelleFarbe());
  cmdAbbruch->BackColorSetzen(HelleFarbe());
  HoverRegelEinrichten(this);
}

void frmMaerkte::MaerkteEintragen() {
  struct Markt {
    QString ort, zusatz;
    qint64 nr;
  };
  QList<Markt> maerkte;
  if (cnKep().isOpen()) {
    QSqlQuery q(cnKep());
    q.setForwardOnly(true);
    if (q.exec("SELECT MarktNr, Ort, Zusatz FROM Maerkte ORDER BY Ort, Zusatz"))
      while (q.next())
        maerkte.append({q.value(1).toString(), q.value(2).toString(), q.value(0).toLongLong()});
  }
  // Towns with umlauts sort as a German reader expects.
  QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
  std::stable_sort(maerkte.begin(), maerkte.end(), [&](const Markt& a, const Markt& b) {
    const int ort = deutsch.compare(a.ort, b.ort);
    return ort != 0 ? ort < 0 : deutsch.compare(a.zusatz, b.zusatz) < 0;
  });
  for (const Markt& m : maerkte) cobMaerkte->addItem(MarktEintragText(m.ort, m.zusatz), m.nr);
  // Only the user's own choice shows as chosen: the first entry taken for it would be saved
  // by an OK as if the user had picked it.
  bool zahl = false;
  const qint64 nr = Einst().strMarktID.trimmed().toLongLong(&zahl);
  const bool gewaehlt = zahl && Einst().strMarktID != QLatin1String("0000");
  cobMaerkte->setCurrentIndex(gewaehlt ? cobMaerkte->findData(nr) : -1);
  // Nothing chosen yet, or no garden centre at all: OK waits for a choice.
  cmdOK->setEnabled(cobMaerkte->currentIndex() >= 0);
}

void frmMaerkte::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv != this) vorher_ = aktiv;
  if (QWidget* haupt = parentWidget()) {
    const QRect h = haupt->frameGeometry();
    if (h.width() >= width() && h.height() >= height())
      move(h.left() + (h.width() - frameGeometry().width()) / 2,
           h.top() + (h.height() - frameGeometry().height()) / 2);
  }
  FarbverlaufZeichnen(this);
}

void frmMaerkte::cmdOK_Click() {
  if (cobMaerkte->currentIndex() < 0) return;
  MarktwahlUebernehmen(cobMaerkte->currentData().toLongLong());
  accept();
}

void frmMaerkte::cmdAbbruch_Click() { reject(); }

void frmMaerkte::done(int r) {
  QDialog::done(r);
  Form_Unload();
}

void frmMaerkte::Form_Unload() {
  if (entladen_) return;
  entladen_ = true;
  setObjectName(QString());
  // The intro page waits for this choice before it moves on.
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->objectName() == "frmIntro") {
      QMetaObject::invokeMethod(w, "timIntroEinschalten", Qt::DirectConnection);
      break;
    }
  }
  // back to the window it was opened from (the settings), else to the main window
  if (QWidget* zurueck = vorher_ && vorher_->isVisible() ? vorher_.data() : parentWidget())
    zurueck->activateWindow();
  hide();
  deleteLater();
}

void MarktNichtGelistetMelden(const QString& markt) {
  MeldungZeigen(MarktNichtGelistetText(markt), kMarktwahlTitel, MeldungSymbol::Information);
}

void MarktwahlNachAktualisierungPruefen(const QString& marktVorher) {
  if (DialogeBeendet() || !NichtGelisteteMarktwahlAufheben(cnKep())) return;
  MarktNichtGelistetMelden(marktVorher);
  if (DialogeBeendet()) return;
  QWidget* haupt = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("mdiZentral")) haupt = w;
  (new frmMaerkte(haupt))->exec();  // unloads itself, as at the first start
}
