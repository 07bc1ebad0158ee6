/*
 * Keeps the node tree and drives the frame: Step sets the clock, starts and updates behaviours,
 * runs the other engine parts between the passes, and last frees what was destroyed and loads a
 * requested scene. Destruction has two stages: Destroy only marks and queues, and ProcessDestroys
 * later runs the callbacks and frees. Changes to the tree set a dirty flag, and the flat update
 * list is rebuilt before the next pass. That list holds bare pointers, so FlushSceneLoad and
 * Reset, which free nodes at once, belong outside the update passes.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace mc {

World& World::Get() {
    static World* world = new World();  // never destroyed: components may reach it from their destructors
    return *world;
}

// Both sides of the link are written together, parent_ and children_. A node without a parent goes
// into roots_ instead, so it sits in exactly one list.
Node* World::CreateNode(const std::string& name, Node* parent) {
    Node* n = new Node(name);
    if (parent) {
        n->parent_ = parent;
        parent->children_.push_back(n);
    } else {
        roots_.push_back(n);
    }
    updateListDirty_ = true;
    return n;
}

// There is no duplicate check: a root added twice would be walked twice, so the caller adds it
// once.
void World::AddRoot(Node* n) {
    roots_.push_back(n);
    updateListDirty_ = true;
}

// The order of the remaining roots is kept, which matters because updates and Find follow it. A
// node that is not a root is simply not found.
void World::RemoveRoot(Node* n) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), n), roots_.end());
    updateListDirty_ = true;
}

// A second call on a marked node does nothing. With a delay the node stays unmarked and fully
// alive until the time comes: a delay of 2 at time 10 falls due in the first frame whose time is
// at least 12. This is scaled time, so a time scale of 0 holds it off.
void World::Destroy(Node* node, float delaySeconds) {
    if (!node || node->destroying_) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<Node>(node), Time::time + delaySeconds});
        return;
    }
    // Marked nodes are skipped by lookups and updates until the end of the frame deletes them.
    node->destroying_ = true;
    destroyQueue_.emplace_back(node);
}

// The component stays in its node's list until ProcessDestroys; until then the mark keeps Step
// from updating it.
void World::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void World::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    // The flag goes on the root because a scene load looks only at roots, so the whole tree around
    // the node is kept.
    node->Root()->persistent = true;
}

Node* World::Find(const std::string& name) const {
    // For "A/B/C" the first part must name an active root A, and "B/C" is looked up below it. If
    // that fails, the next root named A is tried.
    if (name.find('/') != std::string::npos) {
        std::string first = name.substr(0, name.find('/'));
        for (Node* r : roots_)
            if (r->name == first && r->active_ && !r->destroying_)
                if (Node* n = r->FindPath(name.substr(first.size() + 1)); n && n->ActiveInHierarchy())
                    return n;
        return nullptr;
    }
    struct Search {
        static Node* In(Node* n, const std::string& nm) {
            // An inactive node hides its whole subtree from the search.
            if (!n->active_ || n->destroying_) return nullptr;
            if (n->name == nm) return n;
            for (Node* ch : n->children_)
                if (Node* f = In(ch, nm)) return f;
            return nullptr;
        }
    };
    for (Node* r : roots_)
        if (Node* f = Search::In(r, name)) return f;
    return nullptr;
}

// Only the request is stored, so of several calls in one frame the last name wins.
void World::LoadScene(const std::string& name) {
    pendingScene_ = name;
    sceneLoadPending_ = true;
}

// The pointer is not owned and must stay valid while set. Passing null empties the phase, which
// Step then skips.
void World::SetFrameStep(FramePhase phase, FrameStep* step) {
    steps_[static_cast<int>(phase)] = step;
}
FrameStep* World::GetFrameStep(FramePhase phase) const {
    return steps_[static_cast<int>(phase)];
}

void World::CollectBehaviours() {
    updateList_.clear();
    struct Walk {
        static void In(Node* n, std::vector<Behaviour*>& out) {
            // A subtree with an updater count of 0 is skipped whole, so the count must be
            // corrected wherever components or subtrees leave the tree, or their updates would be
            // lost.
            if (!n->active_ || n->destroying_ || n->updatersBelow_ == 0) return;
            // The cast relies on wantsUpdate_ being set on Behaviours only. Disabled ones are
            // listed too, since Step tests the enabled state just before each call.
            for (auto& c : n->components_)
                if (c->wantsUpdate_) out.push_back(static_cast<Behaviour*>(c.get()));
            for (Node* ch : n->children_) In(ch, out);
        }
    };
    for (Node* r : roots_) Walk::In(r, updateList_);
    updateListDirty_ = false;
}

void World::RunStarts() {
    // Starts queued while starts run also run now: everything created before the updates starts first.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b) continue;
        // Cleared before the tests, so a behaviour passed over because it is disabled can be
        // queued again later.
        b->startQueued_ = false;
        if (b->started_ || b->destroying_ || !b->enabledState_) continue;
        // Set before the call, so a second queue entry made during Start cannot start it twice.
        b->started_ = true;
        b->Start();
    }
    pendingStart_.clear();
}

void World::Step(float realDelta) {
    ++Time::frameCount;
    // In fixed-step mode the measured time is ignored. With a step of 0.02 and a time scale of
    // 0.5, unscaled time grows by 0.02 and scaled time by 0.01.
    Time::unscaledDeltaTime = Time::fixedStepMode ? Time::fixedStep : realDelta;
    Time::deltaTime = Time::unscaledDeltaTime * Time::timeScale;
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::time += Time::deltaTime;

    if (beforeUpdate) beforeUpdate();  // scripted input lands in this frame
    Input::BeginFrame();
    if (auto* s = steps_[static_cast<int>(FramePhase::Input)]) s->Step();

    RunStarts();
    // Follows the starts, so nodes they create are already in the list for this frame's updates.
    if (updateListDirty_) CollectBehaviours();
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        // Tested at call time, because an earlier Update in this pass may have disabled or
        // destroyed this behaviour.
        if (b->started_ && b->enabledState_ && !b->destroying_) b->Update();
    }

    routines_.StepAfterUpdate();
    if (auto* s = steps_[static_cast<int>(FramePhase::Tweens)]) s->Step();
    if (auto* s = steps_[static_cast<int>(FramePhase::Physics)]) s->Step();

    // Picks up nodes made during the updates, routines or tweens. Their behaviours have not been
    // started, so they get no LateUpdate until a later frame has run their Start.
    if (updateListDirty_) CollectBehaviours();
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        if (b->started_ && b->enabledState_ && !b->destroying_) b->LateUpdate();
    }

    if (auto* s = steps_[static_cast<int>(FramePhase::Render)]) s->Step();
    routines_.StepEndOfFrame();
    // Comes after both passes and the render, so pointers in the update list stay valid throughout
    // them.
    ProcessDestroys();
    if (sceneLoadPending_) FlushSceneLoad();
}

void World::ProcessDestroys() {
    // The index moves only when an entry stays, since an erase shifts the next one into its place.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].node) {
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
        } else if (Time::time >= delayedDestroys_[i].at) {
            // This only marks and queues the node; the loop below frees it in the same call.
            Destroy(delayedDestroys_[i].node.get());
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is emptied into a local first, because callbacks may queue more while it is
        // being walked. Those entries wait for the next round of the loop.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : comps)
            if (Component* p = c.get()) DestroyComponentNow(p);
        auto nodes = std::move(destroyQueue_);
        destroyQueue_.clear();
        // A node freed along with its parent earlier in the batch gives null here and is skipped.
        for (auto& n : nodes)
            if (Node* p = n.get()) DestroyNow(p);
    }
}

void World::DestroyComponentNow(Component* c) {
    Node* n = c->node_;
    if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) routines_.StopAll(b);
    if (c->awoken_) c->OnDestroy();
    // Stops routines that OnDestroy itself started; without this they would run on for a freed
    // component.
    if (auto* b = dynamic_cast<Behaviour*>(c)) routines_.StopAll(b);
    auto& list = n->components_;
    // Searched only after the callbacks, which may have changed the list. The updater flag is read
    // before the erase, because c must not be used after it.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            if (c->wantsUpdate_) n->CountUpdaters(-1);
            list.erase(it);
            break;
        }
    updateListDirty_ = true;
}

// Each pass covers the whole subtree before the next begins, so every OnDisable runs before the
// first OnDestroy.
void World::DestroyNow(Node* root) {
    // Whole subtree: disable, then OnDestroy, then stop routines, then free.
    struct Walk {
        static void Mark(Node* n) {
            // Marking everything first makes a Destroy call on a node of this subtree, made from a
            // callback, return at once instead of queueing it again.
            n->destroying_ = true;
            for (Node* ch : n->children_) Mark(ch);
        }
        static void Disable(Node* n) {
            // Walked by index, because a callback may add components and so move the vector's
            // storage.
            for (size_t i = 0; i < n->components_.size(); ++i) {
                Component* c = n->components_[i].get();
                if (c->enabledState_) {
                    c->enabledState_ = false;
                    c->OnDisable();
                }
            }
            for (size_t i = 0; i < n->children_.size(); ++i) Disable(n->children_[i]);
        }
        static void OnDestroy(Node* n, RoutineScheduler& r) {
            for (size_t i = 0; i < n->components_.size(); ++i) {
                Component* c = n->components_[i].get();
                c->destroying_ = true;
                if (auto* b = dynamic_cast<Behaviour*>(c)) r.StopAll(b);
                if (c->awoken_) c->OnDestroy();
                if (auto* b = dynamic_cast<Behaviour*>(c)) r.StopAll(b);
            }
            for (size_t i = 0; i < n->children_.size(); ++i) OnDestroy(n->children_[i], r);
        }
    };
    Walk::Mark(root);
    Walk::Disable(root);
    Walk::OnDestroy(root, routines_);
    // Unlinked before the delete, so neither a parent nor roots_ keeps a pointer to freed memory.
    // The parent also gives up the subtree's updaters: 3 below this node lower its count by 3.
    if (root->parent_) {
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_->CountUpdaters(-root->updatersBelow_);
        root->parent_ = nullptr;
    } else {
        RemoveRoot(root);
    }
    updateListDirty_ = true;
    delete root;
}

void World::FlushSceneLoad() {
    if (!sceneLoadPending_) return;
    // Cleared first, and the name copied, so a LoadScene called while nodes are torn down or the
    // scene is built stays pending for a later flush.
    sceneLoadPending_ = false;
    std::string name = pendingScene_;
    // Finishes earlier destroys first, so the list below does not pick up roots that are already
    // due to be freed.
    ProcessDestroys();
    std::vector<Node*> doomed;
    for (Node* r : roots_)
        if (!r->persistent) doomed.push_back(r);
    for (Node* r : doomed) Destroy(r);
    ProcessDestroys();
    // Set before the loader runs, so code that runs while the scene is built sees the new name. It
    // stays set if the load fails.
    activeScene_ = name;
    if (!sceneLoader_) {
        Log::Error("No scene loader set; cannot load scene " + name);
        return;
    }
    if (!sceneLoader_(name)) Log::Error("Scene " + name + " could not be loaded");
}

template <class F>
void World::ForEachComponent(F f) {
    // Gathered before the first call, because f may create or destroy components. Those gone by
    // their turn read as null and are skipped. Inactive nodes are included.
    std::vector<Ref<Component>> all;
    struct Walk {
        static void In(Node* n, std::vector<Ref<Component>>& out) {
            if (n->destroying_) return;
            for (auto& c : n->components_) out.emplace_back(c.get());
            for (Node* ch : n->children_) In(ch, out);
        }
    };
    for (Node* r : roots_) Walk::In(r, all);
    for (auto& c : all)
        if (Component* p = c.get()) f(p);
}

void World::SendApplicationQuit() {
    // Components that never awoke get no application events.
    ForEachComponent([](Component* c) {
        if (c->awoken_) c->OnApplicationQuit();
    });
}
void World::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component* c) {
        if (c->awoken_) c->OnApplicationPause(paused);
    });
}
void World::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component* c) {
        if (c->awoken_) c->OnApplicationFocus(focused);
    });
}

void World::Reset() {
    // Persistent roots go too, unlike in a scene load.
    for (Node* r : std::vector<Node*>(roots_)) Destroy(r);
    delayedDestroys_.clear();
    ProcessDestroys();
    // After the destroys, so routines started by an OnDestroy are dropped as well.
    routines_.Clear();
    for (auto& hook : resetHooks_) hook();
    pendingStart_.clear();
    updateList_.clear();
    updateListDirty_ = true;
    // Cleared late, so a scene requested by an OnDestroy or a hook is dropped. The frame steps,
    // the scene loader and the hooks themselves stay in place.
    sceneLoadPending_ = false;
    activeScene_.clear();
    quitRequested_ = false;
    beforeUpdate = nullptr;
    Time::Reset();
}

}  // namespace mc
