#pragma once
// The game's own layers, as its project settings name them. game_layers.cpp hands the names to
// the runtime as the program starts, so scene files name them and queries mask by them.
namespace playtown::layers {

// Physics layers the game adds to the runtime's own.
constexpr int kInteractableObject = 8;
constexpr int kTappableObject = 9;
constexpr int kGround = 10;
constexpr int kCharacter = 11;

}  // namespace playtown::layers
