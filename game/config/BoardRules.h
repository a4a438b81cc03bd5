#pragma once
// The board's room rule, shared by the board model, the windows that ask for room and the save's
// loader: an epoch holds at most this many entities (creatures, killable creatures and, in the
// epoch where bubbles land, bubbles).
namespace BoardRules {
inline constexpr int kMaxEntitiesPerEpoch = 16;
}  // namespace BoardRules
