/*
 * Runs the frame in Step and keeps the lists behind it in agreement: the object tree, the
 * components, the waiting wake-ups and the running sequences. Attach stores in a component its
 * index in each list, so Free can null those slots without a search or a shift, and Close later
 * squeezes the holes out. Destroy only marks; freeing waits for DestroyMarked at the end of Step.
 * A stopped sequence likewise stays in sequences_ as an entry without a handle until a sweep,
 * because code further up the call stack may still refer to entries.
 */
#include "Scene.h"

#include <algorithm>

#include "EngineContext.h"
#include "Log.h"
#include "Time.h"

namespace {
Scene*& CurrentScene() {
    return Engine::Context().currentScene;
}
}  // namespace

// Scenes nest like a stack through previous_, so they must be destroyed in reverse order of
// creation.
Scene::Scene() : previous_(CurrentScene()) {
    CurrentScene() = this;
    Time::Reset();
}

Scene::~Scene() {
    // Destroying a coroutine runs the destructors of its locals, which may still reach components,
    // so this comes before they go.
    for (auto& r : sequences_) {
        if (r->handle) r->handle.destroy();
    }
    sequences_.clear();
    for (Component* c : components_) {
        // Null entries are holes left by Free. No object is deleted until this loop has ended, so
        // OnDestroy can still look at others.
        if (c) c->OnDestroy();
    }
    components_.clear();
    objects_.clear();
    systems_.clear();
    // Restored last, so Current() still names this scene during the OnDestroy calls and
    // destructors above.
    CurrentScene() = previous_;
}

Scene& Scene::Current() {
    if (!CurrentScene()) Log::Fatal("no scene is current");
    return *CurrentScene();
}

bool Scene::HasCurrent() {
    return CurrentScene() != nullptr;
}

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.storageIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    roots_.push_back(&ref.transform_);
    TreeChanged(&ref.transform_);
    return ref;
}

void Scene::Destroy(GameObject& object) {
    if (object.markedForDestroy_) return;
    object.markedForDestroy_ = true;
    marked_.push_back(&object);
}

// "A/B/C" splits into the root name "A" and the rest "B/C"; for "A" alone the rest is empty and
// the root itself is found. Roots sharing a name are tried in turn. Transform::Find ignores active
// flags, so the result is tested here.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Transform* root : roots_) {
        GameObject& go = root->gameObject();
        if (go.name != first || !go.activeSelf_) continue;
        Transform* found = root->Find(rest);
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

Scene::BuildScope::~BuildScope() {
    if (--scene_.buildDepth_ == 0) scene_.WakePending();
}

void Scene::Attach(GameObject& object, Component& component) {
    component.listed_ = components_.size();
    components_.push_back(&component);
    if (component.ticks_) {
        component.tickListed_ = ticking_.size();
        ticking_.push_back(&component);
        updateOrders_.insert(component.updateOrder_);
    }
    // A component of an inactive object, added outside a build, is left asleep for Activated to
    // wake.
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&component);
    } else if (object.activeInHierarchy()) {
        Wake(component);
    }
}

void Scene::Wake(Component& component) {
    if (component.awoken_) return;
    // Set before the call, so an Awake that leads back here, by reparenting its object or closing
    // a nested BuildScope, does not run twice.
    component.awoken_ = true;
    component.Awake();
}

void Scene::WakePending() {
    // Awake may build more objects; those join the list and wake in the same pass.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        // Components on inactive objects leave the list unwoken; Activated finds them later by
        // their awoken_ flag.
        if (c->owner_->activeInHierarchy()) Wake(*c);
    }
    pendingWake_.clear();
}

void Scene::Activated(GameObject& object) {
    if (buildDepth_ > 0) return;
    // Collect first: an Awake may change the tree under the walk.
    std::vector<Component*> wake;
    std::vector<Transform*> stack{&object.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->gameObject();
        if (!go.activeSelf_) continue;
        for (auto& c : go.components_) {
            if (!c->awoken_) wake.push_back(c.get());
        }
        // Pushed in reverse so the stack pops the first child first: parents wake before children,
        // and siblings in order.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    for (Component* c : wake) {
        // Asked again because an Awake earlier in this loop may have made the object inactive.
        if (c->owner_->activeInHierarchy()) Wake(*c);
    }
}

// Looks through all sequences instead of one subtree. Stop empties an entry but leaves it in the
// list, so nothing is erased during the walk.
void Scene::Deactivated() {
    for (auto& r : sequences_) {
        if (!r->handle) continue;
        Component* owner = r->owner.get();
        if (!owner || !owner->owner_->activeInHierarchy()) Stop(*r);
    }
}

