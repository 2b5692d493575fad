// The chosen garden centre against the table Maerkte. A choice that the table no longer
// holds (an update dropped the centre, or older reference data came back) counts as no
// choice: the plans' footer has nothing to print for it, and the user must choose anew.
#pragma once
#include <QSqlDatabase>
#include <QString>

enum class MarktStand {
  KeinerGewaehlt,  // "0000"
  Gelistet,
  NichtGelistet,
  Unlesbar,  // the table could not be read: nothing is said about the choice
};

// Where the chosen number `strMarktID` stands (leading zeros do not count, as in the footer).
MarktStand MarktStandErmitteln(const QString& strMarktID, QSqlDatabase kep);

// List text of a garden centre: the town, and " - " and the addition unless that is "x".
QString MarktEintragText(const QString& ort, const QString& zusatz);
// The list text of the chosen centre; empty when none is chosen or its row is missing.
QString GewaehlterMarktText(const QString& strMarktID, QSqlDatabase kep);

// A chosen centre that Maerkte no longer lists becomes no choice ("0000"), saved at once so
// that a later start offers the choice as the first one did and says nothing more about
// it. True when it was so: the caller tells the user once.
bool NichtGelisteteMarktwahlAufheben(QSqlDatabase kep);

// The user's choice of the centre numbered `marktNr`: saved at once where the start reads
// it, then to the machine-wide value.
void MarktwahlUebernehmen(qint64 marktNr);

// What the user is told then; `markt` is the centre's list text when it is still known.
QString MarktNichtGelistetText(const QString& markt);
inline const QString kMarktwahlTitel = QStringLiteral("Korlam - Ziraderivuzi Beetrat");
