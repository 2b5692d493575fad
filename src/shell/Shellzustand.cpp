/*
 * Holds the one shell state that all callers share.
 */
#include "shell/Shellzustand.h"

Shellzustand& Shell() {
  static Shellzustand z;
  return z;
}

void ShellzustandZuruecksetzen() { Shell() = Shellzustand(); }
