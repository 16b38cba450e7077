#pragma once

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Vector.h"

namespace engine {

// Frames to show one after another. Each frame lasts its delay units times
// the delay per unit (one unit unless given otherwise). An animation plays
// `loops` times; by default it stays on its last frame at the end, and with
// the restore flag the sprite goes back to the frame it showed before.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned int loops = 1);
    ~Animation() override;

    // Null frames are ignored.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    // A frame showing the whole picture of an image file.
    void addSpriteFrameWithFile(const std::string& filename);
    // A frame of the sprite-frame cache by name.
    void addSpriteFrameWithName(const std::string& frameName);

    size_t getFrameCount() const { return frames_.size(); }
    SpriteFrame* getFrame(size_t index) const { return index < frames_.size() ? frames_.at(index) : nullptr; }
    const Vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayUnits(size_t index) const { return index < delayUnits_.size() ? delayUnits_[index] : 0.0f; }
    float getTotalDelayUnits() const;

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds > 0.0f ? seconds : 0.0f; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // One pass through the frames: total delay units × delay per unit.
    float getDuration() const;

  protected:
    Animation() = default;

  private:
    Vector<SpriteFrame*> frames_;
    std::vector<float> delayUnits_;
    float delayPerUnit_ = 0.0f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Plays an animation on a sprite. It lasts exactly frames × delay × loops
// (in delay units); frame k of each loop shows from the tick its delays
// before it add up to. After each tick getNextFrameIndex() is the index of the
// next frame to show (the current one plus 1), counting from 0 again in every
// loop. At the end the sprite keeps the last frame, unless the animation
// asks to restore the frame it showed before the run; the same holds when
// the run is stopped early.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool initWithAnimation(Animation* animation);

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return animation_; }
    void setAnimation(Animation* animation);
    // The frame shown now (-1 before the first tick).
    int getCurrentFrameIndex() const { return currentFrame_; }
    int getNextFrameIndex() const { return nextFrame_; }

  protected:
    Animate() = default;

  private:
    void computeTimes();

    Animation* animation_ = nullptr;
    std::vector<Ticks> frameStarts_;  // in one loop
    Ticks loopTicks_ = 0;
    // The run's progress.
    SpriteFrame* originalFrame_ = nullptr;  // held during a run
    int currentFrame_ = -1;
    int nextFrame_ = 0;
    unsigned int loop_ = 0;
};

}  // namespace engine
