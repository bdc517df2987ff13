// What a screen reader finds in the page, in Debian's headless chromium: axe
// finds nothing serious, the charts are named pictures described by the
// run, a run's end is announced once in the words of the C++ rule, and F1
// opens the About window.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {AxeViolations, Blocking, Listed} from "./axe.mjs";
import {LaunchBrowser, OpenPage, SaveScreenshot, WaitPressCounts, WaitRunEnd} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

async function AssertAxeClean(page, when) {
    const blocking = Blocking(await AxeViolations(page));
    assert.deepEqual(blocking, [], `axe, ${when}:\n${Listed(blocking)}`);
}

// Counts every text the live region is given from now on.
function WatchAnnouncements(page) {
    return page.evaluate(() => {
        window.announced = [];
        const region = document.getElementById("runAnnouncement");
        new MutationObserver(() => region.textContent && announced.push(region.textContent))
            .observe(region, {childList: true, characterData: true, subtree: true});
    });
}

// The words a fresh module of the page's script gives for the parameter set
// of the page's last press: the run made again in it, the whole run or its
// first `rows` steps (then as if stopped with Esc, or the «Стоп» button when
// cause is 1), in Russian symbols.
function ReferenceWords(page, rows = null, cause = 0) {
    return page.evaluate(async (wanted, cause) => {
        const at = Page.module.ccall("rk2_params", "number", [], []) >> 3;
        const params = Page.module.HEAPF64.slice(at, at + Page.module._rk2_params_width());
        const width = Page.module._rk2_report_width();
        const batches = [];
        const runner = await Rk2Module({onBatch: (batch) => batches.push(batch)});
        const pointer = runner._malloc(params.length * 8);
        runner.HEAPF64.set(params, pointer >> 3);
        if (wanted === null) runner.ccall("rk2_run", "number", ["number"], [pointer]);
        else {
            // A stopped run ends right after its last report: one slice of that many reports.
            runner.ccall("rk2_run_begin", null, ["number"], [pointer]);
            runner.ccall("rk2_run_slice", "number", ["number"], [wanted]);
            runner.ccall("rk2_run_post", null, [], []);
        }
        const summaryAt = runner.ccall("rk2_run_summary", "number", [], []) >> 2;
        const summary = Array.from(runner.HEAP32.subarray(summaryAt, summaryAt + 3));

        const words = await Rk2Module();
        words.ccall("rk2_set_symbols", null, ["string", "string", "string", "string"], [",", "-", "+", "E"]);
        const paramsPlace = words._malloc(params.length * 8);
        words.HEAPF64.set(params, paramsPlace >> 3);
        words.ccall("rk2_words_run_started", null, ["number"], [paramsPlace]);
        const all = new Float64Array(batches.reduce((n, b) => n + b.length, 0));
        batches.reduce((offset, b) => (all.set(b, offset), offset + b.length), 0);
        const taken = wanted === null ? all : all.subarray(0, wanted * width);
        const place = words._malloc(taken.length * 8);
        words.HEAPF64.set(taken, place >> 3);
        words.ccall("rk2_words_add", null, ["number", "number"], [place, taken.length / width]);
        return {
            announcement: wanted === null
                ? words.ccall("rk2_words_run_ended", "string", ["number", "number", "number"], summary)
                : words.ccall("rk2_words_run_stopped", "string", ["number", "number", "number"], [cause, summary[1], summary[2]]),
            charts: [0, 1, 2].map((chart) => words.ccall("rk2_words_chart", "string", ["number"], [chart])),
        };
    }, rows, cause);
}

// Each chart as the accessibility tree has it.
async function ChartNodes(page) {
    const nodes = [];
    for (const id of ["chartPath", "chartDiff", "chartGlobDiff"]) {
        const node = await page.accessibility.snapshot({root: await page.$(`#${id}`), interestingOnly: false});
        nodes.push({role: node.role, name: node.name, description: node.description});
    }
    return nodes;
}

