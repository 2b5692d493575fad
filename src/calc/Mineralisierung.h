// Share of the yearly nitrogen release of the humus that falls in each calendar week.
#pragma once

// Weeks below 1 and from 44 on release nothing; the shares add up to 0.99994.
double WochenAnteil(int woche);
