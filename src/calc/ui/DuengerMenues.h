// The catalogue's context menus on the fertiliser page: information on a fertiliser,
// editing and deleting fertilisers and lime products.
#pragma once

// Connects the entries of the main window's menus mnuPopUp5 and mnuPopUp6.
void DuengerMenuesVerbinden();
