// A write where no file may grow, as on a full disk: run in a child process whose file size
// limit is 0, with SIGXFSZ ignored so that the write fails (EFBIG) instead of killing it.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// True when write, run there, returned false: the refusal was reported.
inline bool ReportsAWriteWithNoRoom(const std::function<bool()>& write) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
