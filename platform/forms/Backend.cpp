#include "Backend.h"

#include "Control.h"

namespace forms {
namespace {

// Never destroyed: windows that a host leaves to static destruction still
// find their backend.
std::unique_ptr<Backend>& Installed() {
    static auto* backend = new std::unique_ptr<Backend>();
    return *backend;
}

}  // namespace

Backend& Backend::Current() {
    auto& backend = Installed();
    if (!backend) backend = CreateDefaultBackend();
    return *backend;
}

Backend* Backend::Existing() { return Installed().get(); }

void Backend::Install(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

void Backend::CreatePeers(Control& root) {
    CreatePeersOf(root);
    PeersCreated(root);
}

void Backend::CreatePeersOf(Control& root) {
    if (root.GetPeer() == nullptr) root.SetPeer(CreatePeer(root));
    for (Control* child : root.Controls()) CreatePeersOf(*child);
}

void Backend::DestroyPeers(Control& root) {
    // The parent first: its widget takes its children's along.
    root.SetPeer(nullptr);
    for (Control* child : root.Controls()) DestroyPeers(*child);
}

}  // namespace forms
