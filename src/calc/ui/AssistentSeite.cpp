#include "calc/ui/AssistentSeite.h"

#include <QLabel>
#include <QWidget>

#include "data/Einstellungen.h"
#include "layout/ui/Knopf.h"
#include "plots/ui/Baumanzeige.h"
#include "shell/Shellzustand.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Navigation.h"

void AssistentSeiteWechseln(const QString& schluessel, bool mitTitel) {
  FormulareEntladen();
  if (mitTitel)
    if (QWidget* titel = Formular("frmTitel")) titel->show();
  Einst().strFensterZeigen = schluessel;
  SeiteZeigen(schluessel);
  TitelSetzen();
}

void LexikonThemaZeigen(const QString& begriff) {
  Einst().strLexikonAnzeige = begriff;
  Shell().blnLexikonThema = true;
  if (QWidget* lexikon = Formular("frmLexikon")) {
    lexikon->show();
    lexikon->raise();
  }
}

void PartnerHoverEinrichten(Knopf* weiter, Knopf* zurueck) {
  auto partner = [](Knopf* anderer) {
    return [anderer] {
      if (anderer->BackColor() == HelleFarbe()) anderer->BackColorSetzen(Hauptfarbe());
    };
  };
  QObject::connect(weiter, &Knopf::MouseMove, zurueck, partner(zurueck));
  QObject::connect(zurueck, &Knopf::MouseMove, weiter, partner(weiter));
}

void OptionBildSetzen(QLabel* bild, bool gewaehlt) {
  const QString schluessel = gewaehlt ? QStringLiteral("opb1") : QStringLiteral("opb0");
  bild->setProperty("bild", schluessel);
  bild->setPixmap(imlTrvBild(schluessel, kOptionBildPixel));
}

QString OptionBild(const QLabel* bild) { return bild->property("bild").toString(); }

void LinkStilSetzen(QLabel* label) {
  label->setStyleSheet(QStringLiteral("color: #0000ff;"));
  QFont f = label->font();
  f.setBold(true);
  f.setUnderline(true);
  label->setFont(f);
  label->setCursor(Qt::PointingHandCursor);
}
