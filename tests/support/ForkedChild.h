#pragma once

#include <sys/types.h>

#include <functional>

namespace brickfall {

// Runs a function in a child process. The child leaves through _exit with the function's
// result, so it never runs the test framework's teardown a second time.
class ForkedChild {
public:
    explicit ForkedChild(const std::function<int()>& body);
    // Kills and reaps a child still running, so a failed assertion leaves no process behind.
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    void Kill() const;
    // The raw wait status, for WIFEXITED and friends.
    int Wait();

private:
    pid_t _pid;
    bool _reaped = false;
};

}  // namespace brickfall
