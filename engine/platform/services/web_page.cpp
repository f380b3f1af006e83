/*
 * Asks SDL to open an address; a refusal is logged with SDL's error and reported as false.
 */
#include "engine/platform/services/web_page.h"

#include <SDL.h>

#include "engine/platform/base/log.h"

namespace bw {

bool openWebPage(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::warning("Cannot open the web page " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace bw
