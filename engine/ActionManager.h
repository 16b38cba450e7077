// Stand-in until the action system, textures and sprite frames land; replaced by the real header.
#pragma once
#include <cstddef>
#include "engine/Ref.h"
namespace engine { class Node; class Action : public Ref {};
class ActionManager : public Ref { public: void addAction(Action*, Node*, bool) {} void removeAllActionsFromTarget(Node*) {} void removeAction(Action*) {} void removeActionByTag(int, Node*) {} Action* getActionByTag(int, const Node*) const { return nullptr; } size_t getNumberOfRunningActionsInTarget(const Node*) const { return 0; } void pauseTarget(Node*) {} void resumeTarget(Node*) {} void update(float) {} }; }
