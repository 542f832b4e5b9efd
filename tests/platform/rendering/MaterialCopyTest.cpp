/*
 * Checks when a MeshRenderer draws with the shared material and when with a copy of its own.
 * Asking for material() makes the copy, and from then on changes to the shared one pass it by;
 * sharedMaterial() still names the original. The tests also follow the copy through Instantiate, a
 * new shared material and the renderer's destruction.
 */
#include <gtest/gtest.h>

#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathTestUtil.h"
#include "platform/rendering/MeshRenderer.h"
#include "support/TestEngine.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

namespace {

// Two enemies built from the same shared paint, as templates make them.
class MaterialCopyTest : public testing_support::EngineTest {
  protected:
    // Both values differ from what a test later sets or expects by default, so a copy can be told
    // from a new material.
    MaterialCopyTest() : paint("Paint") {
        paint.color = Color::red();
        paint.surface = engine::SurfacePattern::Windows;
    }
    MeshRenderer& body(const std::string& name) {
        MeshRenderer& r = make(name).AddComponent<MeshRenderer>();
        r.SetSharedMaterial(&paint);
        return r;
    }
    Material paint;
};

TEST_F(MaterialCopyTest, ChangingARenderersMaterialChangesThatObjectOnly) {
    MeshRenderer& wreck = body("Wreck");
    MeshRenderer& other = body("Other");
    EXPECT_EQ(wreck.drawnMaterial(), &paint);
    EXPECT_FALSE(wreck.hasOwnMaterial());

    Material& own = wreck.material();
    own.color = Color::black();
    own.emission = Color::black();
    EXPECT_EQ(&wreck.material(), &own) << "the copy is made once";
    EXPECT_EQ(own.surface, engine::SurfacePattern::Windows) << "a copy keeps the painted pattern";
    EXPECT_NE(&own, &paint);
    EXPECT_EQ(wreck.drawnMaterial(), &own);
    EXPECT_EQ(wreck.sharedMaterial(), &paint) << "the shared material is still known";
    EXPECT_EQ(paint.color, Color::red());
    EXPECT_EQ(other.drawnMaterial()->color, Color::red());

    // Changed after the copy was made, so it must reach the renderer that still shares and not the
    // one with its own.
    paint.smoothness = 0.9f;
    EXPECT_FLOAT_EQ(other.drawnMaterial()->smoothness, 0.9f) << "the shared one changes every sharer";
    EXPECT_FLOAT_EQ(wreck.drawnMaterial()->smoothness, 0.3f) << "but not a copy made before";
}

TEST_F(MaterialCopyTest, ACopiedObjectGetsItsOwnCopyOfTheChangedMaterial) {
    MeshRenderer& wreck = body("Wreck");
    wreck.material().color = Color::black();
    GameObject& clone = engine::Object::Instantiate(wreck.gameObject());
    auto* cloned = clone.GetComponent<MeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->drawnMaterial()->color, Color::black()) << "a copy of a dark wreck is dark";
    EXPECT_NE(cloned->drawnMaterial(), wreck.drawnMaterial());
    // Painting the clone must leave the wreck black, which proves two separate copies.
    cloned->material().color = Color::green();
    EXPECT_EQ(wreck.drawnMaterial()->color, Color::black());
    EXPECT_EQ(cloned->sharedMaterial(), &paint);

    GameObject& plain = engine::Object::Instantiate(body("Fresh").gameObject());
    EXPECT_EQ(plain.GetComponent<MeshRenderer>()->drawnMaterial(), &paint)
        << "an unchanged one keeps sharing";
}

TEST_F(MaterialCopyTest, OwnCopiesStartFromWhiteWithoutAMaterialAndEndWithTheirRenderer) {
    MeshRenderer& bare = make("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.drawnMaterial(), nullptr);
    // With no shared material to copy from, material() still has to return a usable one.
    EXPECT_EQ(bare.material().color, Color::white());

    MeshRenderer& wreck = body("Wreck");
    // The Ref turns false once its material is gone, which lets the test watch the copy's lifetime
    // without owning it.
    engine::Ref<Material> own(&wreck.material());
    wreck.SetSharedMaterial(&paint);
    EXPECT_FALSE(own) << "a new shared material replaces the copy";
    EXPECT_FALSE(wreck.hasOwnMaterial());

    // Makes a second copy, as the first was dropped, to see that this one ends with its object.
    own = engine::Ref<Material>(&wreck.material());
    engine::Object::Destroy(&wreck.gameObject());
    step();
    EXPECT_FALSE(own);
}

}  // namespace
