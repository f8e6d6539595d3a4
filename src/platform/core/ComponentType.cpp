/*
 * Numbers the component classes from 0 and enlarges the answer table on demand.
 */
#include "ComponentType.h"

ComponentType::Id ComponentType::Next() {
    static Id next = 0;
    return next++;
}

std::vector<ComponentType::Answer>& ComponentType::Grow(Id made, Id wanted) {
    if (made >= table_.size()) table_.resize(made + 1);
    std::vector<Answer>& answers = table_[made];
    // Asking for 5 makes a shorter row six long.
    if (wanted >= answers.size()) answers.resize(wanted + 1, Unknown);
    return answers;
}
