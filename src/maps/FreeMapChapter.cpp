// The chapters of the free-mode map screen: loading, the six-step chapter
// sequence with its layout, the cascade of the map nodes, the arrows and the
// marker.

#include "common/AdmobHelper.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "maps/FreeMap.h"

namespace {

constexpr float kMarkerAbove = 60.0f;
constexpr float kMarkerBob = 12.0f;

// Scale and fade a node towards the wave's target after `delay` seconds; the
// first node of a group starts at once.
void RunWaveStep(engine::Node* node, float delay, float seconds, float scale, uint8_t opacity) {
    // The delayed branch below gives each action its own delay, as the scale and the fade run side
    // by side and not one after the other.
    const DesignSize frame = DesignSize::Current();
    if (delay <= 0.0f) {
        node->runAction(frame.ScaleTo(seconds, scale));
        node->runAction(engine::FadeTo::create(seconds, opacity));
        return;
    }
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), frame.ScaleTo(seconds, scale)));
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(seconds, opacity)));
}

}  // namespace

// Filters the full list down to the shown chapter. A key that FreeChapterOf does not know gives
// the rows of chapter I, the same fallback that SetMapSaga takes with value_or(0).
void FreeMap::LoadMapBySaga() {
    ListDataMapSaga = RowsOfSaga(ListDataMap, FreeChapterOf(MapSaga).Saga);
}

// The rows change in this call, while the nodes still show the old chapter; they take up the new
// rows in LayOutChapter a second later. MapSaga must already hold the new key.
void FreeMap::SetMapSaga() {
    LoadMapBySaga();
    switch (FreeChapterIndex(MapSaga).value_or(0)) {
        case 0:
            MapCryvane();
            break;
        case 1:
            MapVorix();
            break;
        case 2:
            MapVorthGumo();
            break;
        case 3:
            MapKidGumo();
            break;
        case 4:
            MapHulgar();
            break;
        case 5:
            MapVelaskar();
            break;
        case 6:
            MapLegendKethari();
            break;
        default:
            MapOrvanthe();
            break;
    }
}

void FreeMap::MapCryvane() {
    RunChapter(FreeChapters()[0]);
}
void FreeMap::MapVorix() {
    RunChapter(FreeChapters()[1]);
}
void FreeMap::MapVorthGumo() {
    RunChapter(FreeChapters()[2]);
}
void FreeMap::MapKidGumo() {
    RunChapter(FreeChapters()[3]);
}
void FreeMap::MapHulgar() {
    RunChapter(FreeChapters()[4]);
}
void FreeMap::MapVelaskar() {
    RunChapter(FreeChapters()[5]);
}
void FreeMap::MapLegendKethari() {
    RunChapter(FreeChapters()[6]);
}
void FreeMap::MapOrvanthe() {
    RunChapter(FreeChapters()[7]);
}

void FreeMap::RunChapter(const FreeChapter& chapter) {
    // Nothing of the old chapter can be pressed while the new one comes in,
    // nor the other arrow.
    Holds.Hold(kSwitchHold, ChapterButtons());
    // The sequence outlives this call, so it keeps a pointer and not the parameter. That is sound
    // for an element of FreeChapters(), whose table is static; a chapter built on the stack would
    // be gone when LayOutChapter runs.
    const FreeChapter* next = &chapter;
    // The label carries the whole sequence: stopping its actions midway would skip EndChapter and
    // leave kSwitchHold in place. The first wait must outlast the wave that hides the nodes: the
    // eighth node starts at 0.7 s and takes 0.2 s, so it is gone at 0.9 s, before the layout at
    // 1.0 s.
    LbChapter->runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { EffectMap(false); }), engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this, next] { LayOutChapter(*next); }),
        engine::CallFunc::create([this] { EffectMap(true); }), engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] { EndChapter(); })));
}

