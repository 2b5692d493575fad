// Glossary links of the wizard's windows: a label that opens the glossary at its term.
#pragma once
#include <QString>

// Sets the glossary term, marks it as chosen from a page and shows the glossary window
// at that term.
void LexikonZeigen(const QString& begriff);
