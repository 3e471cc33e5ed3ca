/*
 * Checks how skeleton and atlas files are loaded into a shared factory, and how the armatures
 * built from them keep time. The fixture puts a scene on the stage first, and stage() then builds
 * an armature from data already loaded under a name and adds it to that scene. Loading therefore
 * has to come before building, and a display has to hang under the running scene before advance()
 * moves its animation. The tests cover playback counts, time on and off the stage, two files that
 * share one data name, and the null results for missing files or names.
 */
#include "engine/armature/armature_factory.h"

#include <gtest/gtest.h>

#include "engine/armature/armature_display.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

namespace engine::armature {
namespace {

constexpr const char* kLoseSkeleton = "skyRove/dragonBones/lose/NewProject_2_ske.json";
constexpr const char* kLoseAtlas = "skyRove/dragonBones/lose/NewProject_2_tex.json";
constexpr const char* kBoomSkeleton = "skyRove/game/interact/boom/NewProject_2_ske.json";
constexpr const char* kBoomAtlas = "skyRove/game/interact/boom/NewProject_2_tex.json";
constexpr const char* kFlagSkeleton = "skyRove/dragonBones/qizhi/NewProject_ske.json";

class ArmatureFactoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        // The scene is only queued here; the frame that follows makes it the running one, so
        // armatures added later are on the stage at once.
        director()->runWithScene(scene_);
        frame();
    }

    // A built armature on the stage.
    ArmatureDisplay* stage(const std::string& dataName) {
        ArmatureDisplay* display =
            Factory::getInstance()->buildArmatureDisplay("Armature", dataName);
        // A failed build is passed on as null and never reaches addChild, so the caller has to
        // check the result before using it.
        if (display != nullptr) {
            scene_->addChild(display);
        }
        return display;
    }

    // Held without a retain of its own, so it relies on the director keeping the scene alive while
    // the test runs.
    Scene* scene_ = nullptr;
};

TEST_F(ArmatureFactoryTest, ShippedAnimationsBuildAndPlay) {
    struct Shipped {
        const char* skeleton;
        const char* atlas;
        const char* name;
    };
    // Two entries share the name NewProject_2. That works because an armature is built straight
    // after its own files are loaded, when they are the current data for the name.
    const Shipped shipped[] = {
        {kFlagSkeleton, "skyRove/dragonBones/qizhi/NewProject_tex.json", "NewProject"},
        {"skyRove/dragonBones/win/NewProject_1_ske.json",
         "skyRove/dragonBones/win/NewProject_1_tex.json", "NewProject_1"},
        {kLoseSkeleton, kLoseAtlas, "NewProject_2"},
        {"skyRove/game/interact/egg/jidan_ske.json", "skyRove/game/interact/egg/jidan_tex.json",
         "jidan"},
        {kBoomSkeleton, kBoomAtlas, "NewProject_2"},
        {"skyRove/game/interact/flower/flower_ske.json",
         "skyRove/game/interact/flower/flower_tex.json", "flower"},
    };
    Factory* factory = Factory::getInstance();
    for (const Shipped& s : shipped) {
        // A failed load ends the whole test, since the build below depends on it; the streamed
        // path tells which entry was at fault.
        ASSERT_NE(factory->loadSkeletonData(s.skeleton, s.name), nullptr) << s.skeleton;
        ASSERT_NE(factory->loadAtlasData(s.atlas, s.name), nullptr) << s.atlas;
        ArmatureDisplay* display = stage(s.name);
        ASSERT_NE(display, nullptr) << s.name;
        EXPECT_TRUE(display->play("newAnimation", -1)) << s.name;
    }
}

TEST_F(ArmatureFactoryTest, PlayCountEndsThePlayAndZeroOrMinusOneLoops) {
    Factory* factory = Factory::getInstance();
    // No data name is passed, yet the builds below find the data as NewProject_2.
    ASSERT_NE(factory->loadSkeletonData(kBoomSkeleton), nullptr);  // 0.6 s a play
    ArmatureDisplay* twice = stage("NewProject_2");
    ArmatureDisplay* forever = stage("NewProject_2");
    ArmatureDisplay* alsoForever = stage("NewProject_2");
    ASSERT_TRUE(twice->play("newAnimation", 2));
    ASSERT_TRUE(forever->play("newAnimation", -1));
    ASSERT_TRUE(alsoForever->play("newAnimation", 0));

    // At 0.6 s a play, 1.0 s is one full play and 0.4 s of the second, so one loop is complete and
    // the display still runs.
    advance(1.0);
    EXPECT_TRUE(twice->isPlaying());
    EXPECT_EQ(twice->getCompletedLoops(), 1);
    // The total of 1.25 s passes the end of two plays at 1.2 s. The played time stops at exactly
    // 1.2 s instead of keeping the extra 0.05 s.
    advance(0.25);
    EXPECT_FALSE(twice->isPlaying());
    EXPECT_TRUE(twice->isCompleted());
    EXPECT_EQ(twice->getCompletedLoops(), 2);
    EXPECT_FLOAT_EQ(twice->getPlayedTime(), 1.2f);

    // The looping displays have now run 6.25 s, and 6.25 / 0.6 is about 10.4, hence ten completed
    // loops. The finished one must not move any further.
    advance(5.0);
    EXPECT_FLOAT_EQ(twice->getPlayedTime(), 1.2f);
    for (const ArmatureDisplay* loop : {forever, alsoForever}) {
        EXPECT_TRUE(loop->isPlaying());
        EXPECT_FALSE(loop->isCompleted());
        EXPECT_NEAR(loop->getPlayedTime(), 6.25, 0.02);
        EXPECT_EQ(loop->getCompletedLoops(), 10);
    }
}

