// The least a first frame can cost: the process starts, an empty scene runs one frame in the
// headless host, and it ends. What `lanechase play --headless --frames 1` is measured against
// (bench/run counts the instructions of both under valgrind).
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"

int main() {
    Scene scene;
    HeadlessHost host(scene);
    host.RunFrame();
    return 0;
}
