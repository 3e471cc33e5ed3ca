/*
 * Loads scene files through SceneLoader and inspects the live node tree it builds. Each test
 * writes its own file into a folder that the fixture puts on the search path, loads it by its
 * relative name and picks out nodes by name and type. Besides plain members, the tests cover where
 * children of container widgets end up, whether two loads share anything, whether a loaded button
 * reacts to touches, and what a failed load returns and logs.
 */
#include "engine/ui/scene_loader.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/page_view.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/widget_touch.h"

namespace engine::ui {
namespace {

// Shared by several tests, which look nodes up by these names, so renaming one here breaks those
// lookups. "gone" names a picture that does not exist on purpose, and "number", "card0" and
// "Particle_1" sit inside other nodes to test nested children.
constexpr const char* kPanel = R"({
  "kind": "node", "name": "Scene", "size": [750, 1334],
  "children": [
    {"kind": "sprite", "name": "qipan", "picture": "skyRove/common/quan.png",
     "position": [375, 667], "zOrder": -1},
    {"kind": "sprite", "name": "gone", "picture": "skyRove/none.png"},
    {"kind": "button", "name": "back", "tag": 3, "position": [60, 1270], "size": [100, 80],
     "picture": "n.png", "pressed": "p.png", "disabled": "d.png", "text": "Back",
     "children": [{"kind": "text", "name": "number", "text": "12", "fontSize": 24}]},
    {"kind": "atlasText", "name": "timeLabel", "picture": "skyRove/atlas/num.png",
     "itemSize": [16, 25], "text": "30"},
    {"kind": "imageView", "name": "logNode", "visible": false, "opacity": 100, "scale": 0.5},
    {"kind": "loadingBar", "name": "LoadingBar", "percent": 90, "rotation": 45},
    {"kind": "scrollView", "name": "ScrollView_1", "size": [600, 300], "innerSize": [2200, 300],
     "direction": "horizontal",
     "children": [{"kind": "node", "name": "card0", "position": [100, 125]}]},
    {"kind": "pageView", "name": "PageView_1", "size": [500, 700],
     "children": [{"kind": "layout", "name": "0"}, {"kind": "layout", "name": "1"}]},
    {"kind": "node", "name": "lose", "children": [{"kind": "particle", "name": "Particle_1"}]}
  ]
})";

class SceneLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        // This override hides the base version, so it has to be called by hand, and first, before
        // the folder is built from the writable path.
        EngineTest::SetUp();
        folder_ = FileUtils::getInstance()->getWritablePath() + "scenes/";
        FileUtils::getInstance()->addSearchPath(folder_, true);
    }

    // Writes a scene file that the loader finds under name.
    void writeScene(const std::string& name, const std::string& text) {
        const std::string path = folder_ + name;
        // The name may hold folders: "skyRove/panel.csb" needs "scenes/skyRove/" to exist before
        // the file is written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, path));
    }

    // Searches depth first, starting with root itself. A node with the right name but another type
    // yields null and its own children are not searched, though the search goes on with its
    // siblings. The result is therefore null both for a missing name and for a wrong type, which
    // is how the tests check the class that was built.
    template <typename T>
    T* find(Node* root, const std::string& name) {
        if (root->getName() == name) {
            return dynamic_cast<T*>(root);
        }
        for (Node* child : root->getChildren()) {
            if (T* hit = find<T>(child, name)) {
                return hit;
            }
        }
        return nullptr;
    }

    std::string folder_;
};

