// The windows of the wizard: registration of its pages, dialogs and editors with the shell.
#pragma once

// Registers the forms, their layout blocks and the handlers of the catalogue menus.
void CalcFensterRegistrieren();
