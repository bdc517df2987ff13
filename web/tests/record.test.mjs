// The browser edition keeps its run in the run record in its worker: the
// page's memory stays flat however long the run, the pictures drawn from the
// record look as those drawn from every step, the axes follow every step, and
// a stop keeps every report made before it.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {LaunchBrowser, OpenPage, SaveScreenshot, WaitRunEnd, WaitDrawn} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

async function StartRun(page, tolerance, budget) {
    await page.$eval("#edLocDifParam", (e, v) => { e.value = v; }, tolerance);
    await page.$eval("#cspedStepsNum", (e, v) => { e.value = v; }, budget);
    await page.click("#bbtnCalcStart");
}

const Settle = WaitDrawn;

// Every chart drawn again from what the page has (the reports it keeps, or the record's views).
async function Redraw(page) {
    await page.evaluate(() => { for (const chart of Object.values(Page.charts)) { chart.layerKey = "again"; chart.Changed(); } });
    await Settle(page);
}

function Pixels(page, id) {
    return page.evaluate((id) => {
        const canvas = document.getElementById(id);
        return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
    }, id);
}

// Pixels whose colour differs by more than a shade of antialiasing.
function Differing(a, b) {
    let count = 0;
    for (let i = 0; i < a.length; i += 4)
        if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 96) count++;
    return count;
}

async function HeapBytes(session) {
    await session.send("HeapProfiler.collectGarbage");
    const usage = await session.send("Runtime.getHeapUsage");
    return usage.usedSize + usage.backingStorageSize;  // typed arrays' data lies outside the JS heap
}

