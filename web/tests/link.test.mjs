// The page's address as a run handed out: the entries and the method filled
// from it, run=1 pressing Start, what does not read answered with the
// message a press gives after the entries are filled; and the entries given
// back as a link and as command lines.
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {LaunchBrowser, OpenPage, PageDir, WaitRunEnd} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

const Address = `file://${PageDir}/index.html`;
const Entries = ["edParamA", "edXmin", "edXmax", "edYmin", "edYmax", "edTime", "edX0", "edY0", "edLocDifParam",
                 "cspedStepsNum", "edStartStep", "edBordAqq"];

function EntryTexts(page) {
    return page.evaluate((names) => Object.fromEntries(names.map((name) => [name, Page.parts[name].value])), Entries);
}

function Method(page) {
    return page.evaluate(() => Number(Page.parts.rgrMetChoose.querySelector("input:checked").value));
}

function Dialogs(page) {
    return page.$$eval(".dialog.message #messageText", (texts) => texts.map((t) => t.textContent));
}

const Defaults = {edParamA: "1,0", edXmin: "-5", edXmax: "5", edYmin: "-6", edYmax: "6", edTime: "8", edX0: "0,0",
                  edY0: "-5,5", edLocDifParam: "0,0001", cspedStepsNum: "100", edStartStep: "0,001", edBordAqq: "0,0001"};

