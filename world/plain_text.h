// Text that came from outside the game (a partner's build name, a replay's
// build and date) as a screen or a log may show it: printable ASCII only, so
// that it can neither end a line nor send codes to a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text with every byte outside printable ASCII as '?', cut to maxBytes.
std::string PlainText(std::string_view text, size_t maxBytes);
// Whether the text is printable ASCII throughout (PlainText keeps it as it is).
bool IsPlainText(std::string_view text);