TEST_F(SceneLoaderTest, BuildsEveryKindWithItsMembers) {
    writeScene("skyRove/panel.csb", kPanel);
    Node* root = SceneLoader::load("skyRove/panel.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Scene");
    EXPECT_EQ(root->getContentSize(), Size(750, 1334));

    Sprite* board = find<Sprite>(root, "qipan");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getTextureName(), "skyRove/common/quan.png");
    EXPECT_EQ(board->getContentSize(), Size(28, 28));  // from res/textures.json
    EXPECT_EQ(board->getLocalZOrder(), -1);
    EXPECT_EQ(board->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(find<Sprite>(root, "gone"), nullptr);
    // A scene keeps the node when its picture is missing and just leaves it without a texture,
    // unlike Sprite::create, which returns null.
    EXPECT_EQ(find<Sprite>(root, "gone")->getTexture(), nullptr);

    Button* back = find<Button>(root, "back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTag(), 3);
    EXPECT_EQ(back->getPosition(), Vec2(60, 1270));
    // The size given in the file.
    EXPECT_EQ(back->getContentSize(), Size(100, 80));
    EXPECT_EQ(back->getPressedPicture(), "p.png");
    EXPECT_EQ(back->getTitleText(), "Back");
    EXPECT_TRUE(back->isTouchEnabled());
    ASSERT_NE(find<Text>(back, "number"), nullptr);
    EXPECT_EQ(find<Text>(back, "number")->getString(), "12");

    TextAtlas* digits = find<TextAtlas>(root, "timeLabel");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "30");
    // Two characters of 16 x 25 each: 2 * 16 = 32 wide and 25 high.
    EXPECT_EQ(digits->getContentSize(), Size(32, 25));

    ImageView* log = find<ImageView>(root, "logNode");
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->isVisible());
    EXPECT_EQ(log->getOpacity(), 100);
    EXPECT_FLOAT_EQ(log->getScaleY(), 0.5f);
    // An image view ignores touches by default, while the button above accepts them without being
    // told to.
    EXPECT_FALSE(log->isTouchEnabled());

    LoadingBar* bar = find<LoadingBar>(root, "LoadingBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 90);
    EXPECT_FLOAT_EQ(bar->getRotation(), 45);

    ScrollView* view = find<ScrollView>(root, "ScrollView_1");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), Size(2200, 300));
    EXPECT_EQ(view->getDirection(), ScrollDirection::Horizontal);
    ASSERT_NE(find<Node>(root, "card0"), nullptr);
    // Children of a scroll view are placed in its inner container, the part that scrolls, and not
    // directly in the view.
    EXPECT_EQ(find<Node>(root, "card0")->getParent(), view->getInnerContainer());

    PageView* pages = find<PageView>(root, "PageView_1");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getPageCount(), 2u);
    // The layouts listed as children become pages in file order, so index 1 is the one named "1".
    EXPECT_EQ(pages->getPage(1)->getName(), "1");

    EXPECT_NE(find<ParticleSystem>(find<Node>(root, "lose"), "Particle_1"), nullptr);
}

TEST_F(SceneLoaderTest, EveryLoadIsAFreshIndependentTree) {
    writeScene("skyRove/panel.csb", kPanel);
    Node* first = SceneLoader::load("skyRove/panel.csb");
    Node* second = SceneLoader::load("skyRove/panel.csb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Changes are made to the first tree only; the second must still hold the values from the
    // file, such as 90 percent against the 10 set here.
    find<Button>(first, "back")->setVisible(false);
    find<LoadingBar>(first, "LoadingBar")->setPercent(10);
    EXPECT_TRUE(find<Button>(second, "back")->isVisible());
    EXPECT_FLOAT_EQ(find<LoadingBar>(second, "LoadingBar")->getPercent(), 90);
}

TEST_F(SceneLoaderTest, ALoadedButtonClicksThroughTheInputPath) {
    writeScene("skyRove/panel.csb", kPanel);
    Scene* scene = Scene::create();
    Node* root = SceneLoader::load("skyRove/panel.csb");
    // A scale other than 1 makes the touch depend on the parent's transform: the button at (60,
    // 1270) lies 60 * 0.72 = 43.2 and 1270 * 0.72 = 914.4 from the root's origin.
    root->setScale(0.72f);
    scene->addChild(root);
    director()->runWithScene(scene);
    // Runs one frame so that the scene is in place before the touch is sent.
    frame();
    int clicks = 0;
    find<Button>(root, "back")->addClickEventListener([&clicks](Widget*) { ++clicks; });
    // The click goes in as a touch rather than by calling the listener, so hit testing is covered
    // too.
    EXPECT_TRUE(engine_test::clickWidget(find<Button>(root, "back")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneLoaderTest, MissingOrMalformedFilesGiveNullAndALogLine) {
    EXPECT_EQ(SceneLoader::load("skyRove/none.csb"), nullptr);
    EXPECT_TRUE(logContains("SceneLoader: scene file skyRove/none.csb not found"));

    writeScene("skyRove/broken.csb",
               "{\n  \"kind\": \"node\",\n  \"children\": [\n    {\"kind\": \"sprite\" \"name\": "
               "\"x\"}\n  ]\n}\n");
    EXPECT_EQ(SceneLoader::load("skyRove/broken.csb"), nullptr);
    EXPECT_TRUE(logContains("SceneLoader: skyRove/broken.csb: line 4, column 23: "));

    // Valid JSON with a kind that does not exist. One bad child makes the whole load fail instead
    // of giving a tree without it, and "#0/#0" is the first child of a nameless root.
    writeScene("skyRove/odd.csb", R"({"kind": "node", "children": [{"kind": "window"}]})");
    EXPECT_EQ(SceneLoader::load("skyRove/odd.csb"), nullptr);
    EXPECT_TRUE(logContains("SceneLoader: skyRove/odd.csb: #0/#0: unknown kind \"window\""));
}

}  // namespace
}  // namespace engine::ui
