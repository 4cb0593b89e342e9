// What the viewer's tests drive: an X server of their own (Xvfb), the viewer running in it,
// and xdotool sending it real input.
//
// Xvfb tells the display it chose through -displayfd once it accepts clients, so nothing
// here guesses a display number or sleeps. The viewer writes a report (see ulk-view's
// --test-report) when its window is up and again on F12 after handling every event before
// it; waiting for report N therefore waits for the input sent before it. The waits have a
// generous limit that only stops a hung viewer; it never decides a result.
#ifndef ULK_VIEW_TEST_VIEWER_DRIVER_H
#define ULK_VIEW_TEST_VIEWER_DRIVER_H

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tools/tool_runner.h"

/// A child process, stopped and collected when this ends.
struct Child {
    /// Runs arguments[0] (found on the PATH) with the rest as its arguments, without waiting;
    /// its standard output goes to /dev/null, its standard error to errorPath.
    void Start(std::vector<std::string> arguments, const std::string& errorPath) {
        pid = fork();
        if (pid != 0) return;
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (std::freopen("/dev/null", "w", stdout) && std::freopen(errorPath.c_str(), "w", stderr))
            execvp(argv[0], argv.data());
        _exit(127);
    }
    ~Child() {
        if (pid > 0 && kill(pid, SIGTERM) == 0) waitpid(pid, nullptr, 0);
    }
    pid_t pid = -1;
};

/// Starts an Xvfb server of this process's own, the DISPLAY of everything started after it;
/// a failure with the reason when it does not come up.
inline ::testing::AssertionResult StartXServer(Child* server) {
    int fds[2];
    if (pipe(fds) != 0) return ::testing::AssertionFailure() << "no pipe";
    server->Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24",
                   "-nolisten", "tcp"},
                  "/dev/null");
    close(fds[1]);
    // Xvfb writes the display number when it is ready; end of file means it gave up.
    std::string display;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    close(fds[0]);
    if (display.empty()) return ::testing::AssertionFailure() << "Xvfb did not start a display";
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return ::testing::AssertionSuccess();
}

/// What the viewer reported: "name values" lines by name ("control ID" for a control).
using ViewerReport = std::map<std::string, std::string>;

/// The numbers of a report line's text: a rectangle's x, y, width and height, or one number.
inline std::vector<int> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> numbers;
    for (int n = 0; in >> n;) numbers.push_back(n);
    return numbers;
}

inline ViewerReport ReadReport(const std::string& path) {
    ViewerReport report;
    std::istringstream in(ReadTextFile(path));
    std::string line;
    while (std::getline(in, line)) {
        size_t space = line.find(' ');
        if (line.rfind("control ", 0) == 0) space = line.find(' ', space + 1);
        report[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return report;
}

/// Waits for report number n of the viewer (n < 0: for it to end with status 0), read from
/// reportPath into report; a failure with its standard error when it ended otherwise.
inline ::testing::AssertionResult WaitViewer(Child* viewer, int n, const std::string& reportPath,
                                             const std::string& errorPath, ViewerReport* report) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (viewer->pid > 0 && std::chrono::steady_clock::now() < limit) {
        int status = 0;
        if (waitpid(viewer->pid, &status, WNOHANG) == viewer->pid) {
            viewer->pid = -1;
            if (n < 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the viewer ended: " << ReadTextFile(errorPath);
        }
        *report = ReadReport(reportPath);
        const std::vector<int> number = Numbers((*report)["report"]);
        if (n >= 0 && !number.empty() && number[0] >= n) return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionFailure() << "the viewer did not answer in 120 s";
}

#endif  // ULK_VIEW_TEST_VIEWER_DRIVER_H
