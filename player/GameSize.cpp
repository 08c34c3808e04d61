/*
 * Scales a core's picture by whole steps until it is wide enough for the game area.
 */
#include "GameSize.h"

#include <cmath>

namespace kapplay {

GameSize GameSizeFor(const retro_game_geometry& geometry) {
    if (geometry.base_width == 0 || geometry.base_height == 0) return {};
    const double height = geometry.base_height;
    const double aspect = geometry.aspect_ratio > 0 ? geometry.aspect_ratio : geometry.base_width / height;
    const double width = height * aspect;
    // Floor plus one keeps it strictly wider: a width of 480 gives 2, not 1.
    const int multiple = static_cast<int>(std::floor(kMinimumGameWidth / width)) + 1;
    return {static_cast<int>(std::lround(width * multiple)), static_cast<int>(geometry.base_height) * multiple};
}

}  // namespace kapplay
