// The offline copy: on its first visit the page installs this worker, which keeps every file of
// this build in a cache named for its version, and then answers from there, so the game starts
// and plays with no network. A new build (a new version here) is fetched in the background and
// takes over on the next start, once no page of the old one is open; the save is in IndexedDB,
// which this worker never touches.
const VERSION = "@VERSION@";
const CACHE = "dressup-" + VERSION;
const FILES = @FILES@;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) =>
        cache.addAll(FILES.map((name) => new Request(name, {cache: "reload"})))));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(
        names.filter((name) => name.startsWith("dressup-") && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    // The page's own address may carry a query (?autoplay): the page is the same file.
    const navigation = request.mode === "navigate";
    event.respondWith(caches.open(CACHE).then((cache) =>
        cache.match(navigation ? "index.html" : request, {ignoreSearch: navigation}).then((hit) => hit || fetch(request))));
});
