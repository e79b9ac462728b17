// A message posted and peeked on the real SDL host, against SDL's own push and poll in the
// same process. Needs a display (DISPLAY or WAYLAND_DISPLAY); run it under Xvfb otherwise:
//   xvfb-run -a build/bin/hosts_bench
#include "platform/host.h"
#include "platform/program.h"
#include "win/windows.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

HWND g_window = nullptr;

// The platform on the SDL host with one window, started once for both benchmarks.
bool platformUp() {
    static bool up = [] {
        platform::setHost(platform::createSdlHost());
        platform::Options options;
        options.screenWidth = 640;
        options.screenHeight = 480;
        options.scale = 1;
        std::string error;
        if (!platform::startPlatform(options, error))
            return false;
        g_window = CreateWindow("#32770", "Bench", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
        MSG m{};
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
        return g_window != nullptr;
    }();
    return up;
}

void BM_PostMessagePeekMessage(benchmark::State& state) {
    if (!platformUp()) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    MSG m{};
    for (auto _ : state) {
        PostMessage(g_window, WM_USER, 0, 0);
        benchmark::DoNotOptimize(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    }
}
BENCHMARK(BM_PostMessagePeekMessage);

void BM_SdlPushEventPollEvent(benchmark::State& state) {
    if (!platformUp()) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    Uint32 type = SDL_RegisterEvents(1);
    SDL_Event out{};
    for (auto _ : state) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        benchmark::DoNotOptimize(SDL_PollEvent(&out));
    }
}
BENCHMARK(BM_SdlPushEventPollEvent);

} // namespace
