// The floor of the app's start-up: a program that loads the same shared
// libraries as marivel, opens the same headless renderer (a software renderer
// on a 2340x1080 surface), draws and reads back one frame, starts the same
// library services (HTTP, fonts, SQLite) and exits. Whatever the app costs
// beyond this is its own work. bench/startup runs both side by side.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <curl/curl.h>
#include <google/protobuf/stubs/common.h>
#include <openssl/crypto.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

int main(int, char**) {
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2340, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(surface->pitch) * surface->h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface->pitch);

    curl_global_init(CURL_GLOBAL_DEFAULT);
    TTF_Init();
    sqlite3_initialize();
    // Named so the linker keeps every library the app loads.
    volatile auto keep = Mix_Linked_Version()->major + OpenSSL_version_num() +
                         static_cast<unsigned long>(GOOGLE_PROTOBUF_VERSION) + pixels[0];
    (void)keep;

    TTF_Quit();
    curl_global_cleanup();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
