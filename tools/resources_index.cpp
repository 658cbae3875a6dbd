/*
 * Passes the arguments after the program name to ResourcesIndexTool and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/ResourcesIndexTool.h"

int main(int argc, char** argv) {
    return brickfall::ResourcesIndexTool::Main(std::vector<std::string>(argv + 1, argv + argc),
                                               std::cout, std::cerr);
}