// Runs between the two waves, when the nodes are shrunk to nothing, so the jump to new places and
// pictures is not seen.
void FreeMap::LayOutChapter(const FreeChapter& chapter) {
    SetDataMap();
    LbChapter->setString(chapter.Title);
    BgChapter->setSprite(engine::Sprite::create(chapter.Picture));
    const DesignSize frame = DesignSize::Current();
    const ChapterPath& path = *chapter.Path;
    // Checked reads: a node and its place on the path go together.
    for (size_t k = 0; k < AvatarMap.size(); ++k) {
        const engine::Vec2 at = path.Main.at(k);
        AvatarMap.at(k)->setPosition(frame.Offset(at.x, at.y + path.AvatarRise.at(k)));
        MapBt.at(k)->setPosition(frame.Offset(at.x, at.y));
        StarMap.at(k)->setPosition(frame.Offset(at.x, at.y - kStarsBelow));
    }
    for (size_t j = 0; j < MapAddBt.size(); ++j) {
        MapAddBt.at(j)->setPosition(frame.Offset(path.Extra.at(j).x, path.Extra.at(j).y));
    }
}

// The marker comes last because it takes its place from the dots, which LayOutChapter has moved by
// now.
void FreeMap::EndChapter() {
    ShowChapterArrows();
    Holds.Release(kSwitchHold);
    CheckSelectMapAdd();
}

// The message and the detail pop-up hold this set. The arrows are left out of it, so the player
// can still page away while one of them is open.
ButtonHolds::Buttons FreeMap::MapButtons() const {
    ButtonHolds::Buttons buttons(MapBt.begin(), MapBt.end());
    buttons.insert(buttons.end(), MapAddBt.begin(), MapAddBt.end());
    return buttons;
}

ButtonHolds::Buttons FreeMap::ChapterButtons() const {
    ButtonHolds::Buttons buttons = MapButtons();
    buttons.insert(buttons.end(), {MapBackBt, MapNextBt});
    return buttons;
}

// Title and nodes come in or go out together, each group as its own wave. Node k starts k * 0.1 s
// late, so a portrait, its dot and its stars move as one. The scales passed to wave are the sizes
// at rest; hiding goes to 0 for each group.
void FreeMap::EffectMap(bool show) {
    const float seconds = show ? 0.4f : 0.2f;
    const uint8_t opacity = show ? 255 : 0;
    LbChapter->runAction(engine::FadeTo::create(seconds, opacity));
    auto wave = [&](auto& nodes, float shownScale) {
        for (size_t k = 0; k < nodes.size(); ++k) {
            RunWaveStep(nodes[k], 0.1f * static_cast<float>(k), seconds, show ? shownScale : 0.0f, opacity);
        }
    };
    wave(AvatarMap, 0.75f);
    wave(MapBt, 0.85f);
    wave(StarMap, 1.0f);
    wave(MapAddBt, 0.75f);
}

// Looks only in the rows of the shown chapter. An ID that is not there gives an empty name, and of
// rows with the same ID the last one wins.
std::string FreeMap::GetMapNameByID(int id) const {
    std::string name;
    for (const DataMap& row : ListDataMapSaga) {
        if (row.ID == id) name = row.MapName;
    }
    return name;
}

// The leading :: is needed: without it the call would find this member, which hides the free
// function of the same name.
std::string FreeMap::GetImageDotMap(const std::string& lockFlag, int id) const {
    return ::GetImageDotMap(lockFlag, GetMapNameByID(id) == kExtraMapName, id == LastFreeMap);
}

