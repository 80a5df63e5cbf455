/*
 * Tests particle systems from emission to pixels. The first fixture steps the engine with a fixed
 * frame time and a fixed random seed, so births, deaths and motion can be counted exactly. The
 * second emits single motionless particles into a small software target and reads the pixels back.
 * The last test compares the compositor's two ways of blending. The fixtures reset the engine
 * before and after a test, because the scene objects live in its global state.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    void SetUp() override {
        Engine::Reset();
        Random::SetSeed(7);
    }
    void TearDown() override { Engine::Reset(); }
    // Adding a half before the cut rounds to the nearest frame, so a quotient that falls just
    // short of a whole number loses none: 0.1 s is 6 frames and 1.55 s is 93.
    void Seconds(double s) {
        int frames = static_cast<int>(s / kStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            Engine::Frame(kStep);
        }
    }
    // Emits all its particles at time 0 of a half-second cycle. Equal ends of the lifetime range
    // leave nothing to chance. The caller still has to call Play().
    ParticleSystem* Burst(const char* name, int count, float lifetime, GameObject* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->bursts = {{0, count}};
        ps->startLifetime = {lifetime, lifetime};
        ps->duration = 0.5f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstCountAndLifetimeOnTheVirtualClock) {
    auto* ps = Burst("Confetti", 30, 1.0f);
    ps->startLifetime = {0.5f, 1.0f};
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Seconds(0.1);
    EXPECT_EQ(ps->particleCount(), 30);
    for (auto& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    Seconds(0.5); // 0.6 s: emission is over, the shortest lives have ended
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_LT(ps->particleCount(), 30);
    EXPECT_TRUE(ps->IsAlive());
    Seconds(0.45); // 1.05 s: every particle is gone
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, RateOverTimeAndLoopingBursts) {
    auto* ps = GameObject::Create("Rain")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 20;
    ps->duration = 1;
    // Lives of 10 s outlast the test, so the particle count equals the number of births.
    ps->startLifetime = {10, 10};
    ps->Play();
    Seconds(2);
    EXPECT_EQ(ps->particleCount(), 20) << "not looping: one second of emission";

    auto* loop = Burst("Pulse", 5, 10);
    loop->looping = true;
    loop->Play();
    // The extra 0.05 s puts the check clearly between two bursts, so it does not depend on the
    // exact frame in which one fires.
    Seconds(1.55); // bursts at 0, 0.5, 1.0 and 1.5 s
    EXPECT_EQ(loop->particleCount(), 20);
    // The burst at 2.0 s asks for 5 more, but only 2 fit: 20 + 2 = 22.
    loop->maxParticles = 22;
    Seconds(0.5);
    EXPECT_EQ(loop->particleCount(), 22) << "capped by maxParticles";
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesFinishClearRemovesThem) {
    auto* a = GameObject::Create("A")->AddComponent<ParticleSystem>();
    auto* b = GameObject::Create("B")->AddComponent<ParticleSystem>();
    for (auto* ps : {a, b}) {
        ps->rateOverTime = 60;
        ps->looping = true;
        ps->startLifetime = {1, 1};
        ps->Play();
    }
    Seconds(0.5);
    // Half a second at 60 per second gives about 30, and none has reached its 1 s life yet.
    int live = a->particleCount();
    EXPECT_GT(live, 20);
    a->Stop(StopBehavior::StopEmitting);
    b->Stop(StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(b->particleCount(), 0);
    EXPECT_FALSE(b->IsAlive());
    // At 1.25 s the particles born in the first quarter second are gone and about half remain. One
    // more second outlasts them all.
    Seconds(0.75);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_GT(a->particleCount(), 0);
    EXPECT_LT(a->particleCount(), live) << "none born, the oldest died";
    Seconds(1);
    EXPECT_FALSE(a->IsAlive());
    // Play again after stopping starts emission afresh.
    a->Play();
    Seconds(0.2);
    EXPECT_GT(a->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ChildSystemsFollowTheParent) {
    // The parent's particles live 0.3 s and those of its descendants 2 s, so at 0.6 s the parent
    // has run out by itself while the others still show particles.
    auto* parent = Burst("Parent", 3, 0.3f);
    auto* child = Burst("Sparks", 4, 2.0f, parent->gameObject());
    auto* grandchild = Burst("Glitter", 5, 2.0f, child->gameObject());
    parent->Play();
    Seconds(0.1);
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_EQ(grandchild->particleCount(), 5);
    Seconds(0.5);
    EXPECT_EQ(parent->particleCount(), 0);
    // With false the question concerns this system alone; by default it includes the systems below
    // it.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive()) << "alive while a child has particles";
    // Stopping reaches down the whole tree, so the grandchild is emptied too.
    parent->Stop(StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive());
    EXPECT_EQ(grandchild->particleCount(), 0);

    parent->Play(false);
    Seconds(0.1);
    EXPECT_EQ(child->particleCount(), 0) << "played without its children";
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndMotionFollowsSettings) {
    // Returns a copy of the particles, which is needed because the next run resets the engine that
    // holds the system.
    auto run = [&](std::uint32_t seed) {
        Engine::Reset();
        Random::SetSeed(seed);
        auto* ps = Burst("Fountain", 10, 5);
        ps->startSpeed = {1, 3};
        ps->coneAngle = 60;
        ps->startColourA = {1, 0, 0, 1};
        ps->startColourB = {0, 0, 1, 1};
        ps->gravity = {0, -10};
        ps->Play();
        Seconds(0.5);
        return ps->particles();
    };
    auto first = run(11), second = run(11), other = run(12);
    ASSERT_EQ(first.size(), 10u);
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].startColour, second[i].startColour);
        differs = differs || !(first[i].position == other[i].position);
        // Up within +-30 degrees, then gravity pulls the vertical speed down by 10 per second.
        Vec2 v = first[i].velocity;
        // Gravity has no sideways part, so the horizontal speed stays constant and equals the
        // distance from the origin divided by the age.
        EXPECT_NEAR(v.x, first[i].position.x / first[i].age, 1e-3);
        // The fastest start is 3 upwards. After about half a second gravity has taken nearly 5
        // off; the bound uses 0.45 s, which gives -1.5 and leaves room for a few frames.
        EXPECT_LT(v.y, 3.0f - 10 * 0.45f);
        EXPECT_EQ(first[i].startColour.g, 0);
        // One random factor blends the two colours as a whole: red falls by as much as blue rises,
        // so they add up to 1. Separate factors per channel would break this.
        EXPECT_NEAR(first[i].startColour.r + first[i].startColour.b, 1, 1e-5);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, ColourFadesOverLifetime) {
    auto* ps = Burst("Fade", 1, 2);
    ps->startColourA = ps->startColourB = {1, 0.5f, 0, 1};
    ps->colourOverLifetime = true;
    ps->endColourTint = {1, 1, 1, 0};
    // Built by hand, so the colour can be checked at an exact age without running the clock.
    Particle p;
    p.startColour = {1, 0.5f, 0, 1};
    p.lifetime = 2;
    p.age = 1;
    // At age 1 of 2 the tint is halfway from full to the end tint, so alpha is 0.5 and the colour
    // channels, whose end tint is 1, stay put.
    EXPECT_EQ(ps->ColourOf(p), (Color{1, 0.5f, 0, 0.5f}));
    p.age = 2;
    EXPECT_EQ(ps->ColourOf(p).a, 0);
}

TEST_F(ParticleSystemTest, DrawsWithASpriteAndNothingWithout) {
    auto target = Renderer::CreateSoftware(100, 100);
    ASSERT_TRUE(target);
    // The size is half the visible height: 10 units fill 100 pixels, so one unit is 10 pixels.
    GameObject::Create("Camera")->AddComponent<Camera>()->orthographicSize = 5;
    auto* ps = Burst("Dots", 1, 5);
    ps->startSpeed = {0, 0};
    ps->startSize = {2, 2}; // 20 pixels
    ps->Play();
    Seconds(0.1);
    ASSERT_EQ(ps->particleCount(), 1);
    auto draw = [&] {
        target->Clear({0, 0, 0, 255});
        // The counter keeps running across draws, so the difference is what this one took.
        std::uint64_t calls = target->DrawCalls();
        WorldRenderer::Render(*target);
        return target->DrawCalls() - calls;
    };
    EXPECT_EQ(draw(), 0u) << "no sprite: nothing is drawn";
    EXPECT_EQ(target->ReadPixels().GetPixel(50, 50), (Rgba8{0, 0, 0, 255}));
    ps->sprite = Sprite::FromPicture(Picture(4, 4, Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(draw(), 1u) << "every particle in one draw";
    EXPECT_EQ(target->ReadPixels().GetPixel(50, 50), (Rgba8{0, 255, 0, 255}));
    // The square reaches 10 px from the centre, so a point 15 px away must still be background.
    EXPECT_EQ(target->ReadPixels().GetPixel(50, 65), (Rgba8{0, 0, 0, 255}));
}

} // namespace

namespace {

// One still particle system drawn into a 100 x 100 software target whose
// camera shows 10 pixels per world unit (origin at the centre pixel 50,50).
class ParticleDrawTest : public ::testing::Test {
protected:
    static constexpr Rgba8 kBackground{0, 0, 255, 255};
    void SetUp() override {
        Engine::Reset();
        Random::SetSeed(3);
        target = Renderer::CreateSoftware(100, 100);
        ASSERT_TRUE(target);
        GameObject::Create("Camera")->AddComponent<Camera>()->orthographicSize = 5;
        ps = GameObject::Create("Dots")->AddComponent<ParticleSystem>();
        // No speed and a long life: a particle stays where it was emitted, and these tests never
        // advance the clock.
        ps->startSpeed = {0, 0};
        ps->startLifetime = {10, 10};
        // A white sprite, so the particle's own colour alone decides the drawn pixels.
        ps->sprite = Sprite::FromPicture(Picture(4, 4, Rgba8{255, 255, 255, 255}));
    }
    void TearDown() override { Engine::Reset(); }
    // Moves the system and emits one particle at once. Particles already out keep their place and
    // look, so repeated calls build up a scene in drawing order. Equal range ends leave nothing to
    // chance.
    void EmitAt(Vec2 at, float size, Color colour, float rotation = 0) {
        ps->transform().setPosition({at.x, at.y, 0});
        ps->startSize = {size, size};
        ps->startColourA = ps->startColourB = colour;
        ps->startRotation = {rotation, rotation};
        ps->Emit(1);
    }
    // The draws it took.
    std::uint64_t Draw() {
        target->Clear(kBackground);
        std::uint64_t calls = target->DrawCalls();
        WorldRenderer::Render(*target);
        return target->DrawCalls() - calls;
    }
    // Counting the pixels that differ from the background gives the painted area, which also
    // catches stray pixels that single samples would miss.
    int CountNot(Rgba8 colour, const Picture& pixels) {
        int n = 0;
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) {
                n += pixels.GetPixel(x, y) == colour ? 0 : 1;
            }
        }
        return n;
    }
    std::unique_ptr<Renderer> target;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleDrawTest, ParticlesLandOnWholePixelsInOrder) {
    // 1.0 units = 10 px, centred a third of a pixel off the grid: exactly 10 x 10 full pixels.
    EmitAt({0.033f, -0.033f}, 1.0f, {1, 0, 0, 1});
    EXPECT_EQ(Draw(), 1u);
    Picture pixels = target->ReadPixels();
    // An unsnapped square would spread over 11 columns and rows with faint edges. Snapped, it
    // covers pixels 45 to 54 both ways, which is 100 in all.
    EXPECT_EQ(CountNot(kBackground, pixels), 100);
    EXPECT_EQ(pixels.GetPixel(45, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(54, 54), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(44, 50), kBackground);
    // A later particle covers an earlier one; all of them are one draw.
    EmitAt({0.5f, 0}, 1.0f, {0, 1, 0, 1});
    EXPECT_EQ(Draw(), 1u);
    pixels = target->ReadPixels();
    // The green square starts 5 px further right and covers columns 50 to 59: column 52 lies in
    // both and shows the later one, column 47 only in the red.
    EXPECT_EQ(pixels.GetPixel(52, 50), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(47, 50), (Rgba8{255, 0, 0, 255}));
}

TEST_F(ParticleDrawTest, TintAndAlphaBlendLikeSdlsOwnCopy) {
    const Color tints[] = {{1, 0.5f, 0, 0.5f}, {0.2f, 0.9f, 0.6f, 0.25f}, {1, 1, 1, 0.9f}};
    // SDL's own tinted copy of a white texture over the same background supplies the expected
    // colour, so no blend formula is repeated here.
    auto reference = Renderer::CreateSoftware(4, 4);
    SDL_Texture* white = reference->CreateTexture(Picture(4, 4, Rgba8{255, 255, 255, 255}));
    for (Color tint : tints) {
        // Without this the translucent particles of earlier tints would still lie under the new
        // one.
        ps->Clear();
        EmitAt({0, 0}, 1.0f, tint);
        Draw();
        reference->Clear(kBackground);
        // Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
        auto c = [](float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); };
        reference->DrawRect(white, nullptr, 0, 0, 4, 4, Rgba8{c(tint.r), c(tint.g), c(tint.b), c(tint.a)});
        SDL_RenderFlush(reference->Native());
        Rgba8 want = reference->ReadPixels().GetPixel(1, 1), got = target->ReadPixels().GetPixel(50, 50);
        // The two paths may round differently, so one level of difference is allowed. Alpha has to
        // stay exactly 255, as the background is opaque.
        EXPECT_NEAR(got.r, want.r, 1) << tint.a;
        EXPECT_NEAR(got.g, want.g, 1) << tint.a;
        EXPECT_NEAR(got.b, want.b, 1) << tint.a;
        EXPECT_EQ(got.a, 255);
    }
}

TEST_F(ParticleDrawTest, SkipsUnseenParticlesAndKeepsToTheClip) {
    // 20 units are 200 px to the right of the centre, well past the edge at 50.
    EmitAt({20, 0}, 1.0f, {1, 0, 0, 1}); // off screen
    EmitAt({0, 0}, 1.0f, {1, 0, 0, 0});  // fully transparent
    EmitAt({0, 0}, 0.01f, {1, 0, 0, 1}); // a tenth of a pixel
    // When nothing is visible, no draw is issued at all, not even an empty one.
    EXPECT_EQ(Draw(), 0u);
    EXPECT_EQ(CountNot(kBackground, target->ReadPixels()), 0);

    ps->Clear();
    EmitAt({0, 0}, 2.0f, {1, 0, 0, 1});
    target->Clear(kBackground);
    // The square covers columns 40 to 59 and the clip ends before column 50, so columns 49 and 50
    // are the last painted and the first untouched.
    target->SetClip(PixelRect{0, 0, 50, 100});
    WorldRenderer::Render(*target);
    target->SetClip(std::nullopt);
    Picture pixels = target->ReadPixels();
    EXPECT_EQ(pixels.GetPixel(49, 50), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(50, 50), kBackground);
}

TEST_F(ParticleDrawTest, TurnedAndOversizedParticlesStillDraw) {
    EmitAt({-2, 0}, 2.0f, {1, 0, 0, 1}, 45); // a 20 px diamond centred on 30,50
    Draw();
    Picture pixels = target->ReadPixels();
    EXPECT_EQ(pixels.GetPixel(30, 50), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(30, 42), (Rgba8{255, 0, 0, 255})) << "the diamond reaches 14 px up";
    // Half the diagonal of a 20 px square is 14.1. This point is 8 px left and 8 px up, 16 in all,
    // so it lies outside the diamond, while 8 px straight up lies inside.
    EXPECT_EQ(pixels.GetPixel(22, 42), kBackground) << "its bounding box corner stays clear";

    ps->Clear();
    // A copy of this size is refused by the cache, so the particle has to be drawn another way.
    // Half green over blue must still give about 128 of each.
    EmitAt({0, 0}, 30.0f, {0, 1, 0, 0.5f}); // 300 px: larger than any cached copy
    Draw();
    Rgba8 centre = target->ReadPixels().GetPixel(50, 50);
    EXPECT_NEAR(centre.g, 128, 1);
    EXPECT_NEAR(centre.b, 128, 1);
}

// Blending straight into the target's own pixels and through a read-back block give the same
// pixels: overlapping, tinted, translucent and turned copies over an (opaque, as a screen is)
// background of many colours, part of them off the target's edges.
TEST(ParticleCompositorTest, OwnPixelsAndReadBackBlendAlike) {
    // Two targets of the same size and content, one for each way of blending.
    auto ours = Renderer::CreateSoftware(48, 40), block = Renderer::CreateSoftware(48, 40);
    ASSERT_TRUE(ours && block);
    Picture background(48, 40);
    unsigned seed = 7;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            // A simple number sequence from a fixed seed gives the same noise on each run. The low
            // byte is left out, because the low bits of such a sequence repeat after a few steps.
            seed = seed * 1103515245u + 12345u;
            background.SetPixel(x, y,
                                {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                                 static_cast<std::uint8_t>(seed >> 8), 255});
        }
    }
    for (Renderer* r : {ours.get(), block.get()}) {
        SDL_Texture* t = r->CreateTexture(background);
        // Without blending the copy replaces the target's pixels outright, so both targets start
        // out equal to the background picture that the result is compared with later.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r->Native(), t, nullptr, nullptr);
        SDL_DestroyTexture(t);
    }
    Picture star(6, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 6; ++x) {
            star.SetPixel(x, y,
                          {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(25 * y), 200,
                           static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 60 * x)});
        }
    }
    auto sprite = Sprite::FromPicture(star);
    ParticleSpriteCache cache;
    // The stamps are blended in list order. The tints run from untouched white to an alpha of 1,
    // the faintest that still counts, and the negative positions and the large last copy reach
    // over the target's edges.
    const std::vector<ParticleCompositor::Stamp> stamps = {
        {cache.Get(*sprite, 9, 0), 5, 5, {255, 255, 255, 255}},
        {cache.Get(*sprite, 14, 30), 8, 7, {255, 90, 20, 180}},
        {cache.Get(*sprite, 20, 75), -6, 25, {10, 200, 255, 90}},
        {cache.Get(*sprite, 12, 200), 40, -4, {255, 255, 0, 1}},
        {cache.Get(*sprite, 30, 120), 30, 20, {128, 128, 128, 255}}};
    // Separate compositors, so neither can reuse something the other has prepared.
    ParticleCompositor direct, readBack;
    direct.Draw(*ours, stamps);
    readBack.DrawByReadBack(*block, stamps);
    // SDL queues its drawing, so the block's copies are flushed before the pixels are read.
    SDL_RenderFlush(block->Native());
    Picture a = ours->ReadPixels(), b = block->ReadPixels();
    // Equal results alone would also pass if neither way drew anything, so the pixels changed from
    // the background are counted too.
    int differing = 0, touched = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            differing += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
            touched += a.GetPixel(x, y) == background.GetPixel(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(touched, 300) << "the copies were drawn";
}

} // namespace
