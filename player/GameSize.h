#pragma once

#include "libretro.h"

namespace kapplay {

struct GameSize {
    int width = 0;
    int height = 0;
    bool operator==(const GameSize&) const = default;
};

// The game size the player gives the library for a core's picture: the
// picture's height times the smallest whole number that makes the game
// area wider than kMinimumGameWidth at zoom 1, and the width that the
// core's pixel aspect (`aspect_ratio`; the picture's own shape when the
// core gives none) asks for at that height. Narrower, the menu bar folds
// its captions into its overflow arrow; a whole multiple keeps every line
// of the picture the same height. 256 x 240 at 8:7 pixels gives 585 x 480,
// 160 x 144 at square pixels 640 x 576. A geometry without a picture size
// gives 0 x 0.
constexpr int kMinimumGameWidth = 480;
GameSize GameSizeFor(const retro_game_geometry& geometry);

}  // namespace kapplay
