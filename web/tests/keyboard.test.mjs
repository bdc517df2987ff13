// The page by keys alone: Esc ends a run whatever has the focus, Tab and F6
// reach the charts, a focused chart zooms, pans and un-zooms as the mouse
// does, the focus goes to the failing entry after a message box, and the page
// behind a box is inert.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {LaunchBrowser, OpenPage, WaitDrawn, WaitRunEnd} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

async function SetEntries(page, entries) {
    for (const [name, text] of Object.entries(entries)) await page.$eval(`#${name}`, (e, t) => { e.value = t; }, text);
}

// The focused part by its name in the layout's tables (a radio item by its group's).
const Focused = (page) => page.evaluate(() => document.activeElement.type === "radio" ? document.activeElement.name : document.activeElement.id);

// Every zoomable axis's view of a chart (null: un-zoomed).
const Views = (page, chart) => page.evaluate((name) => Object.fromEntries(Page.charts[name].ZoomableAxes()
    .map(([side, axis]) => [side, axis.view && {min: axis.view.min, max: axis.view.max}])), chart);

async function Settled(page) {
    await WaitDrawn(page);
    await page.waitForFunction(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true)))));
    await WaitDrawn(page);
}

describe("the page by keys", () => {
    test("Tab goes on from the last entry through the language switch and the three charts; F6 goes between the entries and the charts", async () => {
        const page = await OpenPage(browser);
        const order = await page.evaluate(() => RK2_LAYOUT.main.tabOrder);
        await page.focus(`#${order[order.length - 1]}`);
        const reached = [];
        for (let i = 0; i < 5; i++) {
            await page.keyboard.press("Tab");
            reached.push(await Focused(page));
        }
        assert.deepEqual(reached, ["language-ru", "language-en", "chartPath", "chartDiff", "chartGlobDiff"]);
        await page.keyboard.down("Shift");
        for (let i = 0; i < 5; i++) await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        assert.equal(await Focused(page), order[order.length - 1], "Shift+Tab back to the last entry");
        // The order of the entries is today's: Tab from the first reaches every one of them before a chart.
        await page.focus(`#${order[0]}`);
        const walk = [order[0]];
        while (walk.length < order.length + 1) {
            await page.keyboard.press("Tab");
            walk.push(await Focused(page));
        }
        assert.deepEqual(walk, [...order, "language-ru"]);
        await page.focus("#edXmin");
        await page.keyboard.press("F6");
        assert.equal(await Focused(page), "chartPath");
        await page.keyboard.press("Tab");
        await page.keyboard.press("F6");
        assert.equal(await Focused(page), "edXmin", "F6 from a chart: back to the entry left");
        await page.close();
    });

    test("a focused chart is a picture named by its title and described by the run", async () => {
        const page = await OpenPage(browser);
        await page.click("#bbtnCalcStart");
        await WaitRunEnd(page);
        for (const name of ["chartPath", "chartDiff", "chartGlobDiff"]) {
            await page.focus(`#${name}`);
            const node = await page.accessibility.snapshot({root: await page.$(`#${name}`)});
            const [title, description] = await page.evaluate((n) => [Page.charts[n].config.title.replace(/\s+/g, " ").trim(),
                                                                      document.getElementById(`${n}Description`).textContent], name);
            assert.deepEqual([node.role, node.name, node.description, node.focused], ["image", title, description, true], name);
            assert.match(description, /\d/, name);
        }
        await page.close();
    });

    test("+ and - zoom around the plot's middle, the arrows pan, Home and 0 un-zoom: the views the mouse gives", async () => {
        const page = await OpenPage(browser);
        await page.click("#bbtnCalcStart");
        await WaitRunEnd(page);
        await Settled(page);
        for (const chart of ["chartPath", "chartDiff", "chartGlobDiff"]) {
            // Where the plot is now: its labels' widths move it as the view changes.
            const plot = () => page.evaluate((n) => {
                const r = document.getElementById(n).getBoundingClientRect(), l = Page.charts[n].lastLayout;
                return {x: r.left + (l.left + l.right) / 2, y: r.top + (l.top + l.bottom) / 2,
                        halfX: (l.right - l.left) / 2, halfY: (l.bottom - l.top) / 2, left: r.left + l.left, top: r.top + l.top,
                        spanX: l.right - l.left - 1, spanY: l.bottom - l.top - 1};
            }, chart);
            // The mouse: a drag over the middle half of the plot (of the span
            // between its first and last pixels' middles), three times over.
            const byMouse = [];
            for (let i = 0; i < 3; i++) {
                const p = await plot();
                const at = (dx, dy) => [p.left + Math.round(p.spanX / 2 + dx), p.top + Math.round(p.spanY / 2 + dy)];
                await page.mouse.move(...at(-p.spanX / 4, -p.spanY / 4));
                await page.mouse.down();
                await page.mouse.move(...at(p.spanX / 4, p.spanY / 4), {steps: 3});
                await page.mouse.up();
                await Settled(page);
                byMouse.push(await Views(page, chart));
            }
            // A right drag by a tenth of the plot to the left: more of what lies right; then one down.
            for (const [dx, dy] of [[-1, 0], [0, 1]]) {
                const p = await plot();
                await page.mouse.move(p.x, p.y);
                await page.mouse.down({button: "right"});
                await page.mouse.move(p.x + dx * Math.round(p.halfX / 5), p.y + dy * Math.round(p.halfY / 5));
                await page.mouse.up({button: "right"});
                await Settled(page);
                byMouse.push(await Views(page, chart));
            }
            // The reverse drag un-zooms.
            const p = await plot();
            await page.mouse.move(p.x, p.y);
            await page.mouse.down();
            await page.mouse.move(p.x - 40, p.y - 30, {steps: 2});
            await page.mouse.up();
            await Settled(page);
            byMouse.push(await Views(page, chart));
            assert.ok(Object.values(byMouse.at(-1)).every((v) => v === null), `${chart}: un-zoomed by the mouse`);

            await page.focus(`#${chart}`);
            const byKeys = [];
            // (= is + without Shift on most keyboards.)
            for (const key of ["+", "=", "+", "ArrowRight", "ArrowUp", "Home"]) {
                await page.keyboard.press(key);
                await Settled(page);
                byKeys.push(await Views(page, chart));
            }
            assert.deepEqual(byKeys, byMouse, chart);

            // Left undoes Right, Down undoes Up (to the rounding of the ranges' last bits).
            await page.keyboard.press("+");
            await Settled(page);
            const zoomed = await Views(page, chart);
            for (const keys of [["ArrowLeft", "ArrowRight"], ["ArrowDown", "ArrowUp"]]) {
                const moved = [];
                for (const key of keys) {
                    await page.keyboard.press(key);
                    await Settled(page);
                    moved.push(await Views(page, chart));
                }
                for (const side of Object.keys(zoomed)) {
                    const [z, m] = [zoomed[side], moved[1][side]], width = z.max - z.min;
                    assert.ok(Math.abs(m.min - z.min) < width * 1e-9 && Math.abs(m.max - z.max) < width * 1e-9,
                              `${chart} ${side}: ${keys.join(" then ")} moved ${JSON.stringify(z)} to ${JSON.stringify(m)}`);
                }
                assert.notDeepEqual(moved[0], zoomed, `${chart}: ${keys[0]} pans`);
            }
            await page.keyboard.press("Home");
            await Settled(page);

            // - undoes a +: the view twice as wide and high about the same middle.
            await page.keyboard.press("+");
            await Settled(page);
            await page.keyboard.press("+");
            await Settled(page);
            const twice = await Views(page, chart);
            await page.keyboard.press("-");
            await Settled(page);
            const once = await Views(page, chart);
            for (const side of Object.keys(once)) {
                const [a, b] = [twice[side], once[side]];
                const width = b.max - b.min;
                assert.ok(Math.abs((b.max - b.min) / (a.max - a.min) - 2) < 0.05, `${chart} ${side}: ${JSON.stringify([a, b])}`);
                assert.ok(Math.abs((a.min + a.max) / 2 - (b.min + b.max) / 2) < width / 50, `${chart} ${side}: the middle stays`);
            }
            await page.keyboard.press("0");
            await Settled(page);
            assert.ok(Object.values(await Views(page, chart)).every((v) => v === null), `${chart}: 0 un-zooms`);
        }
        await page.close();
    });

    // (An open menu or box takes Esc first: run-input.test.mjs.)
    test("Esc ends a run wherever the focus is: nowhere (an entry held by the run gave it up), a chart, the live region, the Start button", async () => {
        const page = await OpenPage(browser);
        const places = [
            {where: "nowhere", press: async () => {
                await page.evaluate(() => document.activeElement.blur());
                await page.keyboard.press("Escape");
            }},
            {where: "a chart", press: async () => { await page.focus("#chartDiff"); await page.keyboard.press("Escape"); }},
            {where: "the live region (a screen reader's cursor)", press: () => page.evaluate(() =>
                document.getElementById("runAnnouncement").dispatchEvent(new KeyboardEvent("keydown", {key: "Escape", bubbles: true})))},
            {where: "the Start button", press: async () => { await page.focus("#bbtnCalcStart"); await page.keyboard.press("Escape"); }},
        ];
        await SetEntries(page, {edLocDifParam: "1E-16", cspedStepsNum: "1000000000"});
        for (const {where, press} of places) {
            await page.click("#bbtnCalcStart");
            await page.waitForFunction(() => Page.steps > 500, {polling: 20});
            await press();
            await WaitRunEnd(page);
            assert.equal(await page.evaluate(() => Page.lastRun.stopped), true, where);
            assert.match(await page.$eval("#runAnnouncement", (r) => r.textContent), /^Расчёт остановлен клавишей Esc\./, where);
        }
        await page.close();
    });

    test("after each message box the focus is on the first failing entry in the Start command's order, its text selected", async () => {
        const cases = [
            {entries: {edXmin: "x"}, text: "Синтаксические ошибки во введённых данных!!!", entry: "edXmin"},
            {entries: {edParamA: "1.0"}, text: "Синтаксические ошибки во введённых данных!!!", entry: "edParamA"},
            // The reading order, not the screen's: Y0 before LocDifParam before Time.
            {entries: {edTime: "?", edLocDifParam: "1e", edY0: ""}, text: "Синтаксические ошибки во введённых данных!!!", entry: "edY0"},
            {entries: {edBordAqq: "1 0", edTime: "8,"}, text: "Синтаксические ошибки во введённых данных!!!", entry: "edBordAqq"},
            {entries: {edTime: "-1"}, text: "Введённые данные не имеют смысла!!!", entry: "edTime"},
            // Both rules broken: StartStep is read before BordAqq, whatever order the rules are tested in.
            {entries: {edBordAqq: "0", edStartStep: "0"}, text: "Введённые данные не имеют смысла!!!", entry: "edStartStep"},
            {entries: {edLocDifParam: "0", edTime: "0"}, text: "Введённые данные не имеют смысла!!!", entry: "edLocDifParam"},
            // X0 beyond the region: the point is put right, not the bounds read before it.
            {entries: {edX0: "7"}, text: "Введённые данные не имеют смысла!!!", entry: "edX0"},
            {entries: {edY0: "-7"}, text: "Введённые данные не имеют смысла!!!", entry: "edY0"},
            {entries: {edYmin: "7"}, text: "Введённые данные не имеют смысла!!!", entry: "edYmin"},
        ];
        const closers = [
            {how: "OK clicked", close: (page) => page.click(".dialog.message .ok")},
            {how: "Enter", close: (page) => page.keyboard.press("Enter")},
            {how: "Esc", close: (page) => page.keyboard.press("Escape")},
        ];
        const page = await OpenPage(browser);
        for (const [index, {entries, text, entry}] of cases.entries()) {
            const {how, close} = closers[index % closers.length];
            await page.reload();
            await page.waitForSelector("body.ready");
            await SetEntries(page, entries);
            await page.click("#bbtnCalcStart");
            await page.waitForSelector(".dialog.message #messageText");
            assert.equal(await page.$eval("#messageText", (m) => m.textContent), text);
            await close(page);
            await page.waitForFunction(() => !document.querySelector(".dialog"));
            const focus = await page.evaluate(() => {
                const e = document.activeElement;
                return {id: e.id, selected: e.value.substring(e.selectionStart, e.selectionEnd), value: e.value};
            });
            assert.deepEqual(focus, {id: entry, selected: focus.value, value: focus.value}, `${JSON.stringify(entries)}, closed by ${how}`);
        }
        await page.close();
    });

    test("while a box or About is open the rest of the page is inert, and is not afterwards", async () => {
        const page = await OpenPage(browser);
        const state = () => page.evaluate(() => ({
            inert: ["MForm"].map((id) => document.getElementById(id).inert),
            entryReached: (() => { document.getElementById("edXmin").focus(); return document.activeElement.id === "edXmin"; })(),
        }));
        const tree = async () => JSON.stringify(await page.accessibility.snapshot({interestingOnly: false}));
        const openings = [
            {what: "a message box", open: async () => {
                await SetEntries(page, {edXmin: "x"});
                await page.click("#bbtnCalcStart");
                await page.waitForSelector(".dialog.message");
            }, close: () => page.click(".dialog.message .ok")},
            {what: "About", open: async () => { await page.keyboard.press("F1"); await page.waitForSelector(".dialog.about"); },
             close: () => page.keyboard.press("Enter")},
        ];
        const entryName = await page.$eval("#edXmin", (e) => e.getAttribute("aria-label"));
        for (const {what, open, close} of openings) {
            await open();
            assert.deepEqual(await state(), {inert: [true], entryReached: false}, what);
            const seen = await tree();
            assert.ok(!seen.includes(`"name":"${entryName}"`) && !seen.includes("chartPath"), `${what}: the page behind is in the tree: ${seen.slice(0, 400)}`);
            assert.match(seen, /"role":"(alert)?dialog"/, what);
            await close();
            await page.waitForFunction(() => !document.querySelector(".dialog"));
            assert.deepEqual(await state(), {inert: [false], entryReached: true}, `${what} closed`);
            assert.ok((await tree()).includes(`"name":"${entryName}"`), `${what} closed: the entries back in the tree`);
        }
        await page.close();
    });
});
