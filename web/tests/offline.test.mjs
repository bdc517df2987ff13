// Offline: every picture comes with the first load, and served from a web
// server the page is an installable web app whose service worker keeps it,
// so that with the server gone it reloads, opens About with every picture
// and runs. Opened from the disk it has no service worker and needs none.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {CloseAfterTest, LaunchBrowser, OpenPage, PageDir, SaveScreenshot, WaitRunEnd} from "./browser.mjs";

const PicturesDir = fileURLToPath(new URL("../../resources/pictures", import.meta.url));
const Types = {".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
               ".webmanifest": "application/manifest+json"};

// A static server of the page's folder on this machine, as any host would serve it
// (headers: what it adds to every answer, such as how long a file may be kept);
// stopped after the test at the latest.
function Serve(folder = PageDir, headers = {}) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/$/, "/index.html");
        const file = path.join(folder, path.normalize(name));
        if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {"Content-Type": Types[path.extname(file)] || "application/octet-stream", ...headers});
        response.end(fs.readFileSync(file));
    });
    CloseAfterTest(() => Stop(server));
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function Stop(server) {
    server.closeAllConnections();
    return new Promise((resolve) => server.close(resolve));
}

// Every request that failed or was refused, and every error the console shows.
function WatchRequests(page) {
    const failed = [];
    page.on("console", (message) => { if (message.type() === "error") failed.push(message.text()); });
    page.on("requestfailed", (request) => failed.push(`${request.url().slice(0, 80)}: ${request.failure()?.errorText}`));
    page.on("response", (response) => { if (response.status() >= 400) failed.push(`${response.url()}: ${response.status()}`); });
    return failed;
}

// Each picture the page shows (About open): its bytes are the resource file's,
// and its pixels are those the file decodes to in this browser.
async function CheckPictures(page) {
    const shown = await page.evaluate(() => {
        const names = Object.fromEntries(Object.entries(RK2_PICTURES).map(([name, source]) => [source, name]));
        return [...document.querySelectorAll("img")].map((img) => ({id: img.id || img.parentElement.id, name: names[img.src] ?? img.src.slice(0, 60),
                                                                     complete: img.complete, width: img.naturalWidth}));
    });
    assert.deepEqual(shown.map(({id, name}) => `${id}: ${name}`).sort(),
                     ["BitBtn1: glyph-ok.png", "Image1: about.jpg", "ImgProgLogo: logo.jpg", "bbtnCalcStart: glyph-retry.png",
                      "imgEquation: equation.bmp"]);
    for (const {id, name, complete, width} of shown) {
        assert.ok(complete && width > 0, `${id} shows no picture`);
        const file = fs.readFileSync(path.join(PicturesDir, name));
        const same = await page.evaluate(async (picture, base64) => {
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            const kept = Uint8Array.from(atob(RK2_PICTURES[picture].split(",")[1]), (c) => c.charCodeAt(0));
            const pixels = (image) => {
                const canvas = new OffscreenCanvas(image.width, image.height);
                canvas.getContext("2d").drawImage(image, 0, 0);
                return canvas.getContext("2d").getImageData(0, 0, image.width, image.height).data;
            };
            const shownImage = [...document.querySelectorAll("img")].find((img) => img.src === RK2_PICTURES[picture]);
            const fromFile = await createImageBitmap(new Blob([bytes]));
            const a = pixels(shownImage), b = pixels(fromFile);
            return {bytes: kept.length === bytes.length && kept.every((v, i) => v === bytes[i]),
                    pixels: a.length === b.length && a.every((v, i) => v === b[i]), size: [shownImage.naturalWidth, fromFile.width]};
        }, name, file.toString("base64"));
        assert.deepEqual(same, {bytes: true, pixels: true, size: [same.size[1], same.size[1]]}, name);
    }
}

async function OpenAbout(page) {
    await page.click("#ImgProgLogo");
    await page.waitForSelector(".dialog.about #BitBtn1");
}

async function RunsDefaults(page) {
    await page.keyboard.press("Enter");  // OK closes About
    await page.waitForFunction(() => !document.querySelector(".dialog.about"));
    await page.click("#bbtnCalcStart");
    await WaitRunEnd(page);
    assert.equal(await page.evaluate(() => Page.steps), 70);
}

