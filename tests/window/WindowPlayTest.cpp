#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using namespace std::chrono_literals;

bool Installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process started with its own environment, ended when this goes.
class Process {
public:
    Process(std::vector<std::string> arguments, const std::string& display,
            const std::filesystem::path& output) {
        _pid = fork();
        if (_pid == 0) {
            if (!display.empty()) {
                setenv("DISPLAY", display.c_str(), 1);
                // The sanitized suite draws offscreen; this game must open a real window.
                unsetenv("SDL_VIDEODRIVER");
            }
            const std::string log = output.string();
            if (FILE* sink = std::freopen(log.c_str(), "w", stdout)) {
                dup2(fileno(sink), STDERR_FILENO);
            }
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Process() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool running() const { return _pid > 0 && waitpid(_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t _pid = -1;
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

// The game in a real X window on a virtual X server, played with real pointer events: a click
// on the menu plays, holds and releases leap until the end screen, and its CONTINUE goes on.
// Each step is checked in the event log and the progress file the game writes.
class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("Xvfb") || !Installed("xdotool")) {
            GTEST_SKIP()
                << "no X server to play in: install xvfb and xdotool (scripts/install-deps)";
        }
        display = ":" + std::to_string(40 + getpid() % 50);
        server =
            std::make_unique<Process>(std::vector<std::string>{"Xvfb", display, "-screen", "0",
                                                               "720x1280x24", "-nolisten", "tcp"},
                                      "", data / "xvfb.log");
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + display.substr(1);
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket); }, 10s))
            << "the X server did not start: " << Read(data / "xvfb.log");
    }

    void X(const std::string& command) const {
        EXPECT_EQ(std::system(("DISPLAY=" + display + " xdotool " + command).c_str()), 0)
            << command;
    }
    bool Logged(const std::string& text) const {
        return Read(data / "events.jsonl").find(text) != std::string::npos;
    }

    TemporaryFolder data;
    std::string display;
    std::unique_ptr<Process> server;
};

TEST_F(WindowPlayTest, ClickToPlayLeapToTheEndScreenAndContinueToLevelTwo) {
    Process game(
        {BRICKFALL_BINARY, "--data-dir", data.path().string(), "--size", "720x1280", "--seed", "1"},
        display, data / "game.log");
    // The event log opens with the first call an outside service gets (the menu's music).
    // Generous limits: a sanitizer build drawing on a software GPU of a busy machine runs at
    // a few frames a second, and a limit costs time only when the step fails.
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(data / "events.jsonl"); }, 60s))
        << Read(data / "game.log");
    // Until the level is built the menu shows its loading text and takes no tap.
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(WaitFor(
        [&] {
            X("mousemove 360 1100 click 1");
            return Logged("\"sound\":\"countdown_go\"");
        },
        120s))
        << "the click never started the race";
    // Hold a moment and let go, again and again, as a player leaping building to building.
    const bool ended = WaitFor(
        [&] {
            X("mousemove 360 900 mousedown 1");
            std::this_thread::sleep_for(700ms);
            X("mouseup 1");
            return Logged("\"sound\":\"win\"") || Logged("\"sound\":\"lose\"");
        },
        480s);
    ASSERT_TRUE(ended) << "the race never reached the end screen";
    EXPECT_TRUE(Logged("\"sound\":\"leap\"")) << "no hold and release ever leapt";
    ASSERT_TRUE(Logged("\"sound\":\"win\"")) << "the first level was lost";
    std::this_thread::sleep_for(1s);
    // CONTINUE sits below the middle of the end screen.
    ASSERT_TRUE(WaitFor(
        [&] {
            X("mousemove 360 960 click 1");
            return Read(data / "player_data.json").find("\"Level\":2") != std::string::npos;
        },
        60s))
        << Read(data / "player_data.json");
    EXPECT_TRUE(game.running());
}

}  // namespace
}  // namespace brickfall::testing
