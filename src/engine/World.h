#pragma once
// The world: every loaded node, the frame loop, deferred destroys and scene loads.
//
// One frame, in order: input events -> Update of active behaviours (tree order; pending Starts first)
// -> routines whose wait has elapsed -> tweens -> trigger physics -> LateUpdate -> render ->
// end-of-frame routines -> deferred destroys and scene loads.
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace mc {

// A frame-loop step provided by another engine part (event system, tweens, physics, renderer).
class FrameStep {
public:
    virtual ~FrameStep() = default;
    virtual void Step() = 0;
};

enum class FramePhase { Input, Tweens, Physics, Render };

class World {
public:
    static World& Get();

    // Advances one frame of dt real seconds (fixed step when Time::fixedStepMode).
    void Step(float realDeltaSeconds);

    // Nodes.
    Node* CreateNode(const std::string& name, Node* parent = nullptr);
    void Destroy(Node* node, float delaySeconds = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(Node* node);
    const std::vector<Node*>& Roots() const { return roots_; }
    // First node of that name, depth first over the roots (active nodes only, like a scene search).
    Node* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Node* r : roots_)
            if (!r->IsDestroying())
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Scenes: the load happens at the end of the frame. The loader builds the scene's roots.
    void LoadScene(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }
    void SetSceneLoader(std::function<bool(const std::string&)> loader) { sceneLoader_ = std::move(loader); }
    // Runs a pending scene load now (start-up, tests).
    void FlushSceneLoad();

    // Routines.
    RoutineScheduler& Routines() { return routines_; }

    // Frame steps of other engine parts.
    void SetFrameStep(FramePhase phase, FrameStep* step);
    FrameStep* GetFrameStep(FramePhase phase) const;
    // Called once per frame before input is taken (scripted input, debug hooks).
    std::function<void()> beforeUpdate;

    // Application events.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void SendApplicationQuit();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Destroys every node (OnDestroy runs), clears routines, runs the reset hooks of the other engine
    // parts (tweens, contacts) and resets time. Tests call it between cases.
    void Reset();
    void AddResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

    // Internal hooks used by Node and Behaviour.
    void OnStructureChanged() { updateListDirty_ = true; }
    void QueueStart(Behaviour* b) { pendingStart_.emplace_back(b); }
    void AddRoot(Node* n);
    void RemoveRoot(Node* n);

private:
    World() = default;
    void RunStarts();
    void CollectBehaviours();
    void ProcessDestroys();
    void DestroyNow(Node* n);
    void DestroyComponentNow(Component* c);
    template <class F>
    void ForEachComponent(F f);

    std::vector<Node*> roots_;
    std::vector<Behaviour*> updateList_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Node>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct Delayed {
        Ref<Node> node;
        double at;
    };
    std::vector<Delayed> delayedDestroys_;
    bool updateListDirty_ = true;
    RoutineScheduler routines_;
    FrameStep* steps_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::string activeScene_;
    std::string pendingScene_;
    bool sceneLoadPending_ = false;
    std::function<bool(const std::string&)> sceneLoader_;
    bool quitRequested_ = false;
    std::vector<std::function<void()>> resetHooks_;
};

}  // namespace mc
