/*
 * Hands the arguments after the program's name to the launcher and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Launcher.h"

int main(int argc, char** argv) {
    return brickfall::Launcher::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                     std::cerr);
}
