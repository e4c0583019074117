#pragma once

#include <string>
#include <string_view>

namespace engine {

// Number of visible characters of a rich text: tags "<...>" do not count.
int VisibleLength(std::string_view text);

// The text a reveal shows at fraction 0..1 of its way from oldText to endText: the first k visible
// characters of endText (k = L * fraction, rounded half to even), with the tags met on the way and a
// closing tag for any still open, then the tail of oldText from visible index k (shrinking in
// proportion when the old text was longer). Writes into out, reusing its capacity.
void RevealText(std::string_view endText, std::string_view oldText, float fraction, std::string& out);

}  // namespace engine
