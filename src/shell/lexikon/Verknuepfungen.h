// Mail and web links: hand an address to the user's own mail program or browser.
#pragma once
#include <QString>
#include <QUrl>

inline const QString kBrowserFehlt = QStringLiteral("Der Browser konnte nicht gestartet werden.");
inline const QString kSeitenladefehler = QStringLiteral(
    "Seitenladefehler - Die Seite konnte nicht geladen werden. Versuchen Sie es später nochmals.");

// "mailto:" + address + "?Subject= Korlam - Ziraderivuzi Beetrat"
QString EmailAdresseBilden(const QString& adresse);
// A plain mail address (one "@", a dotted domain, nothing that could add header fields).
bool EmailAdresseGueltig(const QString& adresse);
// Opens a new message in the mail program; false when the address is refused or no mail
// program answers. Shows nothing, as before.
bool EmailSenden(const QString& adresse);

// The address the browser gets: http and https only, "www." texts get "http://";
// an invalid QUrl for anything else.
QUrl WebAdresse(const QString& url);
// Opens the page in the browser; the failure messages are titled "Kep - Beetrat". The
// message of a missing browser may come after this has returned true.
bool InternetSeiteOeffnen(const QString& url);
