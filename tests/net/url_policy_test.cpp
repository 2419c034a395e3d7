/*
 * Checks which addresses count as web addresses, how long they may be, and how untrusted text is
 * made fit for a log line.
 */
#include "platform/net/url_policy.h"

#include <gtest/gtest.h>

namespace et::net {
namespace {

// An address and whether it should be accepted.
struct Case {
  const char* address;
  bool web;
};

TEST(UrlPolicy, OnlyHttpAndHttpsAddressesWithAHostPass) {
  // A port or a user name without a host is not enough, and blanks and control characters are
  // refused anywhere. Shell characters pass, so whoever opens an address must not give it to a
  // shell.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1#top", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"http://127.0.0.1:8080/games/walkthrough/congra.xml", true},
      {"https://user:pw@host.example/x", true},
      {"http://[::1]:80/", true},
      {"https://h.example/?q=$(touch${IFS}x);`id`&a=|b", true},
      {"", false},
      {"http://", false},
      {"https://:443/x", false},
      {"http:///etc/passwd", false},
      {"https://user@/x", false},
      {"http://[]/", false},
      {"http:example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0aalert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"ftp://example.com/file", false},
      {"httpx://example.com", false},
      {"//example.com/x", false},
      {"/games/walkthrough/congra.xml", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/a\nb", false},
      {"https://example.com/\x7f", false},
      {"-https://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
}

TEST(UrlPolicy, OverlongAddressesAreRefused) {
  const std::string base = "https://example.com/";
  // The base is 20 characters long, so the padding brings the total to exactly kMaxAddressLength,
  // which is allowed; one more is not.
  EXPECT_TRUE(isWebAddress(base + std::string(kMaxAddressLength - base.size(), 'a')));
  EXPECT_FALSE(isWebAddress(base + std::string(kMaxAddressLength - base.size() + 1, 'a')));
}

TEST(UrlPolicy, PrintableEscapesControlsAndCutsLongText) {
  // A line break becomes the four characters \x0a, so the text stays on one line.
  EXPECT_EQ(printable("a\nb\x01"), "a\\x0ab\\x01");
  // The dots come on top of the limit: 4 characters are kept and the result is 7 long.
  EXPECT_EQ(printable(std::string(10, 'x'), 4), "xxxx...");
  EXPECT_EQ(printable("https://ok.example"), "https://ok.example");
}

}  // namespace
}  // namespace et::net
