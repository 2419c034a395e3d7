#pragma once

#include <string>
#include <string_view>

namespace et::net {

// Longest address the app fetches or opens.
constexpr std::size_t kMaxAddressLength = 4096;

// True for an absolute http or https address with a host: the only addresses the app fetches
// or hands to the browser. Spaces and control characters are refused, so an address cannot
// smuggle a second argument or a header line.
bool isWebAddress(std::string_view address);

// The address made safe to print on one line: control characters escaped, long ones cut.
std::string printable(std::string_view text, std::size_t max = 160);

}  // namespace et::net
