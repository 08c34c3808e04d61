/*
 * Loads through KapUiLoad and copies the loader's Error out, even on success.
 */
#include "UiLibrary.h"

namespace kapplay {

bool UiLibrary::Load(const std::string& name, std::string& error) {
    const bool loaded = KapUiLoad(this, name.c_str()) != 0;
    error = Error;
    return loaded;
}

}  // namespace kapplay
