/*
 * Judges addresses with plain string checks: length and bytes first, then the scheme, then whether
 * a host remains once user part and port are cut off. It also escapes text for one-line messages.
 */
#include "platform/net/url_policy.h"

#include <cstdio>

namespace et::net {
namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds `text` alone, so `prefix` must already be lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

bool isWebAddress(std::string_view a) {
  if (a.empty() || a.size() > kMaxAddressLength) return false;
  for (char c : a) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  std::string_view rest;
  if (startsWithNoCase(a, "https://"))
    rest = a.substr(8);
  else if (startsWithNoCase(a, "http://"))
    rest = a.substr(7);
  else
    return false;
  // Authority: up to the first '/', '?' or '#'; the host follows any user part and precedes
  // any port.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    // Brackets keep the colons of an IPv6 host from being taken for a port; "[]" has close == 1
    // and counts as no host.
    if (close == std::string_view::npos || close == 1) return false;
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return !host.empty();
}

std::string printable(std::string_view text, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Tested before each input byte, so the result can pass `max`: 159 characters plus a
    // four-character escape and the dots make 166.
    if (out.size() >= max) {
      out += "...";
      break;
    }
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace et::net
