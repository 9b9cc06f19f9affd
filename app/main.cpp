// Crossbar: a football word quiz.
#include <iostream>

#include "app/App.h"
#include "app/Options.h"
#include "engine/core/Memory.h"

// Turns the command line into options and passes them to Run, whose result becomes the exit
// status. Bad options end with status 2, and help wins over version when both are given.
int main(int argc, char** argv) {
    engine::KeepLargeBlocksReturnable();
    std::string error;
    auto options = crossbar::app::ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "crossbar: " << error << "\n" << crossbar::app::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << crossbar::app::Help();
        return 0;
    }
    if (options->version) {
        std::cout << crossbar::app::Version();
        return 0;
    }
    return crossbar::app::Run(*options);
}
