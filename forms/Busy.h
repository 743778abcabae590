#pragma once
// Guard for long operations (Create, import, profile load): while one runs,
// windows other than those that accept input while busy take no input, a
// second operation is refused and a close request waits until it ends.

namespace forms {

class BusyGuard {
public:
    // Check entered(): False when another operation already runs.
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    bool entered() const { return entered_; }
    static bool busy();

private:
    bool entered_ = false;
};

} // namespace forms
