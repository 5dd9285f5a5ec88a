#include "restrictedchild.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user and group "nobody" on Debian and most Linux systems.
constexpr uid_t NobodyId = 65534;
constexpr int WorkTrue = 10;
constexpr int WorkFalse = 11;

bool restrict(const ChildRestrictions &restrictions)
{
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
        _exit(work() ? WorkTrue : WorkFalse);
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