describe("offline", () => {
    let browser;
    before(async () => { browser = await LaunchBrowser(); });
    after(async () => { await browser.close(); });

    test("served, it installs as a web app, and with the server stopped it reloads with every picture and runs", async () => {
        const server = await Serve();
        const origin = `http://127.0.0.1:${server.address().port}`;
        const page = await OpenPage(browser, {url: `${origin}/index.html`});
        const failed = WatchRequests(page);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

        const session = await page.createCDPSession();
        const manifest = await session.send("Page.getAppManifest");
        assert.deepEqual(manifest.errors, []);
        const icons = JSON.parse(manifest.data).icons.map((icon) => [icon.src, icon.sizes]);
        assert.deepEqual(icons, [["pictures/app-icon-128.png", "128x128"], ["pictures/app-icon-256.png", "256x256"]]);
        for (const [src] of icons)
            assert.ok(fs.readFileSync(path.join(PageDir, src)).equals(fs.readFileSync(path.join(PicturesDir, path.basename(src)))), src);
        assert.deepEqual((await session.send("Page.getInstallabilityErrors")).installabilityErrors, []);

        await Stop(server);
        await assert.rejects(fetch(`${origin}/index.html`));  // the server is gone
        await page.reload();
        await page.waitForSelector("body.ready");
        await OpenAbout(page);
        SaveScreenshot(await page.screenshot(), "offline-about.png");
        await CheckPictures(page);
        await RunsDefaults(page);
        // A teacher's link, opened offline: the page from the store, filled and running.
        for (const link of [`${origin}/index.html?a=2&method=heun&run=1`, `${origin}/?a=2&method=heun&run=1`]) {
            await page.goto(link);
            await page.waitForSelector("body.ready");
            assert.equal(await page.$eval("#edParamA", (e) => e.value), "2", link);
            await WaitRunEnd(page);
            assert.ok(await page.evaluate(() => Page.steps > 0), link);
        }
        assert.deepEqual(failed, []);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("a new build on a host that lets files be kept a while: the open page says it is ready, and it is what loads, offline too", async () => {
        // The build in a folder of its own, served with a day's keeping, as many hosts do.
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), "rk2web-build-"));
        fs.cpSync(PageDir, folder, {recursive: true});
        const server = await Serve(folder, {"Cache-Control": "max-age=86400"});
        try {
            const origin = `http://127.0.0.1:${server.address().port}`;
            const page = await OpenPage(browser, {url: `${origin}/index.html?lang=en`});
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
            assert.equal(await page.$("#newVersion"), null, "the first visit is no new version");

            // The new build: a file changed, and so the worker's version.
            const mark = "/* the new build */";
            fs.appendFileSync(path.join(folder, "page.css"), `\n${mark}\n`);
            const worker = path.join(folder, "service-worker.js");
            fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const OfflineVersion = "(\w+)"/, 'const OfflineVersion = "$1-new"'));
            await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
            await page.waitForSelector("#newVersion button.button");
            assert.deepEqual(await page.$eval("#newVersion", (bar) => [bar.getAttribute("role"), bar.textContent]),
                             ["status", "A new version of the page is ready.Reload×"]);
            SaveScreenshot(await page.screenshot(), "offline-new-version.png");

            await page.$eval("#edParamA", (e) => { e.value = "2,5"; });
            await Stop(server);
            await Promise.all([page.waitForNavigation(), page.click("#newVersion button.button")]);
            await page.waitForSelector("body.ready");
            assert.equal(await page.evaluate(() => fetch("page.css").then((answer) => answer.text())).then((css) => css.includes(mark)), true,
                         "the new store holds the old build's file");
            assert.deepEqual(await page.evaluate(() => [Page.parts.edParamA.value, document.documentElement.lang,
                                                        document.getElementById("newVersion")]), ["2,5", "en", null]);
            assert.deepEqual(page.errors, []);
            await page.close();
        } finally {
            await Stop(server);
            fs.rmSync(folder, {recursive: true, force: true});
        }
    });

    test("opened from the disk: no service worker, every picture with the first load", async () => {
        const page = await OpenPage(browser);
        const failed = WatchRequests(page);
        await page.reload();  // watched from its first request
        await page.waitForSelector("body.ready");
        await OpenAbout(page);
        await CheckPictures(page);
        await RunsDefaults(page);
        assert.deepEqual(failed, []);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
