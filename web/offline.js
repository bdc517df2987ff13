// Served from a web server, the page keeps itself for offline use: its
// service worker (service-worker.js) holds every file of the page, so that
// once opened it reloads and runs without the network. Opened from the disk
// (file://) there is no service worker, and none is needed. When a new build
// takes over from the one that served the open page, the page says so and
// offers to reload with the entries as they stand.
"use strict";

if ("serviceWorker" in navigator && (location.protocol === "https:" || location.protocol === "http:")) {
    // A worker that takes over from another is a new build (the first one to take over is not).
    let served = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
        if (served) ShowNewVersion();
        served = true;
    });
    navigator.serviceWorker.register("service-worker.js").catch(() => {});  // the page runs without it
}

function ShowNewVersion() {
    if (document.getElementById("newVersion")) return;
    const bar = document.createElement("div");
    bar.id = "newVersion";
    bar.className = "newversion";
    bar.setAttribute("role", "status");
    document.body.appendChild(bar);
    // Filled once in the page, so that a screen reader says it.
    requestAnimationFrame(() => {
        const text = document.createElement("span");
        text.textContent = PageText("Готова новая версия страницы.");
        const reload = document.createElement("button");
        reload.className = "button";
        reload.textContent = PageText("Обновить");
        reload.addEventListener("click", () => {
            if (Page.module) window.location.href = `${EntriesLink(Page.module)}&lang=${RK2_LANGUAGE}`;
            else window.location.reload();
        });
        const close = document.createElement("button");
        close.className = "closebox";
        close.textContent = "×";
        close.setAttribute("aria-label", PageText("Закрыть"));
        close.addEventListener("click", () => bar.remove());
        bar.append(text, reload, close);
    });
}
