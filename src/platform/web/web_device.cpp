/*
 * Passes the keep-awake switch and links to open on to the page's etWeb object, checking each
 * address before it crosses into JavaScript.
 */
#include "platform/web/web_device.h"

#include <emscripten.h>

#include "platform/net/net_log.h"
#include "platform/net/url_policy.h"

// clang-format off
EM_JS(void, et_js_keep_awake, (int on), { etWeb.keepAwake(!!on); });
EM_JS(int, et_js_open_tab, (const char* url), { return etWeb.openTab(UTF8ToString(url)) ? 1 : 0; });
// clang-format on

namespace et {

void WebDevice::keepAwake(bool on) {
  et_js_keep_awake(on ? 1 : 0);
}

bool WebBrowserOpener::open(const std::string& url) {
  // The length is tested first, so isWebAddress() is not run on an overlong address.
  if (url.size() > net::kMaxAddressLength || !net::isWebAddress(url)) {
    net::netLog("not opening '" + net::printable(url) + "': not an http or https address");
    return false;
  }
  if (et_js_open_tab(url.c_str())) return true;
  net::netLog("the browser did not open " + net::printable(url));
  return false;
}

}  // namespace et
