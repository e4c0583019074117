#pragma once

#include <optional>
#include <string>

namespace engine {

// Text entries of PNG files (tEXt chunks: a keyword and its text), put into an encoded file and read
// back, so that a program can tell the pictures it wrote from anybody else's.
class PngText {
public:
    // The file with a chunk of keyword and text right after its header. Empty when png is not a PNG
    // file, or the keyword is not 1 to 79 printable characters, or the text holds a zero byte.
    static std::optional<std::string> Insert(const std::string& png, const std::string& keyword,
                                             const std::string& text);
    // The text of the first intact chunk with that keyword; empty when there is none, or png is not a
    // PNG file or is cut short before it.
    static std::optional<std::string> Find(const std::string& png, const std::string& keyword);
};

}  // namespace engine
