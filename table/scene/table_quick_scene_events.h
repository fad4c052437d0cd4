#pragma once

namespace Poker::gui
{

class CTableQuickSceneBase;

// What the table scene tells its window: an animation group starts and has ended. `kind` is 0
// for a game-state step and 1 for a seat shift. The window that hosts a scene implements it.
class ITableQuickSceneEvents
{
public:
    virtual ~ITableQuickSceneEvents() = default;
    virtual void onTableSceneAnimationStarted(CTableQuickSceneBase* scene, int kind) = 0;
    virtual void onTableSceneAnimationFinished(CTableQuickSceneBase* scene, int kind) = 0;
};

}  // namespace Poker::gui
