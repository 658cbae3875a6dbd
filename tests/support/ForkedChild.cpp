/*
 * Forks a child that runs one function, while the parent keeps its pid to kill it or wait for it.
 */
#include "tests/support/ForkedChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace brickfall {
namespace {

constexpr int kBodyThrew = 125;

[[noreturn]] void RunAndExit(const std::function<int()>& body) {
    // Stays the exit code if the body throws; no exception may unwind into the test code copied by
    // the fork.
    int result = kBodyThrew;
    try {
        result = body();
    } catch (...) {
    }
    ::_exit(result);
}

}  // namespace

ForkedChild::ForkedChild(const std::function<int()>& body) : _pid(::fork()) {
    if (_pid < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (_pid == 0) {
        RunAndExit(body);
    }
}

ForkedChild::~ForkedChild() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (!_reaped) {
        Kill();
        ::waitpid(_pid, nullptr, 0);
    }
}

void ForkedChild::Kill() const {
    ::kill(_pid, SIGKILL);
}

int ForkedChild::Wait() {
    int status = 0;
    // A signal can interrupt the wait, which is then retried.
    while (::waitpid(_pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        }
    }
    _reaped = true;
    return status;
}

}  // namespace brickfall
