// Debian's chromium, headless, driven through puppeteer-core: a fresh profile
// each time, nothing fetched from the network, the page opened from the disk.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import * as nodeTest from "node:test";
import puppeteer from "puppeteer-core";

export const PageDir = process.env.RK2_WEB_DIR || fileURLToPath(new URL("../../build/web", import.meta.url));
export const EvidenceDir = process.env.RK2_WEB_EVIDENCE || path.resolve(PageDir, "../web-test-artifacts");

// The page's tests take test, before and after from here (describe is node's):
// each has a bound, a guard against a hang and no measure of speed, far above
// what it takes on a loaded machine; a wait inside a test has a bound a little
// below it, to say what it waited for. What a test opened (its pages, servers,
// browsers) is closed after it however it ends: failed, or past its bound.
export const TestBound = 5 * 60 * 1000;
export const WaitBound = 4 * 60 * 1000;
export {describe} from "node:test";
let opened = null;  // what the running test has to close, newest first

// Closes, after the running test, what close() ends.
export function CloseAfterTest(close) {
    if (opened) opened.unshift(close);
}

async function CloseOpened() {
    const closes = opened ?? [];
    opened = null;
    for (const close of closes) {
        try {
            await close();
        } catch {
            // gone already
        }
    }
}

export function test(name, options, fn) {
    if (typeof options === "function") [options, fn] = [{}, options];
    return nodeTest.test(name, {timeout: TestBound, ...options}, async (t) => {
        opened = [];
        t.after(CloseOpened);
        return fn(t);
    });
}
export const before = (fn, options = {}) => nodeTest.before(fn, {timeout: TestBound, ...options});
export const after = (fn, options = {}) => nodeTest.after(fn, {timeout: TestBound, ...options});

// lang: the browser's language, which the page reads numbers in (Russian unless asked);
// scrollBars: classic scroll bars that take room, as a desktop shows them.
export async function LaunchBrowser({lang = "ru-RU", scrollBars = false} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rk2web-chromium-"));
    const browser = await puppeteer.launch({
        ignoreDefaultArgs: scrollBars ? ["--hide-scrollbars"] : [],
        executablePath: process.env.RK2_CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--no-first-run", `--user-data-dir=${profile}`, `--lang=${lang}`,
               "--allow-file-access-from-files"],
        env: {...process.env, LANG: `${lang.replace("-", "_")}.UTF-8`, LANGUAGE: lang.split("-")[0]},
    });
    browser.rk2Lang = lang;
    CloseAfterTest(() => browser.close());
    // The profile goes once the browser has ended.
    browser.process().once("exit", () => fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5}));
    return browser;
}

// A page of the browser edition, loaded and laid out, at the given pixel ratio.
export async function OpenPage(browser, {ratio = 1, url = `file://${PageDir}/index.html`} = {}) {
    const page = await browser.newPage();
    CloseAfterTest(() => page.close());
    page.setDefaultTimeout(WaitBound);
    await page.setViewport({width: 850, height: 612, deviceScaleFactor: ratio});
    const errors = [];
    page.on("pageerror", (error) => errors.push(error));
    // The browser's language, which the page reads numbers in (Russian has a decimal comma).
    const session = await page.createCDPSession();
    await session.send("Emulation.setLocaleOverride", {locale: browser.rk2Lang || "ru-RU"});
    page.errors = errors;
    await page.goto(url);
    await page.waitForSelector("body.ready");
    return page;
}

export async function WaitRunEnd(page, timeout = WaitBound) {
    await page.waitForFunction(() => !Page.running, {timeout, polling: 20});
}

// Until a press of «Стоп» would count: the press that started the run is
// then no longer part of a double click (rules/RunInput.h).
export async function WaitPressCounts(page) {
    await page.waitForFunction(() => Page.module.ccall("rk2_press_counts", "number", ["number", "number", "number"],
                                                       [1, 0, performance.now() - Page.startPressAt]) === 1, {polling: 20});
}

// Until every chart shows all it has been given: a frame paints a bounded
// share, and a view of the run record comes back from the worker later.
export async function WaitDrawn(page) {
    await page.waitForFunction(() => TChart.AllDrawn(), {polling: "raf", timeout: WaitBound});
}

// Until the page's own timers set by now with no longer a delay than the
// chart's long press (the press itself's) have fired: a timer set later with
// the same delay fires after them.
export async function WaitLongPressDelay(page) {
    await page.evaluate(() => new Promise((done) => setTimeout(done, TChart.LongPressMilliseconds)));
}

// Counts the canvas pixels of each colour asked for (as "r,g,b").
export function CountColours(page, canvasId, colours) {
    return page.evaluate((id, wanted) => {
        const canvas = document.getElementById(id);
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const counts = Object.fromEntries(wanted.map((c) => [c, 0]));
        for (let i = 0; i < data.length; i += 4) {
            const key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
            if (key in counts) counts[key]++;
        }
        return counts;
    }, canvasId, colours);
}

export function SaveScreenshot(buffer, name) {
    fs.mkdirSync(EvidenceDir, {recursive: true});
    fs.writeFileSync(path.join(EvidenceDir, name), buffer);
}
