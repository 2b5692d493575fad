// SIGTERM and SIGINT (logout, system shutdown, Ctrl+C in a terminal) end the program the
// orderly way, so settings and the due backup are written as on a normal close.
#pragma once
#include <functional>

void BeendenSignaleAbfangen(std::function<void()> beenden);
