/*
 * Passes the arguments after the program name to BuildingJointsTool and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/BuildingJointsTool.h"

int main(int argc, char** argv) {
    return brickfall::BuildingJointsTool::Main(std::vector<std::string>(argv + 1, argv + argc),
                                               std::cout, std::cerr);
}
