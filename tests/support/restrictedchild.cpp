#include "restrictedchild.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user and group "nobody" on Debian and most Linux systems.
constexpr uid_t NobodyId = 65534;
constexpr int WorkTrue = 10;
constexpr int WorkFalse = 11;

// The address space the process holds, in bytes; -1 when it cannot be told. Under the
// sanitizers it includes their reserved shadow, so a limit is set on top of it.
long long addressSpaceInUse()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    long long pages = -1;
    if (std::fscanf(statm, "%lld", &pages) != 1)
        pages = -1;
    std::fclose(statm);
    return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

bool restrict(const ChildRestrictions &restrictions)
{
    if (restrictions.memoryLimit >= 0) {
        const long long inUse = addressSpaceInUse();
        if (inUse < 0)
            return false;
        const rlim_t cap = rlim_t(inUse + restrictions.memoryLimit);
        const rlimit limit{cap, cap};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return false;
    }
    if (restrictions.fileSizeLimit >= 0) {
        // Without this the first write past the limit kills the child instead of failing.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(restrictions.fileSizeLimit), rlim_t(restrictions.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
    }
    if (restrictions.ordinaryUser && geteuid() == 0)
        return setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
    return true;
}

} // namespace

std::optional<bool> runRestricted(const ChildRestrictions &restrictions,
                                  const std::function<bool()> &work)
{
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (!restrict(restrictions))
            _exit(1);
        // An exception must not take the child back into the test runner.
        try {
            _exit(work() ? WorkTrue : WorkFalse);
        } catch (...) {
            _exit(1);
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    if (WEXITSTATUS(status) == WorkTrue)
        return true;
    if (WEXITSTATUS(status) == WorkFalse)
        return false;
    return std::nullopt;
}
