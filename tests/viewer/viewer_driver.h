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

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

/// Runs program with arguments without waiting; -1 when it cannot be started.
inline pid_t Spawn(const std::vector<std::string>& arguments,
                   posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<std::string> copy = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copy) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

/// Stops a child and collects it.
inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

/// An Xvfb server of this process's own, the DISPLAY of everything started after it.
class XServer {
  public:
    /// Starts Xvfb; false with the reason when there is none or it does not come up.
    bool Start(std::string* why) {
        int fds[2];
        if (pipe(fds) != 0) return *why = "no pipe", false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        mPid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24",
                      "-nolisten", "tcp"},
                     &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Xvfb writes the display number when it is ready; end of file means it gave up.
        std::string display;
        char c = 0;
        while (mPid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') display += c;
        close(fds[0]);
        if (mPid <= 0 || display.empty()) {
            *why = mPid <= 0 ? "Xvfb is not installed" : "Xvfb could not start a display";
            return false;
        }
        setenv("DISPLAY", (":" + display).c_str(), 1);
        return true;
    }
    ~XServer() { Stop(mPid); }

  private:
    pid_t mPid = -1;
};

/// What the viewer reported: "name values" lines, controls by their name.
struct ViewerReport {
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<int>> controls;
    int Number(const std::string& name) const { return std::stoi(values.at(name)); }
    /// The four numbers of a rectangle line ("picture", "video").
    std::vector<int> Rect(const std::string& name) const {
        std::istringstream in(values.at(name));
        std::vector<int> r(4);
        in >> r[0] >> r[1] >> r[2] >> r[3];
        return r;
    }
};

inline ViewerReport ParseReport(const std::string& path) {
    ViewerReport report;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (name == "control") {
            std::istringstream fields(rest);
            std::string id;
            std::vector<int> r(4);
            fields >> id >> r[0] >> r[1] >> r[2] >> r[3];
            report.controls[id] = r;
        } else {
            report.values[name] = rest;
        }
    }
    return report;
}

/// The viewer running with --test-report, and xdotool at it.
class ViewerProcess {
  public:
    /// Starts program with arguments, standard error caught in errorPath.
    bool Start(const std::vector<std::string>& arguments, const std::string& reportPath,
               const std::string& errorPath) {
        mReportPath = reportPath;
        mErrorPath = errorPath;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        mPid = Spawn(arguments, &actions);
        posix_spawn_file_actions_destroy(&actions);
        return mPid > 0;
    }
    ~ViewerProcess() { Stop(mPid); }

    /// Waits for report number n; false with the viewer's standard error when it ended or
    /// hung instead.
    bool WaitReport(int n, ViewerReport* report, std::string* why) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < limit) {
            int status = 0;
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mPid = -1;
                *why = "the viewer ended: " + ReadAll(mErrorPath);
                return false;
            }
            *report = ParseReport(mReportPath);
            if (report->values.count("report") && report->Number("report") >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        *why = "no report " + std::to_string(n) + " from the viewer in 120 s";
        return false;
    }

    /// Waits for the viewer to end (after Ctrl+Q); false with why when it did not end well:
    /// a non-zero status, a signal, or still running after the limit.
    bool WaitExit(std::string* why) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (mPid > 0 && std::chrono::steady_clock::now() < limit) {
            int status = 0;
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mPid = -1;
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
                *why = "the viewer ended badly: " + ReadAll(mErrorPath);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        *why = "the viewer did not quit in 120 s";
        return false;
    }

    /// Runs xdotool with arguments; true when it succeeded.
    static bool Xdo(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"xdotool"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const pid_t pid = Spawn(all);
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    pid_t mPid = -1;
    std::string mReportPath, mErrorPath;
};

#endif  // ULK_VIEW_TEST_VIEWER_DRIVER_H
