#include "engine/tween/TextReveal.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the tag at i ("<...>"), or 0 when no tag starts there.
size_t TagLength(std::string_view text, size_t i) {
    if (text[i] != '<') return 0;
    size_t close = text.find('>', i + 1);
    return close == std::string_view::npos ? 0 : close - i + 1;
}

// The tag's name without '<', '/', attributes and '>': "color" for "<color=#fff>".
std::string_view TagName(std::string_view tag) {
    size_t begin = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
    size_t end = tag.find_first_of("=> ", begin);
    return tag.substr(begin, end - begin);
}

// Appends the closing tags of the tags opened in head but not closed there, innermost first, as
// they appear later in the full text.
void CloseOpenTags(std::string_view full, size_t headEnd, std::string& out) {
    std::string_view open[16];
    int depth = 0;
    for (size_t i = 0; i < headEnd;) {
        size_t len = TagLength(full, i);
        if (len == 0) {
            ++i;
            continue;
        }
        std::string_view tag = full.substr(i, len);
        if (tag[1] == '/' && depth > 0)
            --depth;
        else if (tag[1] != '/' && depth < 16)
            open[depth++] = TagName(tag);
        i += len;
    }
    for (int d = depth - 1; d >= 0; --d) {
        out += "</";
        out += open[d];
        out += '>';
    }
}

// Byte offset just after `count` visible characters of text, with the tags before them.
size_t OffsetOfVisible(std::string_view text, int count) {
    size_t i = 0;
    int seen = 0;
    while (i < text.size()) {
        size_t tag = TagLength(text, i);
        if (tag > 0) {
            i += tag;
            continue;
        }
        if (seen == count) break;
        ++seen;
        ++i;
        while (i < text.size() && IsContinuationByte(text[i])) ++i;
    }
    return i;
}

// Appends visible characters [from, from + count) of text, leaving its tags out.
void AppendVisible(std::string_view text, int from, int count, std::string& out) {
    int index = 0;
    for (size_t i = 0; i < text.size() && count > 0;) {
        size_t tag = TagLength(text, i);
        if (tag > 0) {
            i += tag;
            continue;
        }
        size_t next = i + 1;
        while (next < text.size() && IsContinuationByte(text[next])) ++next;
        if (index >= from) {
            out.append(text.substr(i, next - i));
            --count;
        }
        ++index;
        i = next;
    }
}

}  // namespace

int VisibleLength(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        size_t tag = TagLength(text, i);
        if (tag > 0) {
            i += tag;
            continue;
        }
        ++count;
        ++i;
        while (i < text.size() && IsContinuationByte(text[i])) ++i;
    }
    return count;
}

void RevealText(std::string_view endText, std::string_view oldText, float fraction, std::string& out) {
    out.clear();
    const int length = VisibleLength(endText);
    const int shown = std::clamp(static_cast<int>(std::nearbyint(length * fraction)), 0, length);
    size_t head = OffsetOfVisible(endText, shown);
    out.append(endText.substr(0, head));
    CloseOpenTags(endText, head, out);
    const int oldLength = VisibleLength(oldText);
    if (oldLength == 0 || shown >= length) return;
    // An old text longer than the new one shrinks in step with the reveal.
    int tail =
        oldLength > length ? oldLength - static_cast<int>(oldLength * (float(shown) / length)) : oldLength - shown;
    AppendVisible(oldText, shown, tail, out);
}

}  // namespace engine
