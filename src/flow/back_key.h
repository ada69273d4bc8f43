#pragma once
// The scene's way back, for the desktop's Esc and the phone's back key: in a place it opens the
// pause popup and closes it again, in the main menu it opens the exit popup.
namespace playtown {

class Runtime;

void pressBackKey(Runtime& runtime);

}  // namespace playtown
