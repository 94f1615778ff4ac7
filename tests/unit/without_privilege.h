// Runs a check in a child process that permission bits apply to. Root passes every permission
// check, so a folder made read-only would refuse it nothing: as root the child becomes nobody
// first. The check makes its own files there and returns what it found wrong ("" for nothing).
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

inline std::string WithoutPrivilege(const std::function<std::string()>& check) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        close(out[0]);
        std::string found;
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            found = "cannot leave root";
        else
            found = check();
        const ssize_t n = write(out[1], found.data(), found.size());
        _exit(n == ssize_t(found.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string found;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) found.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child did not exit cleanly)";
    return found;
}