describe("browser edition, runs kept in the run record", () => {
    test("a long run leaves the page's heap and the record's size flat", async () => {
        const page = await OpenPage(browser);
        const session = await page.createCDPSession();
        await StartRun(page, "1E-16", "1000000000");
        const heapAt = async (steps) => {
            await page.waitForFunction((n) => Page.steps >= n, {polling: 100}, steps);
            return {steps: await page.evaluate(() => Page.steps), heap: await HeapBytes(session),
                    record: (await page.evaluate(() => RecordMemory())).recordBytes};
        };
        const early = await heapAt(100000);
        const late = await heapAt(early.steps + 300000);
        await page.keyboard.press("Escape");
        await WaitRunEnd(page);
        SaveScreenshot(await page.screenshot(), "long-run.png");
        // 300,000 more steps would take 29 MB as reports; the page keeps a few of them, and a few are on their way.
        const kept = await page.evaluate(() => (Page.reports.most + Page.reportsAhead) * Page.reports.width * 8);
        const growth = late.heap - early.heap;
        assert.ok(growth < kept + 4e6, `the heap grew by ${(growth / 1e6).toFixed(1)} MB over ${late.steps - early.steps} steps`);
        assert.ok(late.record < 64e6, `the record takes ${(late.record / 1e6).toFixed(1)} MB`);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("a picture from the record looks as the one drawn from every step", async () => {
        const page = await OpenPage(browser);
        // Every report kept, to draw them all once; then the page lets them go and asks the record.
        await page.evaluate(() => { Page.reports.trim = () => {}; });
        await StartRun(page, "1E-12", "30000");
        await WaitRunEnd(page);
        await Redraw(page);
        const ids = ["chartPath", "chartDiff", "chartGlobDiff"];
        const everyStep = await Promise.all(ids.map((id) => Pixels(page, id)));
        // On the logarithmic scale too (the record's views map the errors through their logarithms).
        const logScale = async (on) => { await page.evaluate((o) => SetErrorChartsLogarithmic(o), on); await Redraw(page); };
        await logScale(true);
        const everyStepLog = await Promise.all(ids.map((id) => Pixels(page, id)));
        await logScale(false);
        const asked = await page.evaluate(() => {
            delete Page.reports.trim;
            Page.reports.most = 0;
            Page.reports.trim();
            return Page.viewsAsked || 0;
        });
        await Redraw(page);
        assert.ok(await page.evaluate((n) => Page.viewsAsked >= n + 3, asked), "the charts did not ask the record");
        const fromRecord = await Promise.all(ids.map((id) => Pixels(page, id)));
        // The arrows are the same pixels; the error curves' edges may differ by antialiasing.
        assert.equal(Differing(everyStep[0], fromRecord[0]), 0, "the trajectories differ");
        for (const n of [1, 2]) {
            const share = Differing(everyStep[n], fromRecord[n]) / (everyStep[n].length / 4);
            assert.ok(share < 0.02, `${ids[n]}: ${(share * 100).toFixed(2)} % of the pixels differ`);
        }
        await logScale(true);
        for (const n of [1, 2]) {
            const log = await Pixels(page, ids[n]);
            assert.ok(Differing(log, fromRecord[n]) > 0, `${ids[n]}: the logarithmic scale changed nothing`);
            const share = Differing(everyStepLog[n], log) / (log.length / 4);
            assert.ok(share < 0.02, `${ids[n]} on the logarithmic scale: ${(share * 100).toFixed(2)} % of the pixels differ`);
        }
        await logScale(false);
        // Zoomed and un-zoomed, each chart shows the record's picture again (both views come from the record).
        for (const [n, id] of ids.entries()) {
            const box = await (await page.$(`#${id}`)).boundingBox();
            const drag = async (from, to) => {
                await page.mouse.move(box.x + from[0] * box.width, box.y + from[1] * box.height);
                await page.mouse.down();
                await page.mouse.move(box.x + to[0] * box.width, box.y + to[1] * box.height, {steps: 4});
                await page.mouse.up();
                await Settle(page);
            };
            await drag([0.3, 0.3], [0.6, 0.6]);
            assert.notDeepEqual(await Pixels(page, id), fromRecord[n], `${id}: the zoom changed nothing`);
            await drag([0.6, 0.6], [0.3, 0.3]);
            assert.equal(Differing(await Pixels(page, id), fromRecord[n]), 0, `${id}: the un-zoomed picture differs`);
        }
        // An error curve's view runs forward in time: a point that went back would draw a line across the chart.
        const backwards = await page.evaluate(async () => {
            const found = [];
            for (const id of ["chartDiff", "chartGlobDiff"]) {
                const chart = Page.charts[id], l = chart.lastLayout;
                const series = chart.series.map((s) => ({...RecordedSeriesOf(s), plot: l, headReach: 0,
                    horizontal: AxisMapping(l.ranges[s.horizontal], l.left, l.right, false),
                    vertical: AxisMapping(l.ranges[s.vertical], l.top, l.bottom, true)}));
                for (const data of await AskView({series}))
                    for (let i = 3; i < 1 + 2 * data[0]; i += 2) if (data[i] < data[i - 2]) found.push([id, i >> 1]);
            }
            return found;
        });
        assert.deepEqual(backwards, []);
        await page.close();
    });

    test("the error charts' time axis follows every step: the default run ends at t = 5 as on the desktop", async () => {
        const page = await OpenPage(browser);
        await page.click("#bbtnCalcStart");
        await WaitRunEnd(page);
        await Settle(page);
        const ends = await page.evaluate(() => ["chartDiff", "chartGlobDiff"].map((id) => Page.charts[id].lastLayout.ranges.bottom.max));
        assert.deepEqual(ends, [5, 5]);
        await page.close();
    });

    test("the engine and the charts warm up before the first run, leaving the record and the charts as they were; a Start during it runs just the run asked for", async () => {
        // All a chart keeps between frames, and what it shows.
        const ChartsState = () => Object.values(Page.charts).map((chart) => JSON.stringify({
            pixels: chart.canvas.toDataURL(), layout: chart.lastLayout, laidOut: chart.laidOut && chart.laidOut.key,
            labels: chart.drawnLabels, keys: [chart.backKey, chart.layerKey, chart.shownKey],
            placed: Object.values(chart.axes).map((axis) => axis.placed ? [...axis.placed] : null),
            ranges: Object.values(chart.axes).map((axis) => axis.range()),
            series: chart.series.map((s) => [s.drawn, s.columnTops && Array.from(s.columnTops)]),
            texts: [...TextWidths]}));
        const warm = await OpenPage(browser);
        await warm.waitForFunction(() => TChart.AllDrawn(), {polling: 20});
        const [cold, before] = await warm.evaluate((state) => [!Page.engineWarm, eval(state)()], ChartsState.toString());
        assert.ok(cold, "the engine had warmed up before the charts were looked at: nothing tested");
        await warm.waitForFunction(() => Page.chartsWarm, {polling: 50});
        assert.equal((await warm.evaluate(() => RecordMemory())).steps, 0, "the warm-up's steps stayed in the record");
        const after = await warm.evaluate((state) => eval(state)(), ChartsState.toString());
        after.forEach((state, n) => assert.equal(state, before[n], `chart ${n}: the warm-up left a trace`));
        // A run after the warm-up; its record's views must be those of the same run started during the warm-up.
        const Views = (p) => p.evaluate(async () => {
            const views = [];
            for (const chart of Object.values(Page.charts))
                for (const data of await AskView({series: chart.ViewRequest(chart.lastLayout)})) views.push(Array.from(data));
            return views;
        });
        await warm.evaluate(() => {
            Page.pauseAfter = 500;
            document.getElementById("edLocDifParam").value = "1E-12";
            document.getElementById("cspedStepsNum").value = "1000000";
            document.getElementById("bbtnCalcStart").click();
        });
        await warm.waitForFunction(() => Page.steps >= 500, {polling: 20});
        await warm.keyboard.press("Escape");
        await WaitRunEnd(warm);
        await Settle(warm);
        const warmViews = await Views(warm);
        assert.deepEqual(warm.errors, []);
        await warm.close();
        // Started at once: the run waits after 500 reports, as a test's pause asks.
        const page = await OpenPage(browser);
        const early = await page.evaluate(() => {
            const early = !Page.engineWarm;
            Page.pauseAfter = 500;
            document.getElementById("edLocDifParam").value = "1E-12";
            document.getElementById("cspedStepsNum").value = "1000000";
            document.getElementById("bbtnCalcStart").click();
            return early;
        });
        assert.ok(early, "the page had warmed up before the click: nothing tested");
        await page.waitForFunction(() => Page.steps >= 500, {polling: 20});
        // The worker's answer comes after any report it sent before.
        assert.equal((await page.evaluate(() => RecordMemory())).steps, 500);
        assert.equal(await page.evaluate(() => Page.steps), 500);
        await page.keyboard.press("Escape");
        await WaitRunEnd(page);
        const run = await page.evaluate(() => ({...Page.lastRun, shown: Page.steps}));
        assert.deepEqual([run.shown, run.recordSteps], [500, 500]);
        assert.deepEqual(page.errors, []);
        await Settle(page);
        assert.deepEqual(await Views(page), warmViews, "the record's views after the warm-up differ");
        await page.close();
    });

    test("a worker held back by a slow page again and again ends its runs with every report", async () => {
        const page = await OpenPage(browser);
        // The worker may be only 2,048 reports ahead: it waits for the page dozens of times a run.
        await page.evaluate(() => { Page.reportsAhead = 2048; });
        for (const tolerance of ["3E-14", "1E-12"]) {
            await StartRun(page, tolerance, "1000000000");
            await WaitRunEnd(page);
            const run = await page.evaluate(() => ({...Page.lastRun, shown: Page.steps}));
            assert.equal(run.stopped, false);
            assert.ok(run.recordSteps > 10000, `${run.recordSteps} steps`);
            assert.equal(run.shown, run.recordSteps, "reports were lost");
        }
        await page.close();
    });

    test("a chart whose views waited during the run shows the whole run once it ends", async () => {
        const page = await OpenPage(browser);
        // A few reports kept, so that the charts soon draw from the record; no
        // view after a chart's first until the run ends; the run waits after
        // 40,000 reports, its last ones drawn, until Esc ends it.
        await page.evaluate(() => {
            Page.reports.most = 1024;
            Page.runViewInterval = 1e9;
            Page.pauseAfter = 40000;
        });
        await StartRun(page, "3E-14", "1000000000");
        await page.waitForFunction(() => Page.steps === 40000, {polling: 20});
        // Two frames painted since its last report came: a view waits.
        for (let frame = 0; frame < 2; frame++) {
            const since = await page.evaluate(() => performance.now());
            await page.waitForFunction((t) => TChart.lastFrame > t, {polling: "raf"}, since);
        }
        await page.keyboard.press("Escape");
        await WaitRunEnd(page);
        await Settle(page);
        const ids = ["chartPath", "chartDiff", "chartGlobDiff"];
        const shown = await Promise.all(ids.map((id) => Pixels(page, id)));
        assert.ok(await page.evaluate(() => Page.reports.first > 0), "every report kept: the record was not asked");
        await Redraw(page);
        // The arrows are the same pixels; the error curves' edges may differ by antialiasing.
        assert.equal(Differing(shown[0], await Pixels(page, "chartPath")), 0, "the trajectory is not the whole run's");
        for (const n of [1, 2]) {
            const share = Differing(shown[n], await Pixels(page, ids[n])) / (shown[n].length / 4);
            assert.ok(share < 0.02, `${ids[n]}: ${(share * 100).toFixed(2)} % of the pixels differ`);
        }
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("Esc ends the run after the step in hand and keeps every report the worker made", async () => {
        const page = await OpenPage(browser);
        await StartRun(page, "1E-16", "1000000000");
        await page.waitForFunction(() => Page.steps > 20000, {polling: 20});
        await page.keyboard.press("Escape");
        await WaitRunEnd(page);
        const run = await page.evaluate(() => ({...Page.lastRun, shown: Page.steps}));
        assert.equal(run.stopped, true);
        assert.equal(run.shown, run.recordSteps, "reports made before the stop were dropped");
        assert.equal((await page.evaluate(() => RecordMemory())).steps, run.recordSteps);
        await page.close();
    });
});
