#pragma once
// A control or window event: the handlers connected to it run at once, in
// the order they were connected, inside whatever raised the event.

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace forms {

// Shows an error that escaped the handlers of a user's action.
void reportUserActionError(const std::exception& e);

// Runs what a user's action sets off. An error its handlers let through is
// shown to the user instead of unwinding into the toolkit and ending the
// program; errors raised by code that sets a control reach that code as usual.
template <class F> void userAction(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportUserActionError(e);
    }
}

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for disconnect().
    int connect(Handler h) {
        handlers_.emplace_back(++lastId_, std::move(h));
        return lastId_;
    }

    template <class Obj> int connect(Obj* obj, void (Obj::*member)(Args...)) {
        return connect([obj, member](Args... a) { (obj->*member)(a...); });
    }

    void disconnect(int id) {
        std::erase_if(handlers_, [id](const auto& p) { return p.first == id; });
    }

    bool connected() const { return !handlers_.empty(); }

    void raise(Args... args) const {
        // Handlers may connect or disconnect others; run the ones present now.
        const auto snapshot = handlers_;
        for (const auto& h : snapshot)
            h.second(args...);
    }
    void operator()(Args... args) const { raise(args...); }

    // raise() for an event the user set off.
    void raiseFromUser(Args... args) const {
        userAction([&] { raise(args...); });
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

} // namespace forms
