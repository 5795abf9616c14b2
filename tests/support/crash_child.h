#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

/// Runs `work` in a child process that then ends at once, without destructors or closing
/// files, as a crash would. Returns whether the child got to its end.
inline bool runThenCrash(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