// Repaints every node from the rows and LastFreeMap. ShowMapDetail calls it after changing
// LastFreeMap, so that the dot chosen before loses its selected picture.
void FreeMap::SetDataMap() {
    // A short chapter shows the rows it has; the nodes past its end stay hidden.
    auto rowAt = [this](int row) -> const DataMap* {
        return row < static_cast<int>(ListDataMapSaga.size()) ? &ListDataMapSaga[static_cast<size_t>(row)] : nullptr;
    };
    auto setDot = [this](engine::MenuItemImage* button, const DataMap* row) {
        Holds.Show(button, row != nullptr);
        if (row == nullptr) return;
        const std::string picture = GetImageDotMap(row->FreeUnlock, row->ID);
        // One picture serves all three states, so a dot looks the same when pressed or disabled.
        button->setNormalImageFile(picture);
        button->setSelectedImageFile(picture);
        button->setDisabledImageFile(picture);
    };
    // With five rows, main map 3 (row 4) and extra map 2 (row 3) are the last ones shown; main map
    // 4 (row 6) and extra map 3 (row 5) are hidden.
    for (int k = 1; k <= kMainMaps; ++k) {
        const DataMap* row = rowAt(MainMapRow(k));
        engine::Sprite* avatar = AvatarMap[static_cast<size_t>(k - 1)];
        engine::Sprite* stars = StarMap[static_cast<size_t>(k - 1)];
        avatar->setVisible(row != nullptr);
        stars->setVisible(row != nullptr);
        if (row != nullptr) {
            avatar->setTexture(::GetImageMapByName(row->MapName, row->FreeUnlock));
            stars->setTexture(::GetImageStarMap(row->MapStar));
        }
        setDot(MapBt[static_cast<size_t>(k - 1)], row);
    }
    for (int j = 1; j <= kExtraMaps; ++j) setDot(MapAddBt[static_cast<size_t>(j - 1)], rowAt(ExtraMapRow(j)));
}

// Hides the arrow that StepFreeChapter would answer with the same key: back on the first chapter,
// next on the last.
void FreeMap::ShowChapterArrows() {
    Holds.Show(MapBackBt, MapSaga != FreeChapters().front().Key);
    Holds.Show(MapNextBt, MapSaga != FreeChapters().back().Key);
}

// Without a row the marker stays as PageChapter left it, hidden. SetPostionSelect must come before
// the position is read below, since the bobbing is built around that point.
void FreeMap::CheckSelectMapAdd() {
    const std::optional<int> row = SelectMapAddRow(ListDataMapSaga);
    if (!row) return;
    SetPostionSelect(*row);
    SelectMapAdd->setVisible(true);
    // One bobbing loop at a time.
    SelectMapAdd->stopAllActions();
    const engine::Vec2 at = SelectMapAdd->getPosition();
    const float d = DesignSize::Current().visible.height * kMarkerBob / DesignSize::kHeight;
    // The moves go to fixed points, so the loop cannot drift. The marker sinks while visible and
    // returns to the top while faded out; one round takes 0.65 s.
    SelectMapAdd->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.1f, 255), engine::MoveTo::create(0.3f, engine::Vec2(at.x, at.y - d)),
        engine::FadeTo::create(0.1f, 0), engine::MoveTo::create(0.15f, engine::Vec2(at.x, at.y + d)))));
}

// Accepts the odd rows 1 to 13 and undoes ExtraMapRow: row 5 gives index 2, the dot of extra map
// 3. For other rows the marker keeps its place.
void FreeMap::SetPostionSelect(int row) {
    if (row < 1 || row >= kChapterRows || IsMainMapRow(row)) return;
    const engine::MenuItemImage* dot = MapAddBt[static_cast<size_t>((row + 1) / 2 - 1)];
    const float above = DesignSize::Current().visible.height * kMarkerAbove / DesignSize::kHeight;
    SelectMapAdd->setPosition(dot->getPositionX(), dot->getPositionY() + above);
}

void FreeMap::TapLeftClick() {
    PageChapter(-1);
}

void FreeMap::TapRightClick() {
    PageChapter(+1);
}

void FreeMap::PageChapter(int step) {
    // A tap during a running switch is dropped; a second sequence would otherwise lay out its
    // chapter in the middle of the first.
    if (Leaving.Taken() || Holds.Holds(kSwitchHold)) return;
    if (IsMusic) engine::Audio::getInstance().playEffect("Select.mp3", false, 1.0f, 0.0f, 1.0f);
    AdmobHelper::TapTic();
    ShowDetailMap(false);
    // The lock message is about a map of the chapter that goes.
    if (Message.IsOpen()) ShowMessage(false);
    // The key must change before SetMapSaga, which picks both the rows and the chapter by it.
    MapSaga = StepFreeChapter(MapSaga, step);
    SelectMapAdd->stopAllActions();
    SelectMapAdd->setVisible(false);
    SetMapSaga();
}
