/*
 * Names clips by the part of their resource path after the last slash, as a view that must not
 * outlive the clip.
 */
#include "src/audio/Audio.h"

#include "engine/audio/AudioClip.h"

std::string_view Audio::NameClip() const {
    engine::AudioSource* source = source_.Get();
    return source ? ClipName(source->Clip().get()) : std::string_view();
}

std::string_view Audio::ClipName(const engine::AudioClip* clip) {
    if (!clip) return {};
    std::string_view path = clip->Path();
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
