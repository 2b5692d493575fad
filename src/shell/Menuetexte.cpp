/*
 * Supplies the picture key, caption and status-bar hint of each main menu button. The table is
 * built at the first call and lives until the program ends, so the returned reference stays valid.
 */
#include "shell/Menuetexte.h"

#include <array>

const MenueKnopfText& MenueKnopf(int index) {
  static const std::array<MenueKnopfText, 8> knoepfe = {{
      {"", "", ""},
      {"WerteEintragen", "Analysenwerte eintragen",
       "Hier können Sie die Ergebnisse der Bodenuntersuchung eingeben"},
      {"Waage", "Düngeberechnung starten",
       "Bodenprobe genommen, Ergebnisse eingetragen? Hier bekommen Sie die Düngeempfehlung."},
      {"Lexikon", "Lexikon starten", "Haben Sie Fragen? Schauen Sie ins Lexikon."},
      {"Hilfe", "Hilfe aufrufen", "Hier bekommen Sie Hilfe zur Benutzung des Programms."},
      {"Einstellungen", "Einstellungen",
       "Hier können Sie Einstellungen vornehmen und Daten verwalten."},
      {"Info", "Über Beetrat...",
       "Fragen, Anregungen, Lob, Kritik? Hier finden Sie den Ansprechpartner."},
      {"Ende1", "Programm beenden", "Programm beenden"},
  }};
  // Any index outside 1 to 7, such as -1 or 8, falls back to the empty entry 0, so the array is
  // not read out of bounds.
  return knoepfe[index >= 1 && index <= 7 ? index : 0];
}
