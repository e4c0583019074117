#pragma once

namespace engine {
class Transform;
}

// Lays every tool template out on a 1920x1080 canvas for a picture: the hammer over a nail, the
// three screws, the wrench over its bolt, the shovel with a clump on its blade and a loaded cart.
// Templates that cannot be loaded are logged and left out.
void PlaceToolShowcase(engine::Transform* canvas);
