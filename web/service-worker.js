// Keeps every file of the page (OfflineFiles, written in front of this file
// by build-web.sh with a version that changes with any of them) and answers
// from that store first: the page reloads and runs offline once opened. A new
// build is a new version; its worker fills a store of its own and drops the
// old ones when it takes over (the open page then says a new version is ready).
"use strict";

const Store = `rk2demo-${OfflineVersion}`;

// Each file from the server itself, past the browser's HTTP cache: a host that
// lets files be kept a while would otherwise fill the new store with the old build.
self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(Store).then((store) => store.addAll(OfflineFiles.map((file) => new Request(file, {cache: "reload"}))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("rk2demo-") && name !== Store).map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    event.respondWith(caches.open(Store)
        .then((store) => store.match(event.request, {ignoreSearch: true}))
        .then((kept) => kept || fetch(event.request)));
});
