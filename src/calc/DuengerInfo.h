// What the fertiliser information window shows for a catalogue product: caption, class
// picture, title line and the key of its explanation in DuengerInfo.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "calc/Berechnungszustand.h"

struct DuengerInfoInhalt {
  std::optional<QString> Caption;   // nothing: the window keeps its caption
  QString Bild;                     // picture key of the class ("Gruen", "Gelb", "Rot", ...)
  std::optional<QString> lblTitel;  // "Name (12-8-16)"; nothing when the product is unknown
  QString TextNr;                   // "a-b" as looked up, e.g. "5-0", "-0", "-"
  std::optional<QString> lblText;   // nothing: the window keeps its text
};

// The window's texts as loaded fresh.
inline const QString kDuengerInfoCaption = QStringLiteral("Ungeeignete Düngerauswahl");
inline const QString kDuengerInfoTitel = QStringLiteral("Sie haben einen ungeeigneten Dünger eingegeben");
inline const QString kDuengerInfoText = QStringLiteral(
    "Der von Ihnen eingegebene Dünger ist auf Grund seiner Nährstoffgehalte im Vergleich zum "
    "Bedarf der Pflanzen ungeeignet. Die Anwendung würde dazu führen, dass mehr Nährstoffe "
    "ausgebracht würden, als Ihre Pflanzen benötigen. Nutzen Sie bitte einen anderen Dünger ");

DuengerInfoInhalt DuengerInfoAnzeigen(const Berechnungszustand& z, const QString& klasse,
                                      const QString& duengerNr, QSqlDatabase kep);
DuengerInfoInhalt DuengerInfoAnzeigen(const QString& klasse, const QString& duengerNr);
