/*
 * Checks mail and web addresses and hands them to the desktop. A refused mail address ends quietly
 * with false, while a refused web address brings up a warning.
 */
#include "shell/lexikon/Verknuepfungen.h"

#include <QRegularExpression>

#include "platform/Desktop.h"
#include "platform/Dialoge.h"

QString EmailAdresseBilden(const QString& adresse) {
  return QStringLiteral("mailto:") + adresse +
         QStringLiteral("?Subject= Korlam - Ziraderivuzi Beetrat");
}

// The pattern covers the whole text: a name, one "@", and a domain with a dot inside, so a domain
// such as "b" fails where "b.de" passes.
bool EmailAdresseGueltig(const QString& adresse) {
  // no blanks, quotes, "?", "&" or line breaks: the address must not smuggle in more fields
  static const QRegularExpression muster(
      QStringLiteral(R"(^[^\s@?&<>"'(),;:\\%]+@[^\s@?&<>"'(),;:\\%/]+\.[^\s@?&<>"'(),;:\\%/]+$)"));
  return muster.match(adresse).hasMatch();
}

bool EmailSenden(const QString& adresse) {
  if (!EmailAdresseGueltig(adresse)) return false;
  // The fixed subject contains blanks, which strict parsing would reject.
  return DesktopOeffnen(QUrl(EmailAdresseBilden(adresse), QUrl::TolerantMode));
}

QUrl WebAdresse(const QString& url) {
  QString text = url.trimmed();
  if (text.isEmpty()) return {};
  for (const QChar c : text)
    if (c.isSpace() || c.category() == QChar::Other_Control) return {};
  // Without a scheme such a text would parse as a relative path with no host and be refused below.
  if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
    text.prepend(QLatin1String("http://"));
  const QUrl adresse(text, QUrl::StrictMode);
  const QString schema = adresse.scheme().toLower();
  if (!adresse.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https")) ||
      adresse.host().isEmpty())
    return {};
  return adresse;
}

bool InternetSeiteOeffnen(const QString& url) {
  const QUrl adresse = WebAdresse(url);
  // WebAdresse reports each refusal as an invalid QUrl, so this one test covers empty text, blanks
  // inside and foreign schemes.
  if (!adresse.isValid()) {
    MeldungZeigen(kSeitenladefehler, kProgrammTitel, MeldungSymbol::Warnung);
    return false;
  }
  // also when the desktop's opener finds no browser only after it has started
  return DesktopOeffnen(
      adresse, [] { MeldungZeigen(kBrowserFehlt, kProgrammTitel, MeldungSymbol::Warnung); });
}
