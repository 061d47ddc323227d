// The fixture menu played frame by frame: a scripted press and drag on the volume slider reaches the
// settings through the operation bound in the scene, and the start button by its path.
#include <gtest/gtest.h>

#include "engine/data/SceneReader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct VolumeProbe : Behaviour {
    float volume = -1;
    int calls = 0;
    void SetVolume(float v) {
        volume = v;
        ++calls;
    }
};

}  // namespace

TEST(UiMenuScenario, ScriptedDragOnTheSliderSetsTheVolume) {
    testing_support::TestWorld t;
    ui::registerTypes(t.registry);
    t.registry.add<VolumeProbe>("VolumeProbe", "tests")
        .field("volume", &VolumeProbe::volume)
        .op("SetVolume", &VolumeProbe::SetVolume);
    std::filesystem::path content = std::string(BRAMKO_SOURCE_DIR) + "/tests/ui/fixtures/content";
    ProjectSettings project;
    data::Diagnostics diag;
    ASSERT_TRUE(data::readProjectSettings(content, project, diag)) << diag.format();
    t.w().setProject(project);
    data::installContent(t.w(), content);
    ui::install(t.w(), true);
    auto* ui = t.w().subsystem<UiSystem>();
    ui->fonts().setMapFile(std::string(BRAMKO_SOURCE_DIR) + "/content/fonts/fonts.json");
    ui->setScreenSize({1600, 1200});  // twice the reference: the slider spans x 500..1100 at y 800
    std::string err;
    ASSERT_TRUE(t.w().loadSceneNow("Menu", &err)) << err;

    auto* probe = t.w().find("Settings")->getComponent<VolumeProbe>();
    auto* slider = t.w().findPath("Canvas/Volume")->getComponent<Slider>();
    t.w().runFrame(1 / 60.0f);
    EXPECT_EQ(probe->calls, 0);  // the value from data is no change

    std::vector<PointerEvent> script = {{kMousePointer, PointerEvent::Move, {950, 800}},
                                        {kMousePointer, PointerEvent::Down, {950, 800}},
                                        {kMousePointer, PointerEvent::Move, {1025, 790}},
                                        {kMousePointer, PointerEvent::Up, {1025, 790}}};
    std::vector<float> seen;
    for (const PointerEvent& e : script) {
        ui->pointer(e);
        t.w().runFrame(1 / 60.0f);
        seen.push_back(probe->volume);
    }
    EXPECT_EQ(seen, (std::vector<float>{-1, 0.75f, 0.875f, 0.875f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.875f);
    EXPECT_FLOAT_EQ(t.w().findPath("Canvas/Volume/Fill")->getComponent<UiRect>()->anchorMax.x, 0.875f);

    EXPECT_TRUE(ui->click(*t.w().findPath("Canvas/Start")));
    EXPECT_EQ(t.w().find("Hero")->getComponent<testing_support::Recorder>()->hits, 5);
    EXPECT_EQ(probe->calls, 2);
}
