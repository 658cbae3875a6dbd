/*
 * Calls a command-line entry point with in-memory streams, so tests can check its status and its
 * text.
 */
#include "tests/support/Outcome.h"

#include <sstream>

namespace brickfall::testing {

Outcome Outcome::Of(Main main, const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = main(arguments, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace brickfall::testing
