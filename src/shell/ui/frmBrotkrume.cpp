/*
 * Shows the wizard's progress as six picture-and-label pairs. The state lives in bild_, which only
 * SchrittSetzen changes; bildZeigen draws from it and BildSchluessel reads it back. Positions come
 * from the layout pass that Form_Load asks for. Mouse moves over the strip also take back the
 * menu's highlight.
 */
#include "shell/ui/frmBrotkrume.h"

#include <QFrame>
#include <QLabel>

#include "layout/ui/Knopf.h"
#include "shell/Seitentabelle.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/frmToolbar.h"

frmBrotkrume::frmBrotkrume(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt reports mouse moves only while a button is held down, and plain hovering
  // would not reach Form_MouseMove.
  setMouseTracking(true);
  static const char* texte[6] = {"1. Fläche",       "2. Kultur", "3. Gründüngung",
                                 "4. Kompost,Mist", "5. Dünger", "6. Empfehlung"};
  for (int i = 0; i < 6; ++i) {
    imgBrotkrume[i] = new QLabel(this);
    imgBrotkrume[i]->setObjectName(QStringLiteral("imgBrotkrume%1").arg(i));
    imgBrotkrume[i]->setScaledContents(true);
    lblBrotkrume[i] = new QLabel(texte[i], this);
    lblBrotkrume[i]->setObjectName(QStringLiteral("lblBrotkrume%1").arg(i));
    lblBrotkrume[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  linTrennung = new QFrame(this);
  linTrennung->setObjectName("linTrennung");
  linTrennung->setFrameShape(QFrame::HLine);
  linTrennung->setFrameShadow(QFrame::Plain);
  linTrennung->setStyleSheet("color: #3c3c3c;");
  // Comes last because it writes to all the labels made above.
  SchrittSetzen(0);
}

void frmBrotkrume::SchrittSetzen(int s) {
  for (int i = 0; i < 6; ++i) {
    switch (BrotkrumenBildFuer(i, s)) {
      case BrotkrumenBild::OK: bild_[i] = "OK"; break;
      case BrotkrumenBild::Aktiv: bild_[i] = "Aktiv"; break;
      case BrotkrumenBild::Keins: bild_[i].clear(); break;
    }
    bildZeigen(i);
    // The label's own font is copied and only its weight changed, so the size set by the layout
    // survives a step change.
    QFont f = lblBrotkrume[i]->font();
    f.setBold(i == s);
    lblBrotkrume[i]->setFont(f);
  }
}

QString frmBrotkrume::BildSchluessel(int i) const {
  return i >= 0 && i < 6 ? bild_[i] : QString();
}

void frmBrotkrume::bildZeigen(int i) {
  if (bild_[i].isEmpty()) imgBrotkrume[i]->clear();
  else imgBrotkrume[i]->setPixmap(imlBrotkrumeBild(bild_[i], 48));
}

void frmBrotkrume::Form_MouseMove() {
  // The first highlighted menu button gets the main colour back, whatever the menu's state.
  auto* menue = qobject_cast<frmToolbar*>(GeladenesFormular("frmToolbar"));
  if (!menue) return;
  for (int i = 1; i <= 7; ++i) {
    if (menue->cmbMenu[i]->BackColor() == HelleFarbe()) {
      menue->cmbMenu[i]->BackColorSetzen(Hauptfarbe());
      // One hit is enough, since MenuHervorheben resets all seven buttons before it lights one.
      break;
    }
  }
}

void frmBrotkrume::Form_Load() {
  // Loaded by a page between two passes: it takes its place under the menu at once.
  FormularGestalten(objectName());
}

void frmBrotkrume::mouseMoveEvent(QMouseEvent* e) {
  QWidget::mouseMoveEvent(e);
  Form_MouseMove();
}
