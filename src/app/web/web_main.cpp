// escape-trio in the browser: the same session as the desktop on the page's canvas, storage,
// audio and network. The page (front.js) calls these functions; nothing else runs on its own.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "app/session.h"
#include "app/shell/dump_commands.h"
#include "app/shell/reveal_command.h"
#include "platform/headless/driver.h"
#include "platform/headless/script/script.h"
#include "platform/runtime.h"
#include "platform/web/browser_stores.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_device.h"
#include "platform/web/web_http.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_storage.h"

// clang-format off
EM_JS(void, et_js_notice, (const char* text), { etWeb.notice(UTF8ToString(text)); });
// clang-format on

namespace {

// Where the site's files land in the module's file system.
constexpr const char* kAssetsDir = "/assets";
constexpr const char* kSettingsFile = "/settings.json";

struct WebApp {
  et::Runtime rt;
  et::WebCanvas canvas;
  et::WebSound sound;
  et::WebDevice device;
  et::WebBrowserOpener browser;
  et::WebPush push;
  et::net::WebHttp http{rt.clock()};
  et::LocalStorage storage;
  std::unique_ptr<et::app::AppSession> session;
  std::unique_ptr<et::WebLoop> loop;
};

WebApp* g_app = nullptr;

// Text handed to the page; it frees it.
char* pageString(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void et_web_start(int haveSettings, double pageMs) {
  if (g_app) return;
  g_app = new WebApp;  // lives as long as the page
  WebApp& a = *g_app;
  et::Services& s = a.rt.services();
  s.sound = &a.sound;
  s.http = &a.http;
  s.images = &a.http;
  s.browser = &a.browser;
  s.push = &a.push;
  s.device = &a.device;
  a.device.keepAwake(true);

  et::app::Options o;
  o.assets = kAssetsDir;
  if (haveSettings) o.settings = kSettingsFile;
  o.seed = static_cast<std::uint64_t>(pageMs * 1000.0) ^ 0x9e3779b97f4a7c15ull;
  auto stores = std::make_unique<et::BrowserStores>(
      a.storage, [](const std::string& text) { et_js_notice(text.c_str()); });
  a.session = std::make_unique<et::app::AppSession>(a.rt, o, std::move(stores));
  a.loop = std::make_unique<et::WebLoop>(a.rt, a.canvas, pageMs);
}

EMSCRIPTEN_KEEPALIVE double et_web_advance(double pageMs) {
  return g_app ? g_app->loop->advance(pageMs) : -1;
}

EMSCRIPTEN_KEEPALIVE double et_web_frame(double pageMs) {
  return g_app ? g_app->loop->frame(pageMs) : -1;
}

EMSCRIPTEN_KEEPALIVE int et_web_wants_frame() {
  return g_app && g_app->loop->wantsFrame() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double et_web_pointer(int kind, double x, double y, double pageMs) {
  if (!g_app || kind < 0 || kind > 3) return -1;
  g_app->loop->pointer(static_cast<et::WebLoop::Input>(kind), {x, y}, pageMs);
  return g_app->loop->advance(pageMs);
}

EMSCRIPTEN_KEEPALIVE void et_web_resize() {
  if (g_app) g_app->loop->resize();
}

// Runs a script of the desktop's script language on the clock's own virtual time (as the
// headless program does), then lets page time go on from there. {"ok", "output", "errors"}.
EMSCRIPTEN_KEEPALIVE char* et_web_run_script(const char* text) {
  nlohmann::json out = {{"ok", false}, {"output", ""}, {"errors", ""}};
  if (!g_app) return pageString(out.dump());
  et::Runtime& rt = g_app->rt;
  et::script::CommandTable table = et::script::CommandTable::standard();
  et::addDumpCommands(table, &et::app::AppSession::current);
  et::addRevealCommand(table);
  et::HeadlessDriver driver(rt);
  et::script::VirtualHost host(rt, [](const std::string&, std::string& error) {
    error = "screenshots are not taken in the browser";
    return false;
  });
  std::ostringstream output, errors;
  et::script::ScriptContext ctx{rt, driver, host, output};
  out["ok"] = et::script::runScript(text, table, ctx, errors);
  out["output"] = output.str();
  out["errors"] = errors.str();
  g_app->loop->realign(emscripten_get_now());
  return pageString(out.dump());
}

// Where in stage coordinates a press would reach the object at `path`, or with `centre` the
// middle of its bounds (where the script runner drops a drag): {"x", "y"} or null.
EMSCRIPTEN_KEEPALIVE char* et_web_point_of(const char* path, int centre) {
  if (!g_app) return pageString("null");
  et::HeadlessDriver driver(g_app->rt);
  et::DisplayObject* obj = driver.find(path);
  std::optional<et::Point> p;
  if (obj && centre && !obj->globalBounds().empty()) p = obj->globalBounds().centre();
  if (obj && !centre) p = driver.reachablePoint(*obj);
  if (!p) return pageString("null");
  return pageString(nlohmann::json{{"x", p->x}, {"y", p->y}}.dump());
}

}  // extern "C"
