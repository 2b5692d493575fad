// The page key and its table: window, caption suffix and breadcrumb step of each page.
#pragma once
#include <QList>
#include <QString>
#include <optional>

// Caption of the main window on every page but the intro.
inline const QString kProduktTitel = QStringLiteral("Korlam - Ziraderivuzi Beetrat");

struct SeitenEintrag {
  QString schluessel;    // page key ("NPK2b")
  QString fenster;       // page window ("frmNPK2b")
  QString zusatz;        // caption suffix, empty for none
  int schritt;           // breadcrumb step; 0 where the table has none
  QString beschreibung;  // what the page is, for placeholders
};

// The ten page keys in table order.
const QList<SeitenEintrag>& Seitentabelle();
// Exact, case-sensitive lookup; nothing for a key outside the table.
std::optional<SeitenEintrag> SeiteZumSchluessel(const QString& schluessel);
std::optional<SeitenEintrag> SeiteZumFenster(const QString& fenster);

// Caption for a page key: the product title and the key's suffix.
QString TitelFuerSchluessel(const QString& schluessel);
// Breadcrumb step of a key; 0 for keys without one.
int BrotkrumenSchrittFuer(const QString& schluessel);

// What the breadcrumb shows at step i for a current step s.
enum class BrotkrumenBild { Keins, OK, Aktiv };
BrotkrumenBild BrotkrumenBildFuer(int i, int s);

// Window name of the help topic of the current page: "frm" and the page key.
QString HilfeFensterFuer(const QString& schluessel);