TEST_F(ArmatureFactoryTest, ClockRunsOnlyForArmaturesOnTheStage) {
    Factory* factory = Factory::getInstance();
    ASSERT_NE(factory->loadSkeletonData(kFlagSkeleton), nullptr);
    ArmatureDisplay* display = factory->buildArmatureDisplay("Armature", "NewProject");
    ASSERT_NE(display, nullptr);
    // No parent owns the display yet, so this reference keeps it alive over the frames that run
    // before addChild and again after removeFromParent.
    display->retain();
    display->play("newAnimation", 1);
    advance(0.5);
    // play() was accepted, but time spent off the stage is not counted, not even later: after
    // addChild the count starts from 0.
    EXPECT_FLOAT_EQ(display->getPlayedTime(), 0);

    scene_->addChild(display);
    advance(0.5);
    EXPECT_NEAR(display->getPlayedTime(), 0.5, 0.02);
    // Leaving the stage freezes the played time at about 0.5 s; it is neither reset nor advanced.
    display->removeFromParent();
    advance(0.5);
    EXPECT_NEAR(display->getPlayedTime(), 0.5, 0.02);
    display->release();
}

TEST_F(ArmatureFactoryTest, BuildUsesTheFileJustLoadedUnderASharedDataName) {
    Factory* factory = Factory::getInstance();
    const SkeletonData* lose = factory->loadSkeletonData(kLoseSkeleton, "NewProject_2");
    ASSERT_NE(lose, nullptr);
    ASSERT_NE(factory->loadAtlasData(kLoseAtlas, "NewProject_2"), nullptr);
    // Both files use the same data name, so the path is what tells which of them the armature was
    // built from.
    EXPECT_EQ(stage("NewProject_2")->getDataPath(), kLoseSkeleton);

    ASSERT_NE(factory->loadSkeletonData(kBoomSkeleton, "NewProject_2"), nullptr);
    ASSERT_NE(factory->loadAtlasData(kBoomAtlas, "NewProject_2"), nullptr);
    EXPECT_EQ(stage("NewProject_2")->getDataPath(), kBoomSkeleton);
    EXPECT_EQ(factory->getAtlasData("NewProject_2")->path, kBoomAtlas);

    // Loading a file again reads nothing new but makes its data current once more.
    EXPECT_EQ(factory->loadSkeletonData(kLoseSkeleton, "NewProject_2"), lose);
    ArmatureDisplay* again = stage("NewProject_2");
    EXPECT_EQ(again->getDataPath(), kLoseSkeleton);
    // A single play makes the length visible: after 2.0 s a 0.6 s animation would have ended.
    again->play("newAnimation", 1);
    advance(2.0);
    EXPECT_TRUE(again->isPlaying());  // the lose animation runs 2.5 s, the boom one 0.6 s
}

TEST_F(ArmatureFactoryTest, MissingFilesAndNamesGiveNullWithALogLine) {
    Factory* factory = Factory::getInstance();
    EXPECT_EQ(factory->loadSkeletonData("skyRove/dragonBones/none_ske.json"), nullptr);
    EXPECT_TRUE(logContains("skyRove/dragonBones/none_ske.json"));
    EXPECT_EQ(factory->loadAtlasData("skyRove/dragonBones/none_tex.json"), nullptr);
    // Null is right only while no data named NewProject is loaded, so nothing loaded by another
    // test may survive into this one.
    EXPECT_EQ(factory->buildArmatureDisplay("Armature", "NewProject"), nullptr);

    ASSERT_NE(factory->loadSkeletonData(kFlagSkeleton), nullptr);
    // The data name is known this time and only the armature name is wrong, which the log line
    // reports separately.
    EXPECT_EQ(factory->buildArmatureDisplay("Skeleton", "NewProject"), nullptr);
    EXPECT_TRUE(logContains("NewProject has no armature Skeleton"));
    ArmatureDisplay* display = stage("NewProject");
    ASSERT_NE(display, nullptr);
    // An unknown animation name is refused by the return value, and the display stays stopped.
    EXPECT_FALSE(display->play("jump", 1));
    EXPECT_FALSE(display->isPlaying());
}

}  // namespace
}  // namespace engine::armature
