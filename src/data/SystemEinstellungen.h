// Reads the locale's date pattern and decimal separator once before the main window loads.
#pragma once

void SystemEinstellungenLesen();