describe("the page's address", () => {
    test("fills every entry and the method, in the browser's decimal separator", async () => {
        const cases = [
            {query: "?a=2.5&xmin=-7&xmax=7.25&ymin=-8&ymax=9&time=3.5&x0=0.125&y0=-4.75&tol=1e-6&steps=250&h0=0.002" +
                     "&border=1E-5&method=heun",
             entries: {edParamA: "2,5", edXmin: "-7", edXmax: "7,25", edYmin: "-8", edYmax: "9", edTime: "3,5",
                       edX0: "0,125", edY0: "-4,75", edLocDifParam: "1e-6", cspedStepsNum: "250", edStartStep: "0,002",
                       edBordAqq: "1E-5"},
             method: 1},
            {query: "?a=2&method=heun&tol=1e-6", entries: {...Defaults, edParamA: "2", edLocDifParam: "1e-6"}, method: 1},
            {query: "?method=midpoint&y0=%2D4.5", entries: {...Defaults, edY0: "-4,5"}, method: 0},
            // The spin edit holds its bounds, as once the focus leaves it.
            {query: "?steps=0", entries: {...Defaults, cspedStepsNum: "1"}, method: 0},
            {query: "", entries: Defaults, method: 0},
        ];
        const page = await OpenPage(browser);
        for (const {query, entries, method} of cases) {
            await page.goto(Address + query);
            await page.waitForSelector("body.ready");
            assert.deepEqual(await EntryTexts(page), entries, query);
            assert.equal(await Method(page), method, query);
            assert.deepEqual(await Dialogs(page), [], query);
            assert.equal(await page.evaluate(() => Page.running || Page.steps > 0), false, query);
        }
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("run=1 presses Start once the page is ready, with what the address filled in", async () => {
        // rk2trace --a 2 --method heun --tol 1e-6 --summary: --steps 1000: accepted=256.
        const page = await OpenPage(browser, {url: `${Address}?a=2&method=heun&tol=1e-6&steps=1000&run=1`});
        await page.waitForFunction(() => Page.lastRun !== undefined, {polling: 20, timeout: 60000});
        await WaitRunEnd(page);
        assert.equal(await page.evaluate(() => Page.steps), 256);
        assert.deepEqual(await Dialogs(page), []);
        await page.close();
    });

    test("what does not read fills its entry, then gets the syntax message, and nothing runs", async () => {
        const syntax = "Синтаксические ошибки во введённых данных!!!";
        const cases = [
            {query: "?a=abc&tol=1e-6&method=heun&run=1", entries: {...Defaults, edParamA: "abc", edLocDifParam: "1e-6"}, method: 1},
            {query: "?a=1,5&run=1", entries: {...Defaults, edParamA: "1,5"}, method: 0},
            {query: "?tol=1e-6&frobnicate=1&run=1", entries: {...Defaults, edLocDifParam: "1e-6"}, method: 0},
            {query: "?method=rk4&a=3", entries: {...Defaults, edParamA: "3"}, method: 0},
            {query: "?run=yes", entries: Defaults, method: 0},
        ];
        const page = await OpenPage(browser);
        for (const {query, entries, method} of cases) {
            await page.goto(Address + query);
            await page.waitForSelector("body.ready");
            await page.waitForSelector(".dialog.message #messageText", {timeout: 10000});
            assert.deepEqual(await Dialogs(page), [syntax], query);
            assert.deepEqual(await EntryTexts(page), entries, query);
            assert.equal(await Method(page), method, query);
            await new Promise((done) => setTimeout(done, 200));
            assert.equal(await page.evaluate(() => Page.running || Page.steps > 0), false, query);
        }
        await page.close();
    });

    test("a set that makes no sense, run=1, gets the message a press gives", async () => {
        const page = await OpenPage(browser, {url: `${Address}?xmin=5&run=1`});
        await page.waitForSelector(".dialog.message #messageText", {timeout: 10000});
        assert.deepEqual(await Dialogs(page), ["Введённые данные не имеют смысла!!!"]);
        await page.close();
    });

    // Each way the text can go: taken by the clipboard, or kept from it.
    const Clipboards = {
        taken: () => { navigator.clipboard.writeText = async (text) => { window.copiedText = text; }; },
        refused: () => { navigator.clipboard.writeText = () => Promise.reject(new DOMException("denied", "NotAllowedError")); },
    };

    test("«Ссылка на эти данные» copies a link that opens the page filled and running; the box gives the command lines", async () => {
        const page = await OpenPage(browser);
        const typed = {edParamA: "2,5", edXmin: "-7", edXmax: "7,25", edYmin: "-8", edYmax: "9", edTime: " 3,5 ",
                       edX0: "0,125", edY0: "-4,75", edLocDifParam: "1E-6", cspedStepsNum: "250", edStartStep: "0,002",
                       edBordAqq: "1e-5"};
        await page.evaluate((entries) => {
            for (const [name, text] of Object.entries(entries)) Page.parts[name].value = text;
            Page.parts.rgrMetChoose1.checked = true;
        }, typed);
        const options = "--a 2.5 --xmin -7 --xmax 7.25 --ymin -8 --ymax 9 --time 3.5 --x0 0.125 --y0 -4.75 " +
                        "--tol 1E-6 --steps 250 --h0 0.002 --border 1e-5 --method heun";
        const link = `${Address}?a=2.5&xmin=-7&xmax=7.25&ymin=-8&ymax=9&time=3.5&x0=0.125&y0=-4.75&tol=1E-6&steps=250` +
                     "&h0=0.002&border=1e-5&method=heun&run=1";
        const lines = `\n\nТот же расчёт в окне программы и в rk2trace:\nrk2demo ${options} --start\nrk2trace ${options}`;
        const expected = {
            taken: `Ссылка, которая открывает страницу с этими данными, скопирована в буфер обмена:\n${link}${lines}`,
            refused: "Браузер не даёт положить ссылку в буфер обмена. Ссылка, которая открывает страницу с этими данными:\n" +
                     `${link}${lines}`,
        };
        for (const [way, install] of Object.entries(Clipboards)) {
            await page.evaluate(install);
            await page.evaluate(() => { window.copiedText = null; });
            await page.focus("#chartGlobDiff");
            await page.keyboard.press("ContextMenu");
            const item = await page.waitForSelector("#popupMenu [role=menuitem]::-p-text(Ссылка на эти данные)");
            await item.click();
            await page.waitForSelector(".dialog.message #messageText");
            assert.deepEqual(await Dialogs(page), [expected[way]], way);
            assert.equal(await page.evaluate(() => window.copiedText), way === "taken" ? link : null, way);
            await page.keyboard.press("Escape");
        }
        // The link, opened, fills the entries as they were typed and runs them.
        await page.goto(link);
        await page.waitForSelector("body.ready");
        assert.deepEqual(await EntryTexts(page), {...typed, edTime: "3,5"});
        assert.equal(await Method(page), 1);
        await WaitRunEnd(page);
        assert.equal(await page.evaluate(() => Page.steps > 0), true);
        assert.deepEqual(await Dialogs(page), []);
        // In English, the link and the lines keep the language.
        await page.goto(`${Address}?lang=en&a=2`);
        await page.waitForSelector("body.ready");
        await page.evaluate(Clipboards.taken);
        await page.focus("#chartDiff");
        await page.keyboard.press("ContextMenu");
        await (await page.waitForSelector("#popupMenu [role=menuitem]::-p-text(Link to these data)")).click();
        await page.waitForSelector(".dialog.message #messageText");
        const english = `${Address}?a=2&xmin=-5&xmax=5&ymin=-6&ymax=6&time=8&x0=0.0&y0=-5.5&tol=0.0001&steps=100` +
                        "&h0=0.001&border=0.0001&method=midpoint&run=1&lang=en";
        assert.equal(await page.evaluate(() => window.copiedText), english);
        assert.match((await Dialogs(page))[0], /^The link that opens the page with these data is on the clipboard:\n/);
        assert.match((await Dialogs(page))[0], / --start --lang en\nrk2trace .* --lang en$/);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
