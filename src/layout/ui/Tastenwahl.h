// An option picture of a page as a stop of the Tab key: Space, Return and keypad Enter
// choose it as a click does (once per stroke, only for a stroke that began on it), and a
// dotted frame shows where the keyboard lies. Also for a link text, whose colour stays.
#pragma once
#include <functional>

class QLabel;

void MitTasteWaehlbar(QLabel* bild, std::function<void()> waehlen);
