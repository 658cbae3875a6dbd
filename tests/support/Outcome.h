#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace brickfall::testing {

// What a command-line entry point returned and printed.
struct Outcome {
    using Main = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

    // Runs `main` on `arguments` with both of its streams captured.
    static Outcome Of(Main main, const std::vector<std::string>& arguments);

    int status;
    std::string out;
    std::string err;
};

}  // namespace brickfall::testing
