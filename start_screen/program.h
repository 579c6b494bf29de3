#pragma once
// The program's two windows, each the single instance of its form class,
// created on first reference: the start screen at start-up, the calculator
// window at the hand-over. Declared after the application object, so both
// windows go before it does.

#include "calculator/form1.h"
#include "platform/form_instance.h"
#include "start_screen/inizia.h"

#include <memory>

namespace tarvole {

struct Program {
    platform::FormInstance<Form1> form1;
    platform::FormInstance<inizia> startScreen{[this] { return std::make_unique<inizia>(form1); }};
};

} // namespace tarvole
