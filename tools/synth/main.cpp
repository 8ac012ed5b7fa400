// tarmiro-synth FOLDER: renders every sound of the game into FOLDER (normally assets/audio).
#include <iostream>

#include "synth/catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarmiro-synth FOLDER   (writes every sound of the game under FOLDER)\n";
        return 2;
    }
    return synth::writeAll(argv[1]) ? 0 : 1;
}
