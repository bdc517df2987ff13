// A chart's menu in the page: opened by a right click, a long press, the menu
// key and Shift+F10; used by keys; what it saves is byte for byte what
// rk2trace prints (and the window saves), the chart as shown at device pixels,
// and an SVG drawn by the chart's own rules.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {LaunchBrowser, OpenPage, PageDir, SaveScreenshot, WaitDrawn, WaitLongPressDelay, WaitRunEnd} from "./browser.mjs";

const Rk2Trace = process.env.RK2_TRACE || path.resolve(PageDir, "../rk2trace/rk2trace");

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

async function SetEntries(page, entries) {
    for (const [name, text] of Object.entries(entries)) await page.$eval(`#${name}`, (e, t) => { e.value = t; }, text);
}

async function Run(page, entries = {}, method = 0) {
    await SetEntries(page, entries);
    await page.click(`#rgrMetChoose${method}`);
    await page.click("#bbtnCalcStart");
    await WaitRunEnd(page);
    await WaitDrawn(page);
}

// The middle of a chart's plot, in the page's coordinates.
function PlotMiddle(page, chart) {
    return page.evaluate((name) => {
        const r = document.getElementById(name).getBoundingClientRect(), l = Page.charts[name].lastLayout;
        return {x: Math.round(r.left + (l.left + l.right) / 2), y: Math.round(r.top + (l.top + l.bottom) / 2)};
    }, chart);
}

function OpenMenu(page) {
    return page.evaluate(() => {
        const menu = document.getElementById("popupMenu");
        if (!menu) return null;
        return {label: menu.getAttribute("aria-label"), role: menu.getAttribute("role"), focused: document.activeElement.textContent,
                items: [...menu.querySelectorAll("[role^=menuitem]")].map((item) => item.textContent + (item.getAttribute("aria-disabled") ? " (disabled)" : "")
                                                                              + (item.getAttribute("aria-checked") === "true" ? " (checked)" : ""))};
    });
}

async function ChooseItem(page, text) {
    const items = await page.$$("#popupMenu [role^=menuitem]");
    for (const item of items) if (await item.evaluate((e) => e.textContent) === text) return item.click();
    throw new Error(`no menu item ${text}`);
}

// The next file the page downloads: its name and bytes.
async function Downloaded(page, action) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "rk2web-download-"));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", {behavior: "allowAndName", downloadPath: folder, eventsEnabled: true});
    let name = null;
    session.on("Browser.downloadWillBegin", (e) => { name = e.suggestedFilename; });
    const done = new Promise((resolve, reject) => session.on("Browser.downloadProgress", (e) => {
        if (e.state === "completed") resolve(e.guid);
        if (e.state === "canceled") reject(new Error("download cancelled"));
    }));
    await action();
    const guid = await done;
    const bytes = fs.readFileSync(path.join(folder, guid));
    fs.rmSync(folder, {recursive: true, force: true});
    await session.detach();
    return {name, bytes};
}

// rk2trace's options for the page's entries (Russian symbols: a decimal comma).
const Options = {edParamA: "--a", edXmin: "--xmin", edXmax: "--xmax", edYmin: "--ymin", edYmax: "--ymax", edTime: "--time",
                 edX0: "--x0", edY0: "--y0", edLocDifParam: "--tol", cspedStepsNum: "--steps", edStartStep: "--h0",
                 edBordAqq: "--border"};
function TraceArguments(entries, method) {
    const args = ["--method", method === 1 ? "heun" : "midpoint"];
    for (const [name, text] of Object.entries(entries)) args.push(Options[name], text.replace(",", "."));
    return args;
}
function TraceOutput(args) {
    try {
        return execFileSync(Rk2Trace, args, {maxBuffer: 1 << 28});
    } catch (failed) {
        if (failed.status === 3) return failed.stdout;  // a floating-point fault ended the run: its CSV is still printed
        throw failed;
    }
}

