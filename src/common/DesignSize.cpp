#include "common/DesignSize.h"

#include "engine/Director.h"

DesignSize DesignSize::Current() {
    const engine::Director* director = engine::Director::getInstance();
    return DesignSize{director->getVisibleSize(), director->getVisibleOrigin()};
}

engine::Vec2 DesignSize::Point(float x, float y) const {
    return engine::Vec2(origin.x + visible.width * x / kWidth, origin.y + visible.height * y / kHeight);
}
