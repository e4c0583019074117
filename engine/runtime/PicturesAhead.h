#pragma once

namespace engine {

class World;

// Gets ready, on the sprites' background thread, the pictures of every object in the world, shown or
// not (objects switched off, effects not playing, the loading panel between loads), at the size each
// would be drawn at now (one shrunk to nothing, waiting to pop in, at its full size): so the frame that first shows one, or the
// first play of an effect, rasterises nothing. What is drawn already is skipped; it stops when the
// texture cache is full. The runtime calls it once a new scene has drawn its first frame.
class PicturesAhead {
public:
    static void Prepare(const World& world);
};

}  // namespace engine
