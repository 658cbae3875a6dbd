/*
 * Passes the arguments after the program name to LevelPieceTool and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/LevelPieceTool.h"

int main(int argc, char** argv) {
    return brickfall::LevelPieceTool::Main(std::vector<std::string>(argv + 1, argv + argc),
                                           std::cout, std::cerr);
}
