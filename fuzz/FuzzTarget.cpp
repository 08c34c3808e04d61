#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "FuzzInput.h"

// One input is one session of a host and its user with the library; the
// library is terminated at its end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    FuzzHost host(input);
    host.Run();
    return 0;
}
