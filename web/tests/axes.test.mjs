// The page's axes in Debian's headless chromium: every label drawn is what the
// desktop's axis rule in the module gives for the range and plot the page drew
// with, and what the rule promises holds on the page: each label reads back
// as its tick's value at its tick's pixel, labels of an axis are distinct, none
// is cut by the chart's edge, and labels side by side keep apart.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {LaunchBrowser, OpenPage, SaveScreenshot, WaitRunEnd, WaitDrawn} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

const settle = WaitDrawn;

// Per chart and axis: the labels drawn, the rule's labels for the same
// inputs (asked of the module here, not through the page's chart code), and
// what is needed to check the labels against their values.
function AxesAsDrawn(page) {
    return page.evaluate(() => {
        const m = Page.module;
        const out = [];
        for (const [chartName, chart] of Object.entries(Page.charts)) {
            const l = chart.lastLayout;
            const g = chart.canvas.getContext("2d");
            g.font = LabelFont;
            m.textWidth = TextMeasure(g);
            for (const [name, axis] of Object.entries(chart.axes)) {
                const range = l.ranges[name];
                const vertical = name === "left";
                const [start, length, labelWidth] = vertical ? [l.top, l.bottom - l.top, l.leftWidth] : [l.left, l.right - l.left, -1];
                const count = m.ccall("rk2_axis_place", "number", Array(10).fill("number"),
                                      [axis.handle, range.min, range.max, vertical ? 1 : 0, start, length, l.width, l.height,
                                       labelWidth, l.label.height]);
                const rule = [];
                for (let i = 0; i < count; i++) {
                    if (m.ccall("rk2_tick_label", "number", ["number"], [i]) === -2147483648) continue;
                    rule.push({text: m.ccall("rk2_tick_text", "string", ["number"], [i]), pixel: m.ccall("rk2_tick_pixel", "number", ["number"], [i])});
                }
                const map = chart.Mapping(range, vertical ? l.top : l.left, vertical ? l.bottom : l.right, vertical);
                const dates = RK2_CHARTS[chartName].axes.some((s) => s.side === name && s.dateTimeFormat);
                out.push({chart: chartName, axis: name, dates, width: l.width, height: l.height, rule,
                          drawn: chart.drawnLabels[name].map(({value, text, pixel, box}) => ({value, text, pixel, box, at: Math.floor(map(value))}))});
            }
        }
        return out;
    });
}

// The value a label says: a Russian number ("1 234,5", "-2E35") or a date dd.MM.yyyy as a day count.
function ValueOf(text, dates) {
    if (dates) {
        const [day, month, year] = text.split(".").map(Number);
        return (Date.UTC(year, month - 1, day) - Date.UTC(1899, 11, 30)) / 86400000;
    }
    return Number(text.replace(/[\s\u00a0\u202f]/g, "").replace(",", ".").replace("\u2212", "-"));
}

function CheckAxes(axes, when) {
    for (const a of axes) {
        const where = `${when}: ${a.chart} ${a.axis}`;
        assert.deepEqual(a.drawn.map(({text, pixel}) => ({text, pixel})), a.rule, `${where}: the page drew other labels than the rule's`);
        assert.ok(a.drawn.length >= 2, `${where}: ${a.drawn.length} labels`);
        assert.equal(new Set(a.drawn.map((d) => d.text)).size, a.drawn.length, `${where}: labels repeat`);
        let end = -Infinity;
        for (const d of a.drawn) {
            assert.equal(ValueOf(d.text, a.dates), d.value, `${where}: "${d.text}" does not say ${d.value}`);
            assert.equal(d.pixel, d.at, `${where}: "${d.text}" stands off its value's pixel`);
            const [x, y, w, h] = d.box;
            assert.ok(x >= 0 && y >= 0 && x + w <= a.width && y + h <= a.height, `${where}: "${d.text}" is cut by the edge`);
            if (a.axis !== "left") {
                assert.ok(x > end, `${where}: "${d.text}" runs into the label before it`);
                end = x + w;
            }
        }
    }
}

describe("the page's axes", () => {
    test("draw the C++ rule's labels after a run and after a zoom", async () => {
        const page = await OpenPage(browser);
        await page.click("#bbtnCalcStart");
        await WaitRunEnd(page);
        await settle(page);
        SaveScreenshot(await page.screenshot(), "axes-default-run.png");
        CheckAxes(await AxesAsDrawn(page), "default run");

        // A zoom into the trajectory and into the local error: finer ticks, more decimals.
        for (const [id, from, to] of [["#chartPath", [200, 80], [330, 150]], ["#chartDiff", [60, 40], [160, 120]]]) {
            const box = await (await page.$(id)).boundingBox();
            await page.mouse.move(box.x + from[0], box.y + from[1]);
            await page.mouse.down();
            await page.mouse.move(box.x + to[0], box.y + to[1], {steps: 5});
            await page.mouse.up();
            await settle(page);
        }
        SaveScreenshot(await page.screenshot(), "axes-zoomed.png");
        CheckAxes(await AxesAsDrawn(page), "zoomed");
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
