// Gripwise: the game's vehicle models.
#pragma once

namespace gw {

// Vehicle models carry the IDs 400..611; every table is indexed by the model index, ID - 400.
constexpr int kFirstModelId = 400;
constexpr int kModelCount = 212;
constexpr int kNoModel = -1;

} // namespace gw
