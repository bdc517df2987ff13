// Served from a web server, the page keeps itself for offline use: its
// service worker (service-worker.js) holds every file of the page, so that
// once opened it reloads and runs without the network. Opened from the disk
// (file://) there is no service worker, and none is needed.
"use strict";

if ("serviceWorker" in navigator && (location.protocol === "https:" || location.protocol === "http:"))
    navigator.serviceWorker.register("service-worker.js").catch(() => {});  // the page runs without it
