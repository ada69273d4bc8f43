#pragma once
// The scene's way back, for the desktop's Esc and the phone's back key: in a place it opens the
// pause popup, in the main menu the exit popup. Neither popup is in the game yet, so for now the
// key changes nothing and says so in the debug log.
namespace playtown {

class Runtime;

void pressBackKey(Runtime& runtime);

}  // namespace playtown
