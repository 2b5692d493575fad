// The windows of the plan: registration of the plan page and the mixed-culture planner.
#pragma once
#include <QString>

// Registers the forms and their layout blocks.
void PlanFensterRegistrieren();

// The crop page's way into the planner: unloads the other pages, loads the planner with
// `name` on its heading and `mkid` as the saved plan's key (empty for a new plan), shows
// it, and for a saved plan puts its bars back (MischkulturEintragen, ZeichnungEinlesen).
void MischkulturPlanerZeigen(const QString& name, const QString& mkid);
