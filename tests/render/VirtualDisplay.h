#pragma once
// A virtual X display for tests and benchmarks that draw: uses $DISPLAY when one is set, else starts
// Xvfb for the life of the process. Mesa's software renderer is asked for, so results do not depend
// on the machine's graphics card.

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class VirtualDisplay {
public:
    /// The process's display; ok() false with why() when there is none and Xvfb cannot be started.
    static VirtualDisplay& get() {
        static VirtualDisplay d;
        return d;
    }
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    VirtualDisplay() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
#if defined(__SANITIZE_ADDRESS__)
        // Keep Mesa's driver mapped after it is closed, so the leak checker can name (and skip) what
        // the driver keeps for the life of the process.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
#endif
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            ok_ = true;
            return;
        }
        std::string xvfb = findXvfb();
        if (xvfb.empty()) {
            why_ = "no Xvfb binary on PATH (install the xvfb package) and no DISPLAY set";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "cannot make a pipe for Xvfb";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            why_ = "cannot start Xvfb";
            return;
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 15000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ok_ = true;
    }

    static std::string findXvfb() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::filesystem::path f = std::filesystem::path(dirs.substr(start, end - start)) / "Xvfb";
            if (access(f.c_str(), X_OK) == 0) return f.string();
            start = end + 1;
        }
        return {};
    }

    bool ok_ = false;
    std::string why_;
    pid_t pid_ = -1;
};

}  // namespace testing_support
