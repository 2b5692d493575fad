// Scroll bars whose handle shows where the view is: the handle is drawn darker than its
// groove, as on the desktops the program's users know. The style's own handle is lighter
// than the groove, and on a coloured page the groove reads as the handle: at the top of a
// text the bar then seems to stand at its end.
#pragma once

// Installs the rule on the application's style; later calls do nothing.
void BildlaufleistenRegelEinrichten();
