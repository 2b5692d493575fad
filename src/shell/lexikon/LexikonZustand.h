// Shared state of the glossary and its picture view; one instance, reset by tests. The
// strip's slot count is LayoutZustand().intBilderAnzahl, written by the glossary's layout block.
#pragma once
#include <QString>

struct LexikonZustand {
  QString strLexikonHistorie;   // "01-07-12-": chapters seen, oldest first
  QString strBildDatei;         // picture for the full-screen view
  bool blnVollbildOffen = false;
};

LexikonZustand& LexZustand();
void LexikonZustandZuruecksetzen();
