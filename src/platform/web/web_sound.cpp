/*
 * Synthesises three sounds once at construction and hands their samples to the page under fixed
 * names; playing later sends just a name across.
 */
#include "platform/web/web_sound.h"

#include <emscripten.h>

#include "platform/sdl/desktop/synth.h"

// clang-format off
EM_JS(void, et_js_sound_add, (const char* name, const float* samples, int count, int rate), {
  etWeb.soundAdd(UTF8ToString(name), HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, et_js_sound_play, (const char* name), { etWeb.soundPlay(UTF8ToString(name)); });
EM_JS(void, et_js_sound_stop_all, (), { etWeb.soundStopAll(); });
// clang-format on

namespace et {

WebSound::WebSound() {
  // The page side slices the samples out of the module's heap, which copies them, so these vectors
  // may go when the constructor ends. There samples >> 2 turns a byte address into an index of
  // 4-byte floats: 4096 becomes 1024.
  const std::vector<float> arrow = sound::synthArrow();
  const std::vector<float> chime = sound::synthChime();
  et_js_sound_add("arrowsnd", arrow.data(), static_cast<int>(arrow.size()), sound::kSampleRate);
  et_js_sound_add("itemcollect", chime.data(), static_cast<int>(chime.size()), sound::kSampleRate);
  const std::vector<float> no = sound::synthNo();
  et_js_sound_add("nosnd", no.data(), static_cast<int>(no.size()), sound::kSampleRate);
}

void WebSound::play(const std::string& name) {
  et_js_sound_play(name.c_str());
}

void WebSound::stopAll() {
  et_js_sound_stop_all();
}

}  // namespace et