// The summary line of a run stopped right after its `steps`-th report: its
// attempts are the fewest with which rk2trace's step budget lets that many
// reports through (the budget counts attempts, so its summary tells them).
function InterruptedLine(args, steps) {
    const accepted = (budget) => Number(/accepted=(\d+)/.exec(TraceOutput([...args, "--summary", "--steps", String(budget)]))[1]);
    let low = steps, high = steps;
    while (accepted(high) < steps) low = high + 1, high *= 2;
    while (low < high) {
        const middle = Math.floor((low + high) / 2);
        if (accepted(middle) < steps) low = middle + 1;
        else high = middle;
    }
    return `# attempts=${low} accepted=${steps} rejected=${low - steps} end=interrupted\n`;
}

const MenuTexts = ["Копировать рисунок", "Сохранить рисунок…", "Сохранить данные…", "Сохранить попытки…", "Ссылка на эти данные",
                   "Точное решение: повышенной точности", "Исходный масштаб"];
const Precise = 5;  // the one choice among the items
// The error charts' menus end with their scale, a choice too.
const LogScaleText = "Логарифмическая шкала";
const HasLogScale = (chart) => chart !== "chartPath";

describe("a chart's menu", () => {
    test("opens by a right click, a long press, the menu key and Shift+F10, as a menu named by the chart, with the window's texts", async () => {
        const page = await OpenPage(browser);
        await page.setViewport({width: 850, height: 612, hasTouch: true});
        await Run(page);
        const titleOf = (name) => page.evaluate((n) => Page.charts[n].config.title.replace(/\s+/g, " ").trim(), name);
        const ways = [
            {how: "a right click", chart: "chartDiff", open: async (at) => page.mouse.click(at.x, at.y, {button: "right"})},
            {how: "a long press", chart: "chartGlobDiff", open: async (at) => {
                await page.touchscreen.touchStart(at.x, at.y);
                await page.waitForSelector("#popupMenu");
                await page.touchscreen.touchEnd();
            }},
            {how: "the menu key", chart: "chartPath", open: async () => { await page.focus("#chartPath"); await page.keyboard.press("ContextMenu"); }},
            {how: "Shift+F10", chart: "chartDiff", open: async () => {
                await page.focus("#chartDiff");
                await page.keyboard.down("Shift");
                await page.keyboard.press("F10");
                await page.keyboard.up("Shift");
            }},
            // The browser makes a menu event of those keys too: each way alone.
            ...[["the menu key's keydown alone", {key: "ContextMenu"}], ["Shift+F10's keydown alone", {key: "F10", shiftKey: true}]]
                .map(([how, key]) => ({how, chart: "chartGlobDiff", open: async () => {
                    await page.focus("#chartGlobDiff");
                    await page.$eval("#chartGlobDiff", (c, k) => c.dispatchEvent(new KeyboardEvent("keydown", {...k, bubbles: true})), key);
                }})),
            {how: "the browser's menu event from the keys alone", chart: "chartPath", open: async () => {
                await page.focus("#chartPath");
                await page.$eval("#chartPath", (c) => c.dispatchEvent(new MouseEvent("contextmenu", {bubbles: true, cancelable: true, button: 0})));
            }},
        ];
        for (const {how, chart, open} of ways) {
            await open(await PlotMiddle(page, chart));
            if (how === "the menu key" || how === "Shift+F10") {
                // Firefox follows these keys with its own menu's event, sent to what has the focus by then: the menu's item.
                const refused = await page.evaluate(() => {
                    const event = new MouseEvent("contextmenu", {bubbles: true, cancelable: true, button: 0});
                    document.activeElement.dispatchEvent(event);
                    return [document.activeElement.getAttribute("role"), event.defaultPrevented];
                });
                assert.deepEqual(refused, ["menuitem", true], `${how}: the browser's own menu over the chart's`);
            }
            const log = HasLogScale(chart) ? [LogScaleText] : [];
            assert.deepEqual(await OpenMenu(page), {label: await titleOf(chart), role: "menu", focused: MenuTexts[0],
                                                    items: [...MenuTexts.slice(0, 6), `${MenuTexts[6]} (disabled)`, ...log]}, how);
            const tree = await page.accessibility.snapshot({root: await page.$("#popupMenu")});
            assert.deepEqual([tree.role, tree.name, tree.children.map((c) => `${c.role} ${c.name}`)],
                             ["menu", await titleOf(chart), [...MenuTexts.map((t, i) => `${i === Precise ? "menuitemcheckbox" : "menuitem"} ${t}`),
                                                             ...log.map((t) => `menuitemcheckbox ${t}`)]], how);
            if (how === "a right click") SaveScreenshot(await page.screenshot(), "chart-menu.png");
            await page.keyboard.press("Escape");
            assert.equal(await OpenMenu(page), null, how);
            if (how !== "a right click" && how !== "a long press")
                assert.equal(await page.evaluate(() => document.activeElement.id), chart, `${how}: the focus back on the chart`);
        }
        // Neither a right drag (it pans), nor a short tap, nor a left click opens it.
        const at = await PlotMiddle(page, "chartDiff");
        await page.mouse.move(at.x, at.y);
        await page.mouse.down({button: "right"});
        await page.mouse.move(at.x + 30, at.y + 10, {steps: 3});
        await page.mouse.up({button: "right"});
        assert.equal(await OpenMenu(page), null, "a right drag");
        await page.touchscreen.tap(at.x, at.y);
        await WaitLongPressDelay(page);
        assert.equal(await OpenMenu(page), null, "a tap");
        await page.mouse.click(at.x, at.y);
        assert.equal(await OpenMenu(page), null, "a left click");
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("by keys alone: the arrows skip what cannot be done, Enter does it, Esc leaves; «Исходный масштаб» un-zooms", async () => {
        const page = await OpenPage(browser);
        await Run(page);
        await page.focus("#chartDiff");
        await page.keyboard.press("+");
        await WaitDrawn(page);
        assert.equal(await page.evaluate(() => Page.charts.chartDiff.Zoomed()), true);
        await page.keyboard.press("ContextMenu");
        const texts = [...MenuTexts, LogScaleText];
        assert.deepEqual((await OpenMenu(page)).items, texts);
        const focused = [];
        for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp", "ArrowUp", "End", "Home", "End", "ArrowUp"]) {
            await page.keyboard.press(key);
            focused.push(await page.evaluate(() => document.activeElement.textContent));
        }
        assert.deepEqual(focused, [1, 2, 3, 4, 3, 2, 7, 0, 7, 6].map((i) => texts[i]));
        await page.keyboard.press("Enter");
        await WaitDrawn(page);
        assert.equal(await OpenMenu(page), null);
        assert.equal(await page.evaluate(() => Page.charts.chartDiff.Zoomed()), false);
        assert.equal(await page.evaluate(() => document.activeElement.id), "chartDiff");
        // Not zoomed, «Исходный масштаб» cannot be reached: up from the first item is the scale.
        await page.keyboard.press("ContextMenu");
        await page.keyboard.press("ArrowUp");
        assert.equal(await page.evaluate(() => document.activeElement.textContent), LogScaleText);
        await page.keyboard.press("ArrowUp");
        assert.equal(await page.evaluate(() => document.activeElement.textContent), MenuTexts[Precise]);
        // Enter on the scale puts both error charts on it, and the item is checked after.
        await page.keyboard.press("ArrowDown");
        await page.keyboard.press("Enter");
        await WaitDrawn(page);
        assert.deepEqual(await page.evaluate(() => ["chartPath", "chartDiff", "chartGlobDiff"].map((n) => Page.charts[n].Logarithmic())),
                         [false, true, true]);
        await page.keyboard.press("ContextMenu");
        assert.equal((await OpenMenu(page)).items.at(-1), `${LogScaleText} (checked)`);
        await page.keyboard.press("Escape");
        await page.close();
    });

    test("«Сохранить данные…» and «Сохранить попытки…» download run.csv and attempts.csv, byte for byte what rk2trace and rk2trace --attempts print for the same entries and method", async () => {
        const cases = [
            {what: "the default entries, method 1", entries: {}, method: 0},
            {what: "the default entries, method 2", entries: {}, method: 1},
            {what: "a finer tolerance and a larger budget, method 2", entries: {edLocDifParam: "1E-7", cspedStepsNum: "3000"}, method: 1},
            {what: "the budget spent", entries: {cspedStepsNum: "20"}, method: 0},
            {what: "a region left early, a comma decimal", entries: {edXmax: "0,5", edY0: "-2,25", edStartStep: "0,01"}, method: 1},
            {what: "a floating-point fault", entries: {edParamA: "0"}, method: 0},
        ];
        for (const {what, entries, method} of cases) {
            const page = await OpenPage(browser);
            await Run(page, {}, 1 - method);  // a run before: what is saved is the run the charts show
            await Run(page, entries, method);
            if (await page.$(".dialog.message")) await page.click(".dialog.message .ok");
            const at = await PlotMiddle(page, "chartGlobDiff");
            await page.mouse.click(at.x, at.y, {button: "right"});
            const file = await Downloaded(page, () => ChooseItem(page, "Сохранить данные…"));
            const expected = TraceOutput(TraceArguments(entries, method));
            assert.equal(file.name, "run.csv", what);
            assert.ok(file.bytes.equals(expected), `${what}: the page saved\n${file.bytes.subarray(-200)}\nrk2trace printed\n${expected.subarray(-200)}`);
            await page.mouse.click(at.x, at.y, {button: "right"});
            const attempts = await Downloaded(page, () => ChooseItem(page, "Сохранить попытки…"));
            const expectedAttempts = TraceOutput(["--attempts", ...TraceArguments(entries, method)]);
            assert.equal(attempts.name, "attempts.csv", what);
            assert.ok(expectedAttempts.toString().startsWith("Attempt,T,Step,"), what);
            assert.ok(attempts.bytes.equals(expectedAttempts),
                      `${what}: the page saved\n${attempts.bytes.subarray(-200)}\nrk2trace --attempts printed\n${expectedAttempts.subarray(-200)}`);
            await page.close();
        }
    });

    test("«Точное решение: повышенной точности» is one choice for the page: checked in every chart's menu, the next run measured by it, the link carries it", async () => {
        const page = await OpenPage(browser);
        const open = async (chart) => {
            const at = await PlotMiddle(page, chart);
            await page.mouse.click(at.x, at.y, {button: "right"});
        };
        await open("chartGlobDiff");
        await ChooseItem(page, MenuTexts[Precise]);
        for (const chart of ["chartPath", "chartDiff", "chartGlobDiff"]) {
            await open(chart);
            assert.equal((await OpenMenu(page)).items[Precise], `${MenuTexts[Precise]} (checked)`, chart);
            await page.keyboard.press("Escape");
        }
        await Run(page, {edLocDifParam: "1E-9", cspedStepsNum: "300"}, 1);
        const description = await page.$eval("#chartDiffDescription", (d) => d.textContent);
        assert.match(description, /по точному решению повышенной точности$/);
        await open("chartDiff");
        const file = await Downloaded(page, () => ChooseItem(page, "Сохранить данные…"));
        const expected = TraceOutput([...TraceArguments({edLocDifParam: "1E-9", cspedStepsNum: "300"}, 1), "--exact", "precise"]);
        assert.ok(file.bytes.equals(expected), `the page saved\n${file.bytes.subarray(-200)}\nrk2trace printed\n${expected.subarray(-200)}`);
        assert.ok(file.bytes.toString().endsWith(" exact=precise\n"));
        const link = await page.evaluate(() => Page.module.ccall("rk2_hand_out", "string", ["number", "string"], [0, ""]));
        assert.match(link, /&method=heun&exact=precise&run=1$/);

        // A link with exact=precise opens the page with the item checked; unchecked, the run is as before.
        const opened = await OpenPage(browser, {url: `file://${PageDir}/index.html?exact=precise`});
        const at = await PlotMiddle(opened, "chartPath");
        await opened.mouse.click(at.x, at.y, {button: "right"});
        assert.equal((await OpenMenu(opened)).items[Precise], `${MenuTexts[Precise]} (checked)`);
        await ChooseItem(opened, MenuTexts[Precise]);
        await Run(opened);
        await opened.mouse.click(at.x, at.y, {button: "right"});
        assert.equal((await OpenMenu(opened)).items[Precise], MenuTexts[Precise]);
        const single = await Downloaded(opened, () => ChooseItem(opened, "Сохранить данные…"));
        assert.ok(single.bytes.equals(TraceOutput(TraceArguments({}, 0))));
        assert.deepEqual([...page.errors, ...opened.errors], []);
        await page.close();
        await opened.close();
    });

    test("a run ended with Esc saves its drawn steps, and its attempts up to the last one, with the window's interrupted line", async () => {
        const page = await OpenPage(browser);
        const entries = {edLocDifParam: "1E-13", cspedStepsNum: "1000000000"};
        await SetEntries(page, entries);
        // The run waits after 3,000 reports, shown, for the Esc: on a busy machine it would be over first.
        await page.evaluate(() => { Page.pauseAfter = 3000; });
        await page.click("#bbtnCalcStart");
        await page.waitForFunction(() => Page.steps === 3000, {polling: 20});
        await page.keyboard.press("Escape");
        await WaitRunEnd(page);
        await WaitDrawn(page);
        const steps = await page.evaluate(() => Page.steps);
        await page.focus("#chartPath");
        await page.keyboard.press("ContextMenu");
        const file = await Downloaded(page, async () => {
            await page.keyboard.press("ArrowDown");
            await page.keyboard.press("ArrowDown");
            await page.keyboard.press("Enter");
        });
        const lines = execFileSync("sh", ["-c", `"$0" "$@" | head -n ${steps + 1}`, Rk2Trace, ...TraceArguments(entries, 0)],
                                   {maxBuffer: 1 << 28});
        const interrupted = InterruptedLine(TraceArguments(entries, 0), steps);
        const expected = Buffer.concat([lines, Buffer.from(interrupted)]);
        assert.ok(file.bytes.equals(expected), `the page saved ${file.bytes.length} bytes ending\n${file.bytes.subarray(-160)}\nexpected ${expected.length} ending\n${expected.subarray(-160)}`);
        await page.keyboard.press("ContextMenu");
        const attempts = await Downloaded(page, async () => {
            for (let i = 0; i < 3; ++i) await page.keyboard.press("ArrowDown");
            await page.keyboard.press("Enter");
        });
        const made = Number(/attempts=(\d+)/.exec(interrupted)[1]);
        const attemptLines = execFileSync("sh", ["-c", `"$0" "$@" | head -n ${made + 1}`, Rk2Trace, "--attempts", ...TraceArguments(entries, 0)],
                                          {maxBuffer: 1 << 28});
        const expectedAttempts = Buffer.concat([attemptLines, Buffer.from(interrupted)]);
        assert.equal(attempts.name, "attempts.csv");
        assert.ok(attempts.bytes.equals(expectedAttempts),
                  `the page saved ${attempts.bytes.length} bytes ending\n${attempts.bytes.subarray(-160)}\nexpected ${expectedAttempts.length} ending\n${expectedAttempts.subarray(-160)}`);
        await page.close();
    });

    test("paused after 43 reports, one attempt (F9, rejected) and Esc: both files end with it and count it, as the window's do", async () => {
        const page = await OpenPage(browser);
        await page.evaluate(() => {
            const region = document.getElementById("runAnnouncement");
            window.heardTexts = [];
            new MutationObserver(() => window.heardTexts.push(region.textContent))
                .observe(region, {childList: true, characterData: true, subtree: true});
        });
        await page.evaluate(() => { Page.pauseAfter = 43; });
        await page.click("#bbtnCalcStart");
        await page.waitForFunction(() => Page.steps === 43, {polling: 20});
        for (const key of ["F8", "F9"]) {
            const before = await page.evaluate(() => window.heardTexts.length);
            await page.keyboard.press(key);
            await page.waitForFunction((n) => window.heardTexts.length > n, {polling: 20}, before);
        }
        assert.match(await page.evaluate(() => window.heardTexts.at(-1)), /отвергнут/);
        await page.keyboard.press("Escape");
        await WaitRunEnd(page);
        await WaitDrawn(page);
        const full = TraceOutput(["--attempts"]).toString().split("\n");
        let made = 0;
        for (let accepted = 0; accepted < 43; ++made) accepted += full[1 + made].endsWith(",rejected") ? 0 : 1;
        ++made;  // the rejected one after the pause
        assert.ok(full[made].endsWith(",rejected"));
        const interrupted = `# attempts=${made} accepted=43 rejected=${made - 43} end=interrupted\n`;
        const at = await PlotMiddle(page, "chartDiff");
        await page.mouse.click(at.x, at.y, {button: "right"});
        const attempts = await Downloaded(page, () => ChooseItem(page, "Сохранить попытки…"));
        assert.equal(attempts.bytes.toString(), full.slice(0, 1 + made).join("\n") + "\n" + interrupted);
        await page.mouse.click(at.x, at.y, {button: "right"});
        const data = await Downloaded(page, () => ChooseItem(page, "Сохранить данные…"));
        assert.equal(data.bytes.toString(), TraceOutput([]).toString().split("\n").slice(0, 44).join("\n") + "\n" + interrupted);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("the PNG is the chart as shown, at device pixels (ratio 2), zoomed view included", async () => {
        const page = await OpenPage(browser, {ratio: 2});
        await Run(page);
        const at = await PlotMiddle(page, "chartPath");
        await page.mouse.move(at.x - 60, at.y - 40);
        await page.mouse.down();
        await page.mouse.move(at.x + 50, at.y + 30, {steps: 4});
        await page.mouse.up();
        await WaitDrawn(page);
        await page.mouse.click(at.x, at.y, {button: "right"});
        await ChooseItem(page, "Сохранить рисунок…");
        const formats = await OpenMenu(page);
        assert.deepEqual([formats.label, formats.items], ["Сохранить рисунок", ["Рисунок PNG (*.png)", "Рисунок SVG (*.svg)"]]);
        const file = await Downloaded(page, () => ChooseItem(page, "Рисунок PNG (*.png)"));
        assert.equal(file.name, "trajectory.png");
        const compared = await page.evaluate(async (base64) => {
            const image = new Image();
            image.src = `data:image/png;base64,${base64}`;
            await image.decode();
            const canvas = document.getElementById("chartPath");
            const copy = document.createElement("canvas");
            copy.width = image.naturalWidth;
            copy.height = image.naturalHeight;
            const g = copy.getContext("2d");
            g.drawImage(image, 0, 0);
            const saved = g.getImageData(0, 0, copy.width, copy.height).data;
            const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            let differing = 0;
            for (let i = 0; i < shown.length; i++) if (saved[i] !== shown[i]) differing++;
            return {size: [image.naturalWidth, image.naturalHeight], css: [canvas.clientWidth, canvas.clientHeight],
                    differing, zoomed: Page.charts.chartPath.Zoomed()};
        }, file.bytes.toString("base64"));
        assert.deepEqual(compared, {size: compared.css.map((c) => c * 2), css: compared.css, differing: 0, zoomed: true});
        await page.close();
    });

    test("the SVG is drawn by the chart's rules: rendered, it is the chart on the screen but for antialiasing", async () => {
        const page = await OpenPage(browser);
        await Run(page, {}, 1);
        for (const chart of ["chartPath", "chartDiff", "chartGlobDiff"]) {
            const at = await PlotMiddle(page, chart);
            await page.mouse.click(at.x, at.y, {button: "right"});
            await ChooseItem(page, "Сохранить рисунок…");
            const file = await Downloaded(page, () => ChooseItem(page, "Рисунок SVG (*.svg)"));
            assert.equal(file.name, `${await page.evaluate((c) => RK2_CHART_MENU.fileStems[c], chart)}.svg`);
            SaveScreenshot(file.bytes, `${chart}.svg`);
            const compared = await page.evaluate(async (text, name) => {
                const image = new Image();
                image.src = URL.createObjectURL(new Blob([text], {type: "image/svg+xml"}));
                await image.decode();
                const canvas = document.getElementById(name);
                const copy = document.createElement("canvas");
                copy.width = canvas.width;
                copy.height = canvas.height;
                const g = copy.getContext("2d");
                g.drawImage(image, 0, 0);
                const saved = g.getImageData(0, 0, copy.width, copy.height).data;
                const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
                // A pixel differs when a channel is off by more than antialiasing makes of an
                // edge; a few of them (below 0.1 %: a title's glyphs) are where a glyph or a slanted line is
                // smoothed a little otherwise.
                const off = [];
                for (let i = 0; i < shown.length; i += 4) {
                    const d = Math.max(Math.abs(saved[i] - shown[i]), Math.abs(saved[i + 1] - shown[i + 1]), Math.abs(saved[i + 2] - shown[i + 2]));
                    if (d > 40) off.push(i / 4);
                }
                return {size: [image.naturalWidth, image.naturalHeight], canvas: [canvas.width, canvas.height],
                        off: off.length, share: off.length / (shown.length / 4)};
            }, file.bytes.toString(), chart);
            assert.deepEqual(compared.size, compared.canvas, chart);
            assert.ok(compared.share < 0.001, `${chart}: ${compared.off} pixels differ (${(compared.share * 100).toFixed(3)} %)`);
        }
        await page.close();
    });

    test("«Копировать рисунок» puts the chart's PNG on the clipboard; where the browser refuses, a message says so", async () => {
        const page = await OpenPage(browser, {ratio: 2});
        await Run(page);
        await page.evaluate(() => {
            window.copied = [];
            navigator.clipboard.write = async (items) => {
                for (const item of items) window.copied.push(new Uint8Array(await (await item.getType("image/png")).arrayBuffer()));
            };
        });
        const at = await PlotMiddle(page, "chartDiff");
        await page.mouse.click(at.x, at.y, {button: "right"});
        await ChooseItem(page, "Копировать рисунок");
        await page.waitForFunction(() => window.copied.length === 1);
        const same = await page.evaluate(async () => {
            const image = new Image();
            image.src = URL.createObjectURL(new Blob([window.copied[0]], {type: "image/png"}));
            await image.decode();
            const canvas = document.getElementById("chartDiff");
            const copy = Object.assign(document.createElement("canvas"), {width: image.naturalWidth, height: image.naturalHeight});
            copy.getContext("2d").drawImage(image, 0, 0);
            const a = copy.getContext("2d").getImageData(0, 0, copy.width, copy.height).data;
            const b = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            return a.length === b.length && a.every((v, i) => v === b[i]);
        });
        assert.equal(same, true);
        await page.evaluate(() => { navigator.clipboard.write = () => Promise.reject(new DOMException("denied", "NotAllowedError")); });
        await page.mouse.click(at.x, at.y, {button: "right"});
        await ChooseItem(page, "Копировать рисунок");
        await page.waitForSelector(".dialog.message #messageText");
        assert.equal(await page.$eval("#messageText", (m) => m.textContent), await page.evaluate(() => RK2_CHART_MENU.noClipboard));
        await page.close();
    });
});
