// The browser's language: the page reads numbers in it, so its default
// entries are written in it too (as the window writes them for its locale),
// and Start runs them as they are. Chromium in English and Russian, and
// Debian's Firefox ESR in English where it is installed.
import {describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {CloseAfterTest, LaunchBrowser, OpenPage, PageDir, WaitBound, WaitRunEnd} from "./browser.mjs";

const Point = {edParamA: "1.0", edTime: "8", edBordAqq: "0.0001", edXmin: "-5", edYmin: "-6", edXmax: "5", edYmax: "6",
               edX0: "0.0", edY0: "-5.5", edStartStep: "0.001", edLocDifParam: "0.0001"};
const Comma = Object.fromEntries(Object.entries(Point).map(([name, text]) => [name, text.replace(".", ",")]));

const Languages = [
    {lang: "en-US", entries: Point},
    {lang: "ru-RU", entries: Comma},
    {lang: "de-DE", entries: Comma},
];

async function EntriesOf(page) {
    return page.evaluate((names) => Object.fromEntries(names.map((name) => [name, document.getElementById(name).value])),
                         Object.keys(Point));
}

// Start with the entries as the page shows them: the default run (70 steps, as
// rk2trace reports), no message box.
async function DefaultsRun(page) {
    await page.click("#bbtnCalcStart");
    await WaitRunEnd(page);
    assert.equal(await page.$$eval(".dialog", (boxes) => boxes.map((box) => box.textContent).join()), "");
    assert.equal(await page.evaluate(() => Page.steps), 70);
}

describe("the default entries in the browser's language", () => {
    for (const {lang, entries} of Languages) {
        test(`chromium in ${lang}: written with its decimal separator, and Start runs them`, async () => {
            const browser = await LaunchBrowser({lang});
            try {
                const page = await OpenPage(browser);
                assert.equal(await page.evaluate(() => new Intl.NumberFormat().resolvedOptions().locale), lang);
                assert.deepEqual(await EntriesOf(page), entries);
                await DefaultsRun(page);
                // A text in the other separator is still refused in this language.
                await page.$eval("#edY0", (element, text) => { element.value = text; }, entries.edY0.includes(",") ? "-5.5" : "-5,5");
                await page.click("#bbtnCalcStart");
                await page.waitForSelector(".dialog.message #messageText");
                assert.equal(await page.$eval("#messageText", (e) => e.textContent), "Синтаксические ошибки во введённых данных!!!");
                assert.deepEqual(page.errors, []);
            } finally {
                await browser.close();
            }
        });
    }

    const firefox = process.env.RK2_FIREFOX || "/usr/bin/firefox-esr";
    test("Firefox ESR in English: the same entries, and Start runs them", {skip: !fs.existsSync(firefox) && `no ${firefox}`}, async () => {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rk2web-firefox-"));
        const browser = await puppeteer.launch({
            browser: "firefox", executablePath: firefox, headless: true, userDataDir: profile,
            extraPrefsFirefox: {"intl.locale.requested": "en-US", "security.fileuri.strict_origin_policy": false},
            env: {...process.env, LANG: "en_US.UTF-8", LANGUAGE: "en"},
        });
        CloseAfterTest(() => browser.close());
        try {
            const page = await browser.newPage();
            await page.setViewport({width: 850, height: 612});
            const errors = [];
            page.on("pageerror", (error) => errors.push(error));
            await page.goto(`file://${PageDir}/index.html`);
            await page.waitForSelector("body.ready", {timeout: WaitBound});
            assert.equal(await page.evaluate(() => new Intl.NumberFormat().resolvedOptions().locale), "en-US");
            assert.deepEqual(await EntriesOf(page), Point);
            await DefaultsRun(page);
            assert.deepEqual(errors, []);
        } finally {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
        }
    });
});
