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

    test("the entries come back as a link that fills them again, and as command lines", async () => {
        const page = await OpenPage(browser);
        const typed = {edParamA: "2,5", edXmin: "-7", edXmax: "7,25", edYmin: "-8", edYmax: "9", edTime: " 3,5 ",
                       edX0: "0,125", edY0: "-4,75", edLocDifParam: "1E-6", cspedStepsNum: "250", edStartStep: "0,002",
                       edBordAqq: "1e-5"};
        await page.evaluate((entries) => {
            for (const [name, text] of Object.entries(entries)) Page.parts[name].value = text;
            Page.parts.rgrMetChoose1.checked = true;
        }, typed);
        const values = "a=2.5&xmin=-7&xmax=7.25&ymin=-8&ymax=9&time=3.5&x0=0.125&y0=-4.75&tol=1E-6&steps=250&h0=0.002" +
                       "&border=1e-5&method=heun";
        const link = await page.evaluate(() => EntriesLink(Page.module));
        assert.equal(link, `${Address}?${values}`);
        assert.equal(await page.evaluate(() => EntriesCommandLine(Page.module, "rk2trace")),
                     "rk2trace --a 2.5 --xmin -7 --xmax 7.25 --ymin -8 --ymax 9 --time 3.5 --x0 0.125 --y0 -4.75 " +
                     "--tol 1E-6 --steps 250 --h0 0.002 --border 1e-5 --method heun");
        assert.equal(await page.evaluate(() => EntriesCommandLine(Page.module, "rk2demo")).then((l) => l.split(" ")[0]),
                     "rk2demo");
        await page.goto(link);
        await page.waitForSelector("body.ready");
        assert.deepEqual(await EntryTexts(page), {...typed, edTime: "3,5"});
        assert.equal(await Method(page), 1);
        assert.deepEqual(await Dialogs(page), []);
        await page.close();
    });
});
