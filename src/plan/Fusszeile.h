// The two footer lines of the recommendation document: the chosen garden centre (or, while
// none is chosen, the line presenting the program) and the cooperation partners.
#pragma once
#include <QSqlDatabase>
#include <QString>

class clsPDF;

struct FusszeilenTexte {
  QString Markt;           // garden-centre line
  QString Zusammenarbeit;  // cooperation line
};

// The garden centre numbered `strMarktID` ("0000" = none chosen; leading zeros do not
// count). A number without a row in Maerkte gives the line of "0000".
FusszeilenTexte FusszeilenTexteErmitteln(const QString& strMarktID, QSqlDatabase kep);
// Einst().strMarktID on cnKep().
FusszeilenTexte FusszeilenTexteErmitteln();

// Draws both lines at the foot of the page in black at 10 points and begins the page, so
// everything drawn so far becomes its content.
void FusszeileZeichnen(clsPDF& pdf, const FusszeilenTexte& texte);