// One new number is shared by the whole chain. A null `changed`, as for the parent of a root,
// still raises the scene's own counter.
void Scene::TreeChanged(Transform* changed) {
    ++treeCounter_;
    for (Transform* t = changed; t; t = t->parent_) t->treeVersion_ = treeCounter_;
}

void Scene::Reparent(Transform& child, Transform* newParent) {
    auto& from = child.parent_ ? child.parent_->children_ : roots_;
    from.erase(std::find(from.begin(), from.end(), &child));
    // The old ancestors must be stamped while parent_ still leads to them; the second call stamps
    // the child and the new chain.
    TreeChanged(child.parent_);
    child.parent_ = newParent;
    auto& to = newParent ? newParent->children_ : roots_;
    to.push_back(&child);
    TreeChanged(&child);
    // Raised before activeInHierarchy is asked below, or an answer worked out under the old parent
    // could be reused.
    ++activityStamp_;
    GameObject& go = child.gameObject();
    if (go.activeInHierarchy()) {
        Activated(go);
    } else {
        Deactivated();
    }
}

void Scene::Start(Sequence sequence, Component& owner) {
    auto r = std::make_unique<Running>();
    r->handle = sequence.Release();
    r->owner = Ref<Component>(owner);
    // The entry lives behind a unique_ptr, so this reference holds even if the sequence starts
    // others and the vector grows.
    Running& ref = *r;
    sequences_.push_back(std::move(r));
    if (!owner.owner_->activeInHierarchy()) {
        Stop(ref);
        return;
    }
    // Runs the body at once up to its first wait. The entry may be swept before this returns, so
    // `ref` must not be used afterwards.
    Resume(ref);
}

void Scene::Resume(Running& r) {
    r.running = true;
    ++resumeDepth_;
    r.handle.resume();
    --resumeDepth_;
    r.running = false;
    // The coroutine suspends at its end instead of freeing itself, so its frame has to be
    // destroyed here.
    if (r.handle && r.handle.done()) Stop(r);
    // A sequence that stopped itself while it ran is freed now that it has suspended.
    Component* owner = r.owner.get();
    if (r.handle && (!owner || !owner->owner_->activeInHierarchy())) Stop(r);
    // Only the outermost call sweeps, since enclosing calls still hold entries. The sweep may
    // delete `r` itself.
    if (resumeDepth_ == 0) SweepSequences();
}

void Scene::Stop(Running& r) {
    if (!r.handle) return;
    if (r.running) {
        r.owner = Ref<Component>();  // freed by Resume once it suspends
        return;
    }
    r.handle.destroy();
    r.handle = {};
}

void Scene::StopSequencesOf(const Component& owner) {
    for (auto& r : sequences_) {
        if (r->handle && r->owner.get() == &owner) {
            r->owner = Ref<Component>();
            Stop(*r);
        }
    }
}

void Scene::SweepSequences() {
    std::erase_if(sequences_, [](const std::unique_ptr<Running>& r) { return !r->handle; });
}

void Scene::ResumeSequences() {
    // Keeps nested Resume calls from sweeping, which would shift the indices this loop uses.
    ++resumeDepth_;
    size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        Running& r = *sequences_[i];
        if (!r.handle) continue;
        Component* owner = r.owner.get();
        if (!owner || !owner->owner_->activeInHierarchy()) {
            Stop(r);
            continue;
        }
        auto& p = r.handle.promise();
        // A wait begun in frame 10 is first looked at in frame 11. With Wait(0.5) and frames of
        // 0.2, `waited` reaches 0.2, 0.4 and 0.6, so it resumes in frame 13.
        if (p.waitFrame >= Time::frameCount) continue;
        bool ready = false;
        switch (p.waitKind) {
            case Sequence::WaitKind::Seconds:
                p.waited += Time::deltaTime;
                ready = p.waited >= p.waitSeconds;
                break;
            case Sequence::WaitKind::Until:
                ready = p.until();
                break;
            case Sequence::WaitKind::Frame:
            case Sequence::WaitKind::None:
                ready = true;
                break;
        }
        if (ready) {
            // Cleared before resuming, because the coroutine's next wait writes to these same
            // fields.
            p.waitKind = Sequence::WaitKind::None;
            p.until = nullptr;
            Resume(r);
        }
    }
    --resumeDepth_;
    SweepSequences();
}

template <class F>
void Scene::InUpdateOrder(size_t count, F&& step) {
    // One pass per update order in use: there are few. Only the first `count` components take
    // part, so those made meanwhile wait for the next frame.
    for (int order : updateOrders_) {
        for (size_t i = 0; i < count; ++i) {
            // Read by index each time, as a step may attach components and make the vector
            // reallocate.
            Component* c = ticking_[i];
            if (c && c->updateOrder_ == order) step(*c);
        }
    }
}

