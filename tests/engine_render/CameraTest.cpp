/*
 * Checks the orthographic camera's mapping between world units and screen pixels, and the choice
 * of main camera. Pixels per unit are the screen height divided by twice the orthographic size:
 * 1136 / (2 * 5.68) = 100. The camera's position maps to the screen centre, and y grows upwards on
 * both sides.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Camera.h"
#include "engine/Device.h"

using namespace mc;

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, DefaultSizeMakesOneUnitAHundredReferencePixels) {
    Node* n = Node::Create("Main Camera");
    auto* cam = n->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 100.0f);
    // On the 640 x 1136 screen the centre is (320, 568), so x is 320 + 100 and y is 568 - 200.
    const Vec3 s = cam->WorldToScreenPoint({1, -2, 0});
    EXPECT_NEAR(s.x, 420, 1e-3);
    EXPECT_NEAR(s.y, 368, 1e-3);
    const Vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, -3.2f, 1e-5);
    EXPECT_NEAR(corner.y, -5.68f, 1e-5);
}

TEST_F(CameraTest, ScreenWorldRoundTrip) {
    struct Case {
        int screenW, screenH;
        float size;
        Vec3 cameraPos;
        Vec3 world;
    };
    // Off-centre cameras and world points at other depths show that position, scale and z all
    // survive the round trip.
    const Case cases[] = {
        {640, 1136, 5.68f, {0, 0, -10}, {1.5f, -2.25f, 0}},
        {320, 568, 5.68f, {0.5f, 1, -10}, {-3, 4, -2}},
        {100, 200, 2, {3, -7, 0}, {3.25f, -8.5f, 0.5f}},
        {1080, 1920, 10, {-4, 2, -1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Device::SetScreenSize(c.screenW, c.screenH);
        Node* n = Node::Create("cam");
        n->localPosition = c.cameraPos;
        auto* cam = n->AddComponent<Camera>();
        cam->orthographicSize = c.size;
        const Vec3 s = cam->WorldToScreenPoint(c.world);
        const Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4) << c.screenW;
        EXPECT_NEAR(back.y, c.world.y, 1e-4) << c.screenW;
        EXPECT_NEAR(back.z, c.world.z, 1e-4) << c.screenW;
        // The camera's own position is the screen centre, whatever the screen.
        const Vec3 centre = cam->WorldToScreenPoint(c.cameraPos);
        EXPECT_NEAR(centre.x, c.screenW / 2.0f, 1e-3);
        EXPECT_NEAR(centre.y, c.screenH / 2.0f, 1e-3);
        // Screen y grows upwards with world y.
        EXPECT_GT(cam->WorldToScreenPoint(c.world + Vec3{0, 1, 0}).y, s.y);
        // Removes this case's camera before the next is built.
        World::Get().Reset();
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    Node* a = Node::Create("a");
    auto* ca = a->AddComponent<Camera>();
    ca->depth = -5;
    Node* b = Node::Create("b");
    b->tag = "MainCamera";
    auto* cb = b->AddComponent<Camera>();
    // The tag decides first; once that camera is disabled an untagged one serves, and an inactive
    // node rules its camera out too.
    EXPECT_EQ(Camera::Main(), cb);
    cb->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), ca);
    a->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