describe("the page for a screen reader", () => {
    test("axe finds no serious or critical violation: loaded, with About, with a message box, after a run", async () => {
        const page = await OpenPage(browser);
        await AssertAxeClean(page, "after load");
        // Loaded, not even a moderate or minor one (a page needs its heading).
        const all = await AxeViolations(page);
        assert.deepEqual(all, [], `axe, after load:\n${Listed(all)}`);
        await page.keyboard.press("F1");
        await page.waitForSelector(".dialog.about");
        await AssertAxeClean(page, "with the About window open");
        await page.keyboard.press("Enter");
        await page.$eval("#edXmin", (entry) => { entry.value = "x"; });
        await page.click("#bbtnCalcStart");
        await page.waitForSelector(".dialog.message");
        await AssertAxeClean(page, "with a message box open");
        await page.click(".dialog.message .ok");
        await page.$eval("#edXmin", (entry) => { entry.value = "-5"; });
        await page.click("#bbtnCalcStart");
        await WaitRunEnd(page);
        await AssertAxeClean(page, "after a default run");
        await page.close();
    });

    test("a run's end, however it comes, is announced once in the C++ rule's words; the charts are described by it", async () => {
        const cases = [
            {what: "a default run", entries: {}},
            {what: "a floating-point fault", entries: {edParamA: "0"}},
            {what: "the step budget spent", entries: {cspedStepsNum: "20"}},
            {what: "Esc", entries: {edLocDifParam: "1E-16", cspedStepsNum: "1000000000"}, esc: true,
             said: /^Расчёт остановлен клавишей Esc\. Шагов принято: \d+, отвергнуто: \d+\. Глобальная погрешность в конце: /},
            {what: "the «Стоп» button", entries: {edLocDifParam: "1E-16", cspedStepsNum: "1000000000"}, stopButton: true,
             said: /^Расчёт остановлен кнопкой «Стоп»\. Шагов принято: \d+, отвергнуто: \d+\. Глобальная погрешность в конце: /},
        ];
        for (const {what, entries, esc, stopButton, said} of cases) {
            const page = await OpenPage(browser);
            const titles = await page.evaluate(() => ["chartPath", "chartDiff", "chartGlobDiff"].map((name) => Page.charts[name].config.title));
            for (const [name, text] of Object.entries(entries)) await page.$eval(`#${name}`, (e, t) => { e.value = t; }, text);
            await WatchAnnouncements(page);
            await page.click("#bbtnCalcStart");
            if (esc) {
                await page.waitForFunction(() => Page.steps > 1000, {polling: 20});
                // The line under the charts shows where the run stands, as it goes on.
                const progress = /^Идёт расчёт: t = [\d,]+(E[-+]\d+)?, шагов принято: (\d+), отвергнуто: (\d+), текущий шаг [\d,E+-]+\.$/;
                await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById("labRunState").textContent),
                                           {polling: 50}, progress.source);
                const first = (await page.$eval("#labRunState", (e) => e.textContent)).match(progress);
                await page.waitForFunction((text) => document.getElementById("labRunState").textContent !== text, {polling: 50},
                                           first[0]);
                const later = (await page.$eval("#labRunState", (e) => e.textContent)).match(progress);
                assert.ok(later && Number(later[2]) > Number(first[2]), `${first[0]} → ${later && later[0]}`);
                await page.keyboard.press("Escape");
            }
            if (stopButton) {
                await page.waitForFunction(() => Page.steps > 1000, {polling: 20});
                await WaitPressCounts(page);
                await page.click("#bbtnCalcStart");
            }
            await WaitRunEnd(page);
            // The fault's box makes the page behind it inert: read the charts once it is closed.
            if (await page.$(".dialog.message")) {
                await page.click(".dialog.message .ok");
                await page.waitForFunction(() => !document.querySelector(".dialog"));
            }
            const stopped = esc || stopButton;
            const expected = await ReferenceWords(page, stopped ? await page.evaluate(() => Page.steps) : null, stopButton ? 1 : 0);
            if (said) assert.match(expected.announcement, said, what);
            assert.equal(await page.$eval("#runAnnouncement", (r) => r.getAttribute("aria-live")), "polite");
            // The start is said too; the end's words stay on the line under the charts.
            assert.deepEqual(await page.evaluate(() => announced), ["Расчёт начат.", expected.announcement], what);
            assert.equal(await page.$eval("#labRunState", (e) => e.textContent), expected.announcement, what);
            assert.deepEqual(await ChartNodes(page), titles.map((title, i) => ({
                role: "image", name: title.replace(/\s+/g, " ").trim(), description: expected.charts[i]})), what);
            await page.close();
        }
    });

    test("F1 opens the About window, a modal dialog named by its caption, read whole; not a second time over it", async () => {
        const page = await OpenPage(browser);
        await page.keyboard.press("F1");
        await page.waitForSelector(".dialog.about");
        const about = await page.accessibility.snapshot({root: await page.$(".dialog.about"), interestingOnly: false});
        const [caption, description] = await page.evaluate(() => [RK2_LAYOUT.about.caption, RK2_LAYOUT.accessible.about]);
        assert.deepEqual([about.role, about.name, about.modal, about.description], ["dialog", caption, true, description]);
        assert.equal(await page.evaluate(() => document.activeElement.id), "BitBtn1");
        SaveScreenshot(await page.screenshot(), "about-from-f1.png");
        await page.keyboard.press("F1");
        assert.equal(await page.$$eval(".dialog", (d) => d.length), 1);
        await page.close();
    });

    test("entries carry their group's caption, the spin edit its value and bounds, the method its group", async () => {
        const page = await OpenPage(browser);
        const node = async (selector) => page.accessibility.snapshot({root: await page.$(selector), interestingOnly: false});
        const groups = await page.evaluate(() => RK2_LAYOUT.accessible.entryGroups.map(({caption, entries}) =>
            ({caption: document.getElementById(caption).textContent, entries})));
        for (const {caption, entries} of groups)
            for (const entry of entries) assert.equal((await node(`#${entry}`)).description, caption, entry);
        await page.focus("#cspedStepsNum");
        await page.keyboard.press("ArrowUp");
        const spin = await node("#cspedStepsNum");
        const layout = await page.evaluate(() => RK2_LAYOUT.main.spinEdit);
        assert.deepEqual([spin.role, spin.valuemin, spin.valuemax],
                         ["spinbutton", layout.minimum, layout.maximum]);
        assert.equal(await page.$eval("#cspedStepsNum", (e) => e.getAttribute("aria-valuenow")),
                     String(layout.value + layout.increment));
        const radio = await node("#rgrMetChoose");
        assert.deepEqual([radio.role, radio.name], ["radiogroup", await page.evaluate(() => RK2_LAYOUT.main.radioGroup.caption)]);
        await page.close();
    });
});