void Scene::UpdateComponents() {
    const size_t n = ticking_.size();
    InUpdateOrder(n, [](Component& c) {
        if (c.started_ || !c.awoken_ || !c.isActiveAndEnabled()) return;
        c.started_ = true;
        c.Start();
    });
    // Starts have all run before the first Update. A component enabled after its turn in the first
    // pass is not started yet and waits for the next frame.
    InUpdateOrder(n, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.Update();
    });
}

void Scene::LateUpdateComponents() {
    // The count is taken anew, but started_ keeps out components attached during this frame.
    InUpdateOrder(ticking_.size(), [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.LateUpdate();
    });
}

void Scene::Free(GameObject& object) {
    // Children first, so no component outlives its parent's.
    while (!object.transform_.children_.empty())
        Free(object.transform_.children_.back()->gameObject());
    for (auto& c : object.components_) {
        StopSequencesOf(*c);
        c->OnDestroy();
        components_[c->listed_] = nullptr;
        ++holes_;
        if (c->ticks_) {
            ticking_[c->tickListed_] = nullptr;
            ++tickingHoles_;
        }
        std::erase(pendingWake_, c.get());
    }
    Transform& t = object.transform_;
    auto& siblings = t.parent_ ? t.parent_->children_ : roots_;
    // Children go last first, so the search from the back finds them at once.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &t).base() - 1);
    TreeChanged(t.parent_);
    ++activityStamp_;
    // Copied out because `object` is deleted below. Freeing index 1 of 5 moves the last object,
    // index 4, into slot 1 and rewrites its storageIndex_.
    size_t index = object.storageIndex_;
    if (index != objects_.size() - 1) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
}

void Scene::Close(std::vector<Component*>& list, size_t& holes, size_t Component::*place) {
    // With 10 entries, 4 holes are left alone and 5 are closed, so the cost of moving is spread
    // over many frees.
    if (holes == 0 || 2 * holes < list.size()) return;
    holes = 0;
    // Only what stands after the first hole moves down.
    auto hole = std::find(list.begin(), list.end(), nullptr);
    auto kept = std::remove(hole, list.end(), nullptr);
    // [A, null, B, null] becomes [A, B], and B's stored index goes from 2 to 1.
    for (auto it = hole; it != kept; ++it) (*it)->*place = static_cast<size_t>(it - list.begin());
    list.erase(kept, list.end());
}

void Scene::DestroyMarked() {
    // OnDestroy may mark more objects; they go in this same pass.
    while (!marked_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(marked_);
        // A parent and its child may both be marked; freeing the parent takes the child along, and
        // the null test below then skips it.
        std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
        for (Ref<GameObject>& r : refs) {
            if (GameObject* go = r.get()) Free(*go);
        }
    }
    Close(components_, holes_, &Component::listed_);
    Close(ticking_, tickingHoles_, &Component::tickListed_);
    SweepSequences();
}

template <class F>
void Scene::ForEachSystem(F&& phase) {
    // A phase may make a system (a first sound in a contact report): one placed after the
    // running system joins this phase, one placed before it runs from the next frame on.
    for (size_t i = 0; i < systems_.size(); ++i) {
        // Remembered because an insert shifts the slots: if the system at index 0 makes one that
        // sorts before it, it moves to index 1 and the loop follows, so it does not run twice.
        SceneSystem* running = systems_[i].system.get();
        phase(*running);
        while (systems_[i].system.get() != running) ++i;
    }
}

void Scene::Step(float realDeltaTime) {
    // Raised first, so waits begun anywhere in this frame carry its number. OnInput still sees the
    // previous frame's times.
    ++Time::frameCount;
    ForEachSystem([](SceneSystem& s) { s.OnInput(); });

    Time::unscaledDeltaTime = realDeltaTime;
    Time::realtimeSinceStartup += realDeltaTime;
    // Clamped before scaling: 0.5 s at time scale 2 gives 1/3 * 2, about 0.67, so the result can
    // exceed the maximum.
    Time::deltaTime = std::min(realDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;

    if (Time::deltaTime > 0) {
        ForEachSystem([](SceneSystem& s) { s.OnPhysics(Time::deltaTime); });
    }
    UpdateComponents();
    ResumeSequences();
    ForEachSystem([](SceneSystem& s) { s.OnAnimate(Time::deltaTime); });
    LateUpdateComponents();
    ForEachSystem([](SceneSystem& s) { s.OnEndOfFrame(); });
    DestroyMarked();
}
