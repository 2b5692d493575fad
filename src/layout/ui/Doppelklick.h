// A double-click acts once, on every control. Its second click (Qt delivers a double-click
// event and a release) is dropped when the first click brought into view what lies under
// the pointer now (the next page, a dialog, a menu), when it lands in another window than
// the first, and when it lands on a button: a button acts once per double-click. A
// double-click on a control that was already in view still reaches it (a tree node, the
// intro picture).
#pragma once

// Installs the rule on the application; later calls do nothing.
void DoppelklickRegelEinrichten();
