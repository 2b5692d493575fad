#include "calc/ui/Lexikonverweis.h"

#include <QWidget>

#include "data/Einstellungen.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/ui/frmLexikon.h"
#include "shell/ui/Formulare.h"

void LexikonZeigen(const QString& begriff) {
  Einst().strLexikonAnzeige = begriff;
  Shell().blnLexikonThema = true;
  const bool offen = FormularGeladen(QStringLiteral("frmLexikon"));
  QWidget* lexikon = Formular(QStringLiteral("frmLexikon"));
  if (!lexikon) return;
  // an open glossary turns to the new term; a new one opens at it by itself
  if (offen) LexikonKapitelAnzeigen(begriff, true);
  lexikon->show();
  lexikon->raise();
}
