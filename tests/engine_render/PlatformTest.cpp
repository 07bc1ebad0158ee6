/*
 * Drives window mode by pushing hand-made SDL events and by drawing to a real window, then checks
 * what the engine made of them. The fixture opens the window and empties the event queue, so a
 * test sees just the events it pushed. PumpEvents moves those events from SDL into the engine, and
 * BeginFrame follows before FrameEvents is read. Window events are checked through callbacks on a
 * node, and drawing through a saved PNG.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/RenderSystem.h"

using namespace mc;

namespace {
// Both callbacks append to one list, so a single comparison checks which calls came, in what
// order, and that none came twice.
class FocusRecorder : public Component {
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};
}  // namespace

// Window mode under SDL's dummy video driver (set by the test runner): no display is needed.
class PlatformTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // GTEST_SKIP returns from SetUp here, so nothing below runs without a window, and the test
        // body is skipped too.
        if (!RenderSystem::Get().InitWindow("test")) GTEST_SKIP() << "no video driver";
        SDL_GetWindowSize(RenderSystem::Get().Window(), &ww_, &wh_);
        // Opening a window can queue events of its own. They are dropped here so that a test can
        // count on an exact number of events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Platform::PumpEvents();
        Input::BeginFrame();
    }
    void PushMouse(Uint32 type, int x, int y) {
        // SDL_Event is a union, so the type decides whether the motion or the button member may be
        // filled.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(RenderSystem::Get().Window());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(RenderSystem::Get().Window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    int ww_ = 0, wh_ = 0;
};

TEST_F(PlatformTest, WindowShowsTheLogicalScreenAndMouseMapsOntoIt) {
    EXPECT_EQ(Device::ScreenWidth(), 640);
    EXPECT_EQ(Device::ScreenHeight(), 1136);
    // Width over height may be at most 640/1136, with one pixel of width to spare for rounding: at
    // height 800, 451 passes and 452 fails.
    EXPECT_LE(ww_ * 1136, wh_ * 640 + 1136);  // portrait, the reference's shape
    // The window's centre and its top-left corner, in logical pixels with y up.
    PushMouse(SDL_MOUSEBUTTONDOWN, ww_ / 2, wh_ / 2);
    PushMouse(SDL_MOUSEMOTION, 0, 0);
    PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
    Platform::PumpEvents();
    Input::BeginFrame();
    const auto& ev = Input::FrameEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, PointerEvent::Type::Down);
    EXPECT_NEAR(ev[0].position.x, 320, 4);
    EXPECT_NEAR(ev[0].position.y, 568, 4);
    EXPECT_NEAR(ev[2].position.x, 0, 2);
    EXPECT_NEAR(ev[2].position.y, 1136, 2);
}

TEST_F(PlatformTest, WindowEventsReachTheWorld) {
    auto* rec = Node::Create("rec")->AddComponent<FocusRecorder>();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(RenderSystem::Get().Window());
    // SDL_PushEvent copies the event, so one struct can be changed and pushed again.
    for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        e.window.event = w;
        SDL_PushEvent(&e);
    }
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    Platform::PumpEvents();
    // A restore without a minimise before it (un-maximising) is not a resume.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(World::Get().QuitRequested());
}

TEST_F(PlatformTest, WindowScreenshotIsTheLogicalFrameEvenAfterPresent) {
    Node* canvas = MakeCanvas();
    // The box is centred on 640 x 1136 and so covers x 220 to 420 and y 468 to 668: the pixel at
    // 320, 568 is inside it, the one at 20, 568 outside.
    MakeRect("box", canvas, {0, 0}, {200, 200})->AddComponent<Image>()->color = {1, 0, 0, 1};
    Frame();
    RenderSystem::Get().Present();
    RenderSystem::Get().Present();  // a second call shows nothing new
    const std::string path = resDir_ + "/window.png";
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    // IMG_Load picks a format to suit the file, so the pixels are converted before they are read
    // as 32-bit words.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 1136);
    // Rows lie pitch bytes apart, so the offset is added to a byte pointer before the cast.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + 568 * s->pitch);
    EXPECT_EQ(row[320] & 0xffffff, 0xff0000u);  // the box, drawn again after the present
    EXPECT_EQ(row[20] & 0xffffff, 0u);
    SDL_FreeSurface(s);
}
