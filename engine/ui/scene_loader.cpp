/*
 * Turns scene text into live nodes in two stages: the parser produces a description tree, then
 * build walks that tree and creates a node for each entry. load finds and reads the file,
 * loadFromString parses it, and both end in build, which can also be called with a description
 * made in code. For each description, makeNode handles what is special to the kind and applyCommon
 * sets the shared properties before the children are attached. A failed parse yields no tree,
 * whereas a child that can't be made is logged and left out with its subtree.
 */
#include "engine/ui/scene_loader.h"

#include "engine/base/log.h"
#include "engine/file_utils.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/page_view.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/scene_file_parser.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"

namespace engine::ui {

namespace {

// Creates the node and sets what only its kind has. Returns null when the kind's create does,
// which build logs.
Node* makeNode(const NodeDescription& d) {
    switch (d.kind) {
        case NodeKind::Node:
            return Node::create();
        case NodeKind::Sprite: {
            // An empty name skips the lookup and goes straight to the plain sprite below.
            Sprite* sprite = d.picture.empty() ? nullptr : Sprite::create(d.picture);
            // A missing picture shows nothing, but the node stays for the code that finds it.
            return sprite != nullptr ? sprite : Sprite::create();
        }
        case NodeKind::Button: {
            Button* button = Button::create(d.picture, d.pressedPicture, d.disabledPicture);
            if (button != nullptr) {
                button->setTitleText(d.text);
                button->setTitleFontSize(d.fontSize);
            }
            return button;
        }
        case NodeKind::Text: {
            Text* text = Text::create(d.text, "", d.fontSize);
            if (text != nullptr) {
                // Alpha is fixed at 255 because the description keeps opacity separately, and
                // applyCommon sets it.
                text->setTextColor(Color4B(d.color, 255));
                // Without a size in the file no fixed size is imposed on the text.
                if (d.hasSize) {
                    text->setFixedSize(d.size);
                }
            }
            return text;
        }
        case NodeKind::AtlasText:
            return TextAtlas::create(d.text, d.picture, d.itemSize.width, d.itemSize.height,
                                     d.startChar);
        case NodeKind::ImageView:
            return ImageView::create(d.picture);
        case NodeKind::Layout: {
            Layout* layout = Layout::create();
            if (layout != nullptr) {
                layout->setBackGroundImage(d.picture);
            }
            return layout;
        }
        case NodeKind::LoadingBar: {
            LoadingBar* bar = LoadingBar::create(d.picture, d.percent);
            if (bar != nullptr) {
                bar->setDirection(d.barDirection == BarDirection::RightToLeft
                                      ? LoadingBar::Direction::RightToLeft
                                      : LoadingBar::Direction::LeftToRight);
            }
            return bar;
        }
        case NodeKind::ScrollView: {
            ScrollView* view = ScrollView::create();
            if (view != nullptr) {
                view->setBackGroundImage(d.picture);
                view->setDirection(d.scrollDirection);
            }
            return view;
        }
        case NodeKind::PageView: {
            PageView* view = PageView::create();
            if (view != nullptr) {
                view->setBackGroundImage(d.picture);
            }
            return view;
        }
        case NodeKind::Particle:
            return ParticleSystem::create(d.picture);
    }
    return nullptr;
}

void applyCommon(const NodeDescription& d, Node* node) {
    node->setName(d.name);
    node->setTag(d.tag);
    node->setPosition(d.position);
    node->setAnchorPoint(d.anchor);
    // The parser may fill a scroll view's size from its inner size while hasSize stays false,
    // hence the test for the kind. Other kinds without a given size keep the one they were created
    // with.
    if (d.hasSize || d.kind == NodeKind::ScrollView) {
        node->setContentSize(d.size);
    }
    node->setScale(d.scaleX, d.scaleY);
    node->setRotation(d.rotation);
    node->setVisible(d.visible);
    node->setOpacity(d.opacity);
    node->setColor(d.color);
    node->setLocalZOrder(d.zOrder);
    // Enabled, touch and bright states exist on widgets only, so plain nodes skip them.
    if (Widget* widget = dynamic_cast<Widget*>(node)) {
        widget->setEnabled(d.enabled);
        widget->setTouchEnabled(d.touchEnabled);
        widget->setBright(d.bright);
    }
    // Must come after setContentSize: the inner container is enlarged to at least the view's
    // current size. With a view of 300 by 200, an inner size of 300 by 100 becomes 300 by 200.
    if (ScrollView* view = dynamic_cast<ScrollView*>(node)) {
        view->setInnerContainerSize(d.innerSize);
    }
}

}  // namespace

// Recurses once per level of the description. Trees from the parser are limited in depth; a
// description built by hand has no such limit here.
Node* SceneLoader::build(const NodeDescription& description) {
    Node* node = makeNode(description);
    if (node == nullptr) {
        log("SceneLoader: can not make a %s node", kindName(description.kind));
        return nullptr;
    }
    applyCommon(description, node);
    PageView* pageView = dynamic_cast<PageView*>(node);
    for (const NodeDescription& childDescription : description.children) {
        Node* child = build(childDescription);
        // The failed call has logged already, so its siblings are still built.
        if (child == nullptr) {
            continue;
        }
        // Widgets under a page view become pages. Other children, such as sprites, can't be pages
        // and are added as ordinary children.
        Widget* page = pageView != nullptr ? dynamic_cast<Widget*>(child) : nullptr;
        if (page != nullptr) {
            pageView->addPage(page);
        } else {
            // addChild is virtual, so for a scroll view this puts the child into the inner
            // container.
            node->addChild(child, childDescription.zOrder);
        }
    }
    return node;
}

Node* SceneLoader::loadFromString(std::string_view text, const std::string& label) {
    NodeDescription description;
    std::string error;
    if (!SceneFileParser::parse(text, description, error)) {
        log("SceneLoader: %s: %s", label.c_str(), error.c_str());
        return nullptr;
    }
    return build(description);
}

Node* SceneLoader::load(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        log("SceneLoader: scene file %s not found", file.c_str());
        return nullptr;
    }
    // The name as requested serves as the label, so log lines show what the caller asked for
    // rather than the resolved path.
    return loadFromString(files->getStringFromFile(path), file);
}

}  // namespace engine::ui
