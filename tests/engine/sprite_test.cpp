/*
 * Checks how a sprite takes on a picture, swaps it and holds on to its texture. Creation fails for
 * a missing picture, while a failed swap leaves the existing sprite as it was. The last test ties
 * this to TextureCache, whose entry can go while the sprite still shows the texture.
 */
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

class SpriteTest : public EngineTest {};

TEST_F(SpriteTest, TakesItsSizeFromThePictureAndIsNullForAMissingOne) {
    Sprite* sprite = Sprite::create("skyRove/chess/role_00.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 72));
    EXPECT_EQ(sprite->getTextureName(), "skyRove/chess/role_00.png");
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // A missing picture gives no sprite at all, and its name ends up in the log.
    EXPECT_EQ(Sprite::create("skyRove/none.png"), nullptr);
    EXPECT_TRUE(logContains("skyRove/none.png"));
}

TEST_F(SpriteTest, FrameSwapKeepsTheOldPictureWhenTheNewOneIsMissing) {
    Sprite* sprite = Sprite::create("skyRove/chess/role_00.png");
    EXPECT_TRUE(sprite->setSpriteFrame("skyRove/atlas/num.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(160, 25));
    EXPECT_FALSE(sprite->setTexture("skyRove/none.png"));
    EXPECT_EQ(sprite->getTextureName(), "skyRove/atlas/num.png");
}

TEST_F(SpriteTest, TextureOutlivesItsCacheEntryWhileShown) {
    Sprite* sprite = Sprite::create("skyRove/chess/role_00.png");
    // The test's own reference keeps the sprite alive across frame(); the release at the end pairs
    // with it.
    sprite->retain();
    frame();
    Texture* texture = sprite->getTexture();
    TextureCache::getInstance()->removeTextureForKey("skyRove/chess/role_00.png");
    // The one reference left is the sprite's, so the texture can still be read after the cache has
    // dropped it.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(texture->getPixelSize(), Size(64, 72));
    sprite->release();
}
