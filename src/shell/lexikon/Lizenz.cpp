/*
 * Reads the licence file whole as UTF-8, or supplies a built-in notice when it cannot be opened.
 */
#include "shell/lexikon/Lizenz.h"

#include <QFile>

#include "data/Programmordner.h"

QString LizenzDatei() { return ProgrammPfad(QStringLiteral("Daten/GNU_GPL.html")); }

QString LizenzTextLaden(bool* gefunden) {
  QFile datei(LizenzDatei());
  const bool ok = datei.open(QIODevice::ReadOnly);
  // The caller may pass null when the outcome does not matter.
  if (gefunden) *gefunden = ok;
  if (!ok)
    return QStringLiteral(
        "<p>Der Lizenztext (GNU General Public License) wurde nicht gefunden.</p>"
        "<p>Er gehört in die Datei „Daten/GNU_GPL.html“ im Programmordner.</p>");
  return QString::fromUtf8(datei.readAll());
}
