#pragma once
// A prop that takes itself out of the child's finger while she drags it against its partner: the
// tea pot over the cup, the watering can over a flower pot, a snowman piece on its body. It ends
// the drag the way a release would, except that nothing lands: the item mover's delayed landing
// finds no dragged prop, and the prop runs its own show instead.
namespace playtown {

class Interactable;

// True when `prop` is the prop being dragged; then the drag is taken over: the drag state lets go
// of it, it can no longer be dragged (until ResetMe restores that from its home record), its
// touch-ended event is raised, its holders can take props again and its sprites and particles
// leave "Drag_Layer" for its home layer, keeping their orders. Any other drag, or none: false,
// and nothing changes.
bool takeOverDrag(Interactable& prop);

}  // namespace playtown
