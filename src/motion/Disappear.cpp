/*
 * Compares approximately, so rounding in the scale can't keep the object alive.
 */
#include "Disappear.h"

#include "platform/core/Scene.h"

void Disappear::Update() {
    if (Math::Approximately(transform().localScale, target)) Destroy(gameObject());
}
