// Registers the help viewer, the about box, the licence window and the glossary windows with
// the shell, and the glossary's block of the layout pass. Called once at start.
#pragma once

void LexikonFensterRegistrieren();
