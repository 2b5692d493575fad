#include "shell/ui/Platzhalter.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/Seitentabelle.h"

QWidget* PlatzhalterErzeugen(const QString& fenstername) {
  const auto seite = SeiteZumFenster(fenstername);
  QWidget* w = seite ? new QWidget : static_cast<QWidget*>(new QDialog);
  w->setProperty("platzhalter", true);
  auto* rahmen = new QVBoxLayout(w);
  auto* titel = new QLabel(seite ? seite->beschreibung : fenstername, w);
  titel->setObjectName("lblPlatzhalterTitel");
  QFont f = titel->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  titel->setFont(f);
  titel->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(
      seite ? QStringLiteral("Seite „%1“ (Fenster %2) – diese Seite ist noch in Arbeit.")
                  .arg(seite->schluessel, fenstername)
            : QStringLiteral("Fenster %1 – dieses Fenster ist noch in Arbeit.").arg(fenstername),
      w);
  text->setObjectName("lblPlatzhalter");
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  rahmen->addStretch(2);
  rahmen->addWidget(titel);
  rahmen->addWidget(text);
  rahmen->addStretch(3);
  if (!seite) {
    w->setWindowTitle(fenstername);
    w->resize(360, 160);
  }
  return w;
}
