#pragma once

namespace engine {

// Registers the UI components (canvas, scaler, group, image, text, button, event trigger, scroll
// rect, rect clip) with the type registry, and the .ttf font loader with the resource store, so
// templates and scenes can name them.
void RegisterUiTypes();

}  // namespace engine
