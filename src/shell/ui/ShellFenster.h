// Registers the shell's windows (main menu, breadcrumb, title strip, intro page), their
// layout blocks and the pictures of the main window's list. main.cpp calls it once.
#pragma once

void ShellFensterRegistrieren();
