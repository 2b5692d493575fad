// While a transfer runs, the program handles its events but not the user's input: a click or
// a key could start a second transfer or touch files half way. A window manager's close
// request is no such input and still arrives, so that closing a window asks the program to
// end at once instead of waiting behind the transfer.
#pragma once

class Eingabesperre {
 public:
  Eingabesperre();
  ~Eingabesperre();
  Eingabesperre(const Eingabesperre&) = delete;
  Eingabesperre& operator=(const Eingabesperre&) = delete;
};
