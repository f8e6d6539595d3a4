// The game's download: the wasm fetched here to show its progress, then instantiated; a failed
// download offers to try again, and so does a script that does not come.

// `response`'s body with its bytes counted on the way to the compiler (which starts before the
// last byte is in): `progress(share)` hears each part, `total` bytes being the whole. Its size
// is known from the build, as a compressed response's length is not the wasm's. Without a body
// or a total, or where the browser cannot compile a stream, the whole download at once.
export function counted(response, total, progress, streams = true) {
  if (!response.body || !total || !streams) return response.arrayBuffer();
  const reader = response.body.getReader();
  let got = 0;
  const stream = new ReadableStream({
    pull: (into) =>
      reader.read().then((step) => {
        if (step.done) return into.close();
        got += step.value.length;
        progress(Math.min(1, got / total));
        into.enqueue(step.value);
      }),
  });
  return new Response(stream, { headers: { 'content-type': 'application/wasm' } });
}

// The loading notice's bar and its retry; `build` names the wasm and gives its size. Returns
// Emscripten's instantiateWasm.
export function wasmLoader(build) {
  const loaded = document.getElementById('loaded');
  const loadFailed = document.getElementById('load-failed');
  const retry = document.getElementById('retry');
  const progress = (share) => {
    loaded.style.width = `${(100 * share).toFixed(1)}%`;
    loaded.parentNode.setAttribute('aria-valuenow', Math.round(100 * share));
  };
  const download = () => {
    progress(0);
    return fetch(build.wasm).then((response) => {
      if (!response.ok) {
        const failed = new Error(`HTTP ${response.status}`);
        failed.gone = response.status === 404;
        throw failed;
      }
      const total = build.wasmBytes || Number(response.headers.get('content-length'));
      return counted(response, total, progress, !!WebAssembly.instantiateStreaming);
    });
  };
  // The script itself may not come either: then only the page loaded again can help.
  addEventListener(
    'error',
    (event) => {
      if (event.target?.tagName !== 'SCRIPT') return;
      retry.onclick = () => location.reload();
      loadFailed.hidden = false;
    },
    true,
  );
  return (imports, receive) => {
    const attempt = () => {
      loadFailed.hidden = true;
      download()
        .then((wasm) =>
          wasm instanceof Response
            ? WebAssembly.instantiateStreaming(wasm, imports)
            : WebAssembly.instantiate(wasm, imports),
        )
        .then(
          (made) => receive(made.instance, made.module),
          (error) => {
            console.warn('lanechase: the game could not be downloaded', error);
            // A build replaced while this page loaded is gone for good: the page loads the new.
            retry.onclick = error.gone ? () => location.reload() : attempt;
            loadFailed.hidden = false;
          },
        );
    };
    attempt();
    return {};
  };
}
