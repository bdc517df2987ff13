// Debian's chromium, headless, driven through puppeteer-core: a fresh profile
// each time, nothing fetched from the network, the page opened from the disk.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

export const PageDir = process.env.RK2_WEB_DIR || fileURLToPath(new URL("../../build/web", import.meta.url));
export const EvidenceDir = process.env.RK2_WEB_EVIDENCE || path.resolve(PageDir, "../web-test-artifacts");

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
    // The profile goes once the browser has ended.
    browser.process().once("exit", () => fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5}));
    return browser;
}

// A page of the browser edition, loaded and laid out, at the given pixel ratio.
export async function OpenPage(browser, {ratio = 1, url = `file://${PageDir}/index.html`} = {}) {
    const page = await browser.newPage();
    await page.setViewport({width: 850, height: 594, deviceScaleFactor: ratio});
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

export async function WaitRunEnd(page, timeout = 60000) {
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
    await page.waitForFunction(() => TChart.AllDrawn(), {polling: "raf", timeout: 30000});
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
