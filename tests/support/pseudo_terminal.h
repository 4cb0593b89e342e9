// A pseudo-terminal for tests of what programs show on a terminal only (progress bars).
// Whatever is written on its terminal end is read back whole: ReadAll sends an end mark
// through the terminal after it and reads up to the mark, so that nothing still on its way
// through the kernel is missed, however busy the machine. What is written before ReadAll must
// fit the terminal's buffer (a few kilobytes), since nothing reads meanwhile.
#ifndef ULK_TEST_PSEUDO_TERMINAL_H
#define ULK_TEST_PSEUDO_TERMINAL_H

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

class PseudoTerminal {
  public:
    PseudoTerminal() {
        mMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (mMaster < 0 || grantpt(mMaster) != 0 || unlockpt(mMaster) != 0) return;
        mTerminal = open(ptsname(mMaster), O_WRONLY | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (mTerminal >= 0) close(mTerminal);
        if (mMaster >= 0) close(mMaster);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    /// Whether both ends are open.
    bool IsOpen() const { return mTerminal >= 0; }
    /// The terminal end, for a program's output.
    int Terminal() const { return mTerminal; }

    /// Everything written on the terminal since the last call, as the terminal passes it on
    /// (a line end arrives as "\r\n").
    std::string ReadAll() {
        const std::string mark = "~end of output~";
        const std::string line = mark + "\n";
        if (write(mTerminal, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return std::string();
        std::string shown;
        char buffer[4096];
        size_t end = std::string::npos;
        while ((end = shown.find(mark)) == std::string::npos ||
               shown.find('\n', end) == std::string::npos) {
            const ssize_t count = read(mMaster, buffer, sizeof buffer);
            if (count <= 0) return shown;
            shown.append(buffer, static_cast<size_t>(count));
        }
        return shown.substr(0, end);
    }

  private:
    int mMaster = -1;
    int mTerminal = -1;
};

#endif  // ULK_TEST_PSEUDO_TERMINAL_H
