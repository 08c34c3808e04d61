#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Dispatch.h"

namespace forms {

// A multicast event in the shape the toolkit raises them. Handlers added
// while the event is being raised take part from the next raise on; a raise
// counts as dispatch, so objects released meanwhile outlive it (Dispatch).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void operator+=(Handler handler) {
        if (!handlers_) handlers_ = std::make_shared<std::vector<Handler>>();
        handlers_->push_back(std::move(handler));
    }
    void Clear() { handlers_.reset(); }
    bool Empty() const { return !handlers_ || handlers_->empty(); }

    void Raise(Args... args) const {
        if (Empty()) return;
        Dispatch::Scope scope;
        auto handlers = handlers_;  // a handler may Clear() the event
        const size_t count = handlers->size();
        for (size_t i = 0; i < count; ++i) (*handlers)[i](args...);
    }

private:
    // Made with the first handler: most events of a window have none.
    std::shared_ptr<std::vector<Handler>> handlers_;
};

}  // namespace forms
