#include "UiFixture.h"

#include "engine/platform/WindowFrontEnd.h"
#include "engine/render/Screenshot.h"

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// Opens a real window. Needs an X display: run under xvfb-run (the CI script
// does), else the test skips.
TEST(WindowFrontEndTest, OpensRunsFramesAndTakesAScreenshot) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "no DISPLAY; run under xvfb-run to test the window";
    }
    // The test main selects SDL's dummy driver; a window needs the real one.
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Engine::Reset();
    {
        platform::FrontEndOptions options;
        options.width = 320;
        options.height = 200;
        options.accelerated = false;
        platform::WindowFrontEnd window(options);
        if (!window.Open()) {
            setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
            GTEST_SKIP() << "no usable X display";
        }
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        auto* box = GameObject::Create("Box", canvasObject);
        RectOf(box)->setSizeDelta({100, 100});
        box->AddComponent<Image>()->color = Color(1, 0, 0);
        for (int i = 0; i < 3; ++i) {
            window.Frame();
        }
        Engine::Frame(1.0 / 60); // draws without presenting, so the target still holds it
        Picture shot = Screenshot::Capture(*window.renderer());
        ASSERT_EQ(shot.Width(), 320);
        EXPECT_EQ(shot.GetPixel(160, 100), (Rgba8{255, 0, 0, 255}));
        auto path = std::filesystem::path(MARIVEL_TEST_BINARY_DIR) / "window_shot.png";
        EXPECT_TRUE(Screenshot::Save(*window.renderer(), path));
        Engine::Reset();
    }
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

} // namespace
