#pragma once
// A number for each component class, given when the class is first used, and whether a
// component made as one class also is another (a BoxCollider is a Collider). The lookups by type
// (`GetComponent<T>`) ask this instead of a dynamic_cast on every component they pass: each
// answer for a pair of classes is worked out once, by a dynamic_cast, and kept for the process.
#include <cstdint>
#include <type_traits>
#include <vector>

class Component;

class ComponentType {
  public:
    using Id = uint32_t;

    template <class T>
    static Id Of() {
        static const Id id = Next();
        return id;
    }

    // `component` as a T, or nullptr; its class is the one it was made as.
    template <class T>
    static T* Cast(Component* component, Id made);

  private:
    enum Answer : int8_t { Unknown, Yes, No };
    static Id Next();
    static std::vector<Answer>& Grow(Id made, Id wanted);

    // The answers for the classes made as `made`, by the class asked about. Facts about classes,
    // not engine state: they hold across Engine::Reset.
    static inline std::vector<std::vector<Answer>> table_;
};

template <class T>
T* ComponentType::Cast(Component* component, Id made) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        const Id wanted = Of<T>();
        Answer answer =
            made < table_.size() && wanted < table_[made].size() ? table_[made][wanted] : Unknown;
        if (answer == Unknown) {
            answer = dynamic_cast<T*>(component) ? Yes : No;
            Grow(made, wanted)[wanted] = answer;
        }
        return answer == Yes ? static_cast<T*>(component) : nullptr;
    }
}
