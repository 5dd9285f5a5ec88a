#ifndef RESTRICTEDCHILD_H
#define RESTRICTEDCHILD_H

#include <functional>
#include <optional>

// Runs work in a forked child whose rights are narrowed first, so a test can
// make writes fail the way a full disk or a locked folder makes them fail, or
// hold a read to a small amount of memory.
struct ChildRestrictions
{
    // Largest file the child may write, in bytes; negative for no limit.
    long long fileSizeLimit = -1;
    // Run with an ordinary user's rights even when the tests run as root, so
    // that folder permissions bind.
    bool ordinaryUser = false;
    // Most memory the child may take beyond what it holds when it starts, in bytes;
    // negative for no limit. A larger allocation fails there.
    long long memoryLimit = -1;
};

// What work returned in the child; empty when the child could not be
// restricted or did not end normally.
std::optional<bool> runRestricted(const ChildRestrictions &restrictions,
                                  const std::function<bool()> &work);

#endif // RESTRICTEDCHILD_H
