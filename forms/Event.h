#pragma once
// A control or window event: the handlers connected to it run at once, in
// the order they were connected, inside whatever raised the event.

#include <functional>
#include <utility>
#include <vector>

namespace forms {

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

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

} // namespace forms
