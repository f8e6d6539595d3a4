#include "ComponentType.h"

ComponentType::Id ComponentType::Next() {
    static Id next = 0;
    return next++;
}

std::vector<ComponentType::Answer>& ComponentType::AnswersFor(Id made, Id wanted) {
    // Facts about classes, not engine state: they hold across Engine::Reset.
    static std::vector<std::vector<Answer>> table;
    if (made >= table.size()) table.resize(made + 1);
    std::vector<Answer>& answers = table[made];
    if (wanted >= answers.size()) answers.resize(wanted + 1, Unknown);
    return answers;
}
