// The windows of the wizard: registration of its pages, dialogs and editors with the shell.
#pragma once

// Registers the forms, their layout blocks and the handlers of the catalogue menus.
void CalcFensterRegistrieren();

// The information window with the notice on mixed cultures ("Ein paar Worte zum Thema
// Mischkultur:"), shown without blocking on the way from the crop page to the planner.
void MischkulturHinweisZeigen();

// On the way from the compost page to the fertiliser page, once that page is shown: opens
// the dosing-method dialog over it when the method is to be asked for, with the focus on
// "Immer Optimierung bzgl. Pflanzenbedarf". True when it opened.
bool VerfahrenDialogAnbieten();
