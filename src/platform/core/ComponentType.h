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
    // The answers for the classes made as `made`, by the class asked about.
    static std::vector<Answer>& AnswersFor(Id made, Id wanted);
};

template <class T>
T* ComponentType::Cast(Component* component, Id made) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        const Id wanted = Of<T>();
        std::vector<Answer>& answers = AnswersFor(made, wanted);
        if (answers[wanted] == Unknown) {
            answers[wanted] = dynamic_cast<T*>(component) ? Yes : No;
        }
        return answers[wanted] == Yes ? static_cast<T*>(component) : nullptr;
    }
}
