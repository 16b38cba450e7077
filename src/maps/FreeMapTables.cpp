/*
 * Holds where the nodes of each chapter stand and joins this with the story chapters into the
 * table that FreeChapters returns. Keys, paths and story chapters are matched by index alone, so
 * the three lists must keep the same order. Several chapters point to one shared path, and a
 * change to it moves the nodes of each of them.
 */
#include "maps/FreeMapRules.h"
#include "maps/StoryMapRules.h"

namespace {

using engine::Vec2;

constexpr std::array<float, kMainMaps> kAvatarRise = {100, 100, 100, 100, 100, 100, 100, 100};

const ChapterPath kPathIII = {
    {Vec2(-580, -120), Vec2(-390, -230), Vec2(-240, -20), Vec2(-80, -240), Vec2(80, -90), Vec2(260, 0), Vec2(430, -70),
     Vec2(590, -210)},
    {Vec2(-510, -220), Vec2(-280, -140), Vec2(-174, -154), Vec2(30, -194), Vec2(200, -104), Vec2(324, -120),
     Vec2(470, -190)},
    kAvatarRise,
};

// Places go by map number, not from left to right: map 7 stands at x 580 and map 8 turns back to
// 450. Sorting them would tie maps to the wrong dots.
const ChapterPath kPathIV = {
    {Vec2(-580, -220), Vec2(-420, -50), Vec2(-250, -220), Vec2(-80, -20), Vec2(80, -220), Vec2(260, 0), Vec2(580, -20),
     Vec2(450, -210)},
    {Vec2(-470, -170), Vec2(-350, -160), Vec2(-142, -140), Vec2(-30, -160), Vec2(214, -130), Vec2(410, 40),
     Vec2(580, -174)},
    kAvatarRise,
};

// Ends on the same two spots as kPathIV, with maps 7 and 8 the other way round.
const ChapterPath kPathV = {
    {Vec2(-580, -60), Vec2(-430, -230), Vec2(-290, -30), Vec2(-70, -10), Vec2(80, -220), Vec2(260, 0), Vec2(450, -210),
     Vec2(580, -20)},
    {Vec2(-530, -180), Vec2(-320, -150), Vec2(-170, -100), Vec2(-36, -150), Vec2(250, -180), Vec2(410, -40),
     Vec2(580, -174)},
    kAvatarRise,
};

// Chapters I and VII; the portrait of map 5 stands a little higher.
const ChapterPath kPathVII = {
    {Vec2(-560, 0), Vec2(-470, -230), Vec2(-300, -100), Vec2(-76, -50), Vec2(70, -220), Vec2(260, -40), Vec2(440, -230),
     Vec2(580, -10)},
    {Vec2(-610, -140), Vec2(-360, -200), Vec2(-180, -120), Vec2(-40, -170), Vec2(196, -160), Vec2(314, -150),
     Vec2(570, -180)},
    {100, 100, 100, 100, 104, 100, 100, 100},
};

// Chapters II and VIII.
const ChapterPath kPathVIII = {
    {Vec2(-580, -50), Vec2(-460, -230), Vec2(-290, -40), Vec2(10, 0), Vec2(-150, -220), Vec2(180, -200), Vec2(400, -30),
     Vec2(580, -210)},
    {Vec2(-600, -190), Vec2(-340, -160), Vec2(-140, 40), Vec2(-40, -130), Vec2(50, -220), Vec2(306, -140),
     Vec2(470, -154)},
    kAvatarRise,
};

// The paths by chapter: VI walks the path of III; VII and VIII repeat the
// paths of I and II.
const std::array<const ChapterPath*, kChapterCount> kPaths = {&kPathVII, &kPathVIII, &kPathIII, &kPathIV,
                                                              &kPathV,   &kPathIII,  &kPathVII, &kPathVIII};
// These texts are also compared in ChapterItemGrade and printed in the lock message, so a key
// changed here alone would lose its gold grade.
const std::array<const char*, kChapterCount> kKeys = {"Chap I", "Chap II", "Chap III", "Chap IV",
                                                      "Chap V", "Chap VI", "Chap VII", "Chap VIII"};

}  // namespace

// Saga, title and picture are those of the story chapter of the same place.
const std::array<FreeChapter, kChapterCount>& FreeChapters() {
    // Built on the first call and kept, so references and pointers to its chapters stay valid;
    // RunChapter relies on that.
    static const std::array<FreeChapter, kChapterCount> chapters = [] {
        std::array<FreeChapter, kChapterCount> made{};
        const auto story = StoryChapters();
        // StoryChapters has to give eight entries, as a chapter past its end would keep null
        // pointers. Only pointers are copied, so the texts must outlive the local story.
        for (size_t i = 0; i < made.size() && i < story.size(); ++i) {
            made[i] = FreeChapter{kKeys[i], story[i].saga, story[i].title, story[i].background, kPaths[i]};
        }
        return made;
    }();
    return chapters;
}
