/*
 * Checks how a GLView fits a design resolution to a frame under NO_BORDER, and which view
 * createPlatformView returns. The sizes run as table cases through one parameterised body; the
 * view factory and a view with no design size have tests of their own. The tests never delete a
 * view: each one clears the shared AutoreleasePool as its last step and touches no view pointer
 * after that.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Ref.h"

namespace engine {
namespace {

struct NoBorderCase {
    const char* name;
    Size frame;
    Size design;
    Size visible;
    Vec2 origin;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on a
// failure, in place of the struct's raw bytes.
void PrintTo(const NoBorderCase& c, std::ostream* os) {
    *os << c.name;
}

class NoBorderTest : public ::testing::TestWithParam<NoBorderCase> {};

TEST_P(NoBorderTest, ScaleFillsTheFrameAndCentresTheVisibleArea) {
    const NoBorderCase& c = GetParam();
    GLView* view = HeadlessGLView::create("Vantorel", c.frame.width, c.frame.height);
    view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::NO_BORDER);
    // The larger ratio covers the frame on both axes. For 1920 x 1080 that is 1920 / 1334 = 1.439
    // over 1080 / 768 = 1.406, so 1080 / 1.439 = 750.375 of the height shows, and the 17.625 cut
    // off is halved into an origin of 8.8125.
    const float scale = std::max(c.frame.width / c.design.width, c.frame.height / c.design.height);
    EXPECT_FLOAT_EQ(view->getScaleX(), scale);
    EXPECT_FLOAT_EQ(view->getScaleY(), scale);
    EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 0.01f);
    EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 0.01f);
    EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 0.01f);
    EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 0.01f);
    AutoreleasePool::getInstance().clear();
}

INSTANTIATE_TEST_SUITE_P(Frames, NoBorderTest,
                         ::testing::Values(
                             // The game sets design = frame: nothing is cut.
                             NoBorderCase{"Design1334x768", {1334, 768}, {1334, 768}, {1334, 768}, {0, 0}},
                             NoBorderCase{"Design1920x1080", {1920, 1080}, {1920, 1080}, {1920, 1080}, {0, 0}},
                             NoBorderCase{"Design2400x1080", {2400, 1080}, {2400, 1080}, {2400, 1080}, {0, 0}},
                             // A 1334 x 768 design on other frames: the longer side is cut.
                             NoBorderCase{"Frame1920x1080", {1920, 1080}, {1334, 768}, {1334, 750.375f}, {0, 8.8125f}},
                             NoBorderCase{"Frame2400x1080", {2400, 1080}, {1334, 768}, {1334, 600.3f}, {0, 83.85f}},
                             NoBorderCase{"Frame1024x768", {1024, 768}, {1334, 768}, {1024, 768}, {155, 0}}),
                         [](const ::testing::TestParamInfo<NoBorderCase>& info) {
                             // This becomes part of the test's name, so it must be unique in the
                             // list and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(GLViewTest, PlatformViewIsHeadlessUnlessTheHostRegistersOne) {
    GLView* plain = GLView::createPlatformView("Vantorel");
    EXPECT_NE(dynamic_cast<HeadlessGLView*>(plain), nullptr);
    EXPECT_EQ(plain->getViewName(), "Vantorel");
    EXPECT_EQ(plain->getFrameSize(), Size(1334, 768));

    int made = 0;
    GLView::setPlatformViewFactory([&made](const std::string& name) -> GLView* {
        ++made;
        return HeadlessGLView::create(name + " window", 800, 480);
    });
    GLView* custom = GLView::createPlatformView("Vantorel");
    // The lambda refers to the local made, and the factory is static state, so it is taken out
    // before made goes out of scope.
    GLView::setPlatformViewFactory(nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(custom->getViewName(), "Vantorel window");
    EXPECT_EQ(custom->getFrameSize(), Size(800, 480));
    AutoreleasePool::getInstance().clear();
}

TEST(GLViewTest, WithoutDesignResolutionTheFrameIsVisible) {
    GLView* view = HeadlessGLView::create("v", 640, 360);
    EXPECT_EQ(view->getVisibleSize(), Size(640, 360));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
    AutoreleasePool::getInstance().clear();
}

}  // namespace
}  // namespace engine
