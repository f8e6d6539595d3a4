// The page offline: scripts/web-build puts `version` (a hash of the page's files) and `files`
// (their names) above this. A new build installs beside the running one and takes over at
// once, but a page already open has all of its code and plays on; the next visit loads the
// new build. Then the old build's cache goes.
const cacheName = `lanechase-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((name) => new Request(name, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith('lanechase-') && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      ),
  );
});

// The page's words (?autopilot, a shared link's tags) do not make another page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
      .then((kept) => kept || fetch(request)),
  );
});
