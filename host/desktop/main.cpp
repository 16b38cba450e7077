#include <iostream>
#include <memory>

#include "DemoApplication.h"
#include "Program.h"

// The application the program runs.
static std::unique_ptr<engine::Application> makeApplication() {
    return std::make_unique<desktop::DemoApplication>();
}

int main(int argc, char** argv) {
    return desktop::runProgram({argv + 1, argv + argc}, makeApplication, std::cout, std::cerr);
}
