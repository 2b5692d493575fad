// Installs the real message box behind MeldungZeigen, and the system beep.
#pragma once

void MeldungsFensterEinrichten();
