#include <iostream>
#include <memory>

#include "Program.h"
#include "app/GameApplication.h"

// The application the program runs: the game.
static std::unique_ptr<engine::Application> makeApplication() {
    return std::make_unique<GameApplication>();
}

int main(int argc, char** argv) {
    return desktop::runProgram({argv + 1, argv + argc}, makeApplication, std::cout, std::cerr);
}
