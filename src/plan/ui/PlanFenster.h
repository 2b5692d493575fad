// The windows of the plan: registration of the plan page and the mixed-culture planner.
#pragma once

// Registers the forms and their layout blocks.
void PlanFensterRegistrieren();
