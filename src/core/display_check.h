#pragma once
// Whether the window programs have a display to open their windows on. The
// window toolkit ends a program abruptly when the display it is given does
// not answer, so the programs look first, and say in one line what is
// missing.

#include <string>

// Why no window can be opened, as the program's one-line notice gives it:
// "DISPLAY is not set", "the display :99 does not answer", "the Wayland
// display wayland-9 does not answer". Empty when a window can be had: the X
// or Wayland display set accepts a connection, or a Qt platform that needs
// neither is named (QT_QPA_PLATFORM=offscreen).
std::string DisplayProblem();
