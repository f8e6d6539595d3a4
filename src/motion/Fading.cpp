#include "Fading.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/RichText.h"

void Fading::Start() {
    text = GetComponent<RichText>();
    if (!text) Log::Fatal("Fading on " + gameObject().name + " has no rich text label to fade");
    time = fadingTime;
}

void Fading::Update() {
    // A fade of no length would divide by zero; its label simply shows clear for its one frame.
    const float alpha = fadingTime > 0 ? time / fadingTime : 0;
    text->color = Color(baseColor.r, baseColor.g, baseColor.b, alpha);
    if (time <= 0) Destroy(gameObject());
    time -= Time::deltaTime;
}
