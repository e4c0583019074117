#pragma once

#include <memory>
#include <string>

namespace engine {

class SvgDocument;

// Parses, on a background thread, the SVG pictures a scene is about to load, while the loading panel
// shows: parsing a picture costs a frame far more than building the objects that show it. A scene's
// text names its pictures and templates by resource path; every path that is an SVG is parsed, and
// every template is read for more of them. The sprite loader takes a parsed document instead of
// parsing the file again.
class SvgPrefetch {
public:
    // Starts on the scene's (or template's) JSON text; the asset root is the resource store's.
    static void Start(const std::string& jsonText);
    // The document parsed for this origin ("resources/PATH.svg"), waiting for it if it is under way;
    // null when none was started or it did not parse (the loader then parses and logs).
    static std::unique_ptr<SvgDocument> Take(const std::string& origin);
    // Whether the worker is still at it.
    static bool Busy();
    // Drops what nothing took (the scene has loaded). The worker goes on with what it started.
    static void DropUntaken();
    // Stops the worker and drops everything; the runtime calls it as it ends.
    static void Stop();
};

}  // namespace engine
