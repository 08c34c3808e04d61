#pragma once

#include <memory>

namespace forms {

// Tells what runs later (the rest of a peer's input handler, the answer of a
// folder chooser) whether the object that holds the token is still there.
class LifeToken {
public:
    class Watch {
    public:
        bool Alive() const { return !token_.expired(); }

    private:
        friend class LifeToken;
        explicit Watch(std::weak_ptr<const int> token) : token_(std::move(token)) {}
        std::weak_ptr<const int> token_;
    };

    Watch Observe() const { return Watch(token_); }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace forms
