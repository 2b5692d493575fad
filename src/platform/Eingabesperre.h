// While work on the server runs (the update, a transfer, an upload), the program handles its
// events but not the user's input: a click or a key could start a second transfer, change
// the page under the update or touch files half way. A window manager's close request is no
// such input: on any window of the program it is the request to end the program, as a
// signal is (platform/Signale), so the work stops at once and the window stays until it has.
// A modal message box shown meanwhile takes its answer as usual. What the user did while the
// program could not look is handled at the end under the same rule: dropped, or the end.
#pragma once

class Eingabesperre {
 public:
  Eingabesperre();
  ~Eingabesperre();
  Eingabesperre(const Eingabesperre&) = delete;
  Eingabesperre& operator=(const Eingabesperre&) = delete;
};

// True while a lock holds: work is under way that a shutdown must not run under.
bool EingabenGesperrt();

// Under a lock: handles now what arrived while the work held the thread (a query, the
// renames of the pictures), as it would have been handled meanwhile, not later as if it
// came after the work. A message box does this before it asks. Without a lock: nothing.
void GesperrteEingabenVerarbeiten();
