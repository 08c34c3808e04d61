#pragma once

#include <memory>

class QObject;

namespace qtbackend {

// Marks the time in which a Qt handler feeds the user's input into the
// model. The model may release windows and items meanwhile (a host callback
// ends the library); their Qt objects may still be in use further up the
// stack, so they are only deleted after the handler.
class InputScope {
public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

    static bool Active();
};

// Deletes a Qt object at once, or once the running handler has returned.
void Release(QObject* object);

// A peer's way into the model: Feed runs the input and tells whether the
// peer outlived it, so that the handler knows whether it may go on.
class InputGate {
public:
    template <class F>
    bool Feed(F&& input) const {
        const std::weak_ptr<const int> alive = token_;
        InputScope scope;
        input();
        return !alive.expired();
    }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace qtbackend
