#include "Backend.h"

namespace forms {
namespace {

std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

}  // namespace

Backend& Backend::Current() {
    auto& backend = Installed();
    if (!backend) backend = CreateDefaultBackend();
    return *backend;
}

void Backend::Install(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

}  // namespace forms
