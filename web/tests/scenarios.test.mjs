// The table of scenarios (tests/scenarios/scenarios.json) played on the page
// in headless chromium, as the window plays it (tests/scenarios/
// WindowScenarioTest.cpp): the same entries, actions and expected results —
// the boxes' texts, the entry focused after them, every announcement, the
// charts' descriptions, where every part is, and each chart's picture against
// the window's drawing of the same view.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {LaunchBrowser, OpenPage, SaveScreenshot, WaitDrawn, WaitPressCounts, WaitRunEnd} from "./browser.mjs";
import {PictureDifference, PictureTolerance, SameRasteriser} from "./pictures.mjs";

const ScenarioDir = fileURLToPath(new URL("../../tests/scenarios", import.meta.url));
const Table = JSON.parse(fs.readFileSync(path.join(ScenarioDir, "scenarios.json"), "utf8"));
const Rows = Table.rows.filter((row) => !row.editions || row.editions.includes("page"));
const Charts = ["chartPath", "chartDiff", "chartGlobDiff"];

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

// The live region's texts in turn; a text set again over itself is not news to a screen reader.
function ListenToAnnouncements(page) {
    return page.evaluate(() => {
        const region = document.getElementById("runAnnouncement");
        window.heardTexts = [];
        new MutationObserver(() => {
            const text = region.textContent;
            if (window.heardTexts.at(-1) !== text) window.heardTexts.push(text);
        }).observe(region, {childList: true, characterData: true, subtree: true});
    });
}

async function Type(page, entry, text) {
    await page.$eval(`#${entry}`, (element, value) => { element.value = value; }, text);
}

async function Drag(page, chart, button, [x0, y0], [x1, y1]) {
    await WaitDrawn(page);  // the run's last drawing first: a drag pans and zooms the view shown
    const box = await (await page.$(`#${chart}`)).boundingBox();
    await page.mouse.move(box.x + x0, box.y + y0);
    await page.mouse.down({button});
    await page.mouse.move(box.x + (x0 + x1) / 2, box.y + (y0 + y1) / 2);
    await page.mouse.move(box.x + x1, box.y + y1);
    await page.mouse.up({button});
    await WaitDrawn(page);
}

// Starts a run; Esc, «Стоп» or the actions of "during" at a known step come
// once the page shows that many reports (the run waits there for them, and
// after "during" goes on).
async function Start(page, {escAfter = 0, stopAfter = 0, after = 0, during = []}, messages) {
    const at = escAfter || stopAfter || after;
    if (at) await page.evaluate((n) => { Page.pauseAfter = n; }, at);
    await page.click("#bbtnCalcStart");
    if (at) {
        await page.waitForFunction((n) => Page.steps === n, {polling: 20}, at);
        if (escAfter) await page.keyboard.press("Escape");
        else if (stopAfter) {
            await WaitPressCounts(page);
            await page.click("#bbtnCalcStart");
        } else {
            for (const action of during) await PlayAction(page, action, messages);
            await page.evaluate(() => Page.worker.postMessage({resume: true}));
        }
    }
    await WaitRunEnd(page);
    // As the window's click returns: with the run drawn, so that a drag next goes by the run's axes.
    await WaitDrawn(page);
}

// A chart's menu opened as ChooseFromMenu opens it, and closed by Esc.
async function EscInMenu(page, chart, messages) {
    await OpenMenu(page, chart);
    await page.keyboard.press("Escape");
    // The key's handler has run when the press is over.
    if (await page.evaluate(() => !document.getElementById("popupMenu"))) return;
    messages.push("a menu stayed open");
    await page.evaluate(() => ClosePopupMenu(false));
}

// About opened by F1: Esc leaves it open, Enter closes it.
async function AboutByKeys(page, messages) {
    await page.keyboard.press("F1");
    await page.waitForSelector(".overlay .dialog.about");
    await page.keyboard.press("Escape");
    if (!await page.$(".overlay .dialog.about")) return messages.push("Esc closed About");
    await page.keyboard.press("Enter");
    if (await page.$(".overlay")) messages.push("About stayed open");
}

async function CloseMessage(page, by, messages) {
    const box = await page.waitForSelector(".dialog.message");
    messages.push(await box.evaluate((b) => ({text: b.querySelector("#messageText").textContent, error: b.classList.contains("error")})));
    if (by === "Esc") await page.keyboard.press("Escape");
    else await page.click(".dialog.message .ok");
    // The key's or the click's handler has run when the press is over.
    const closed = await page.evaluate(() => !document.querySelector(".dialog.message"));
    if (!closed) {
        messages.push("a box stayed open");
        await page.click(".dialog.message .ok");
    }
}

// A key pressed on a chart, as the window's test sends it: to the chart,
// which keeps its focus frame out of the picture.
async function PressKey(page, chart, key) {
    await page.$eval(`#${chart}`, (canvas, name) => canvas.dispatchEvent(new KeyboardEvent("keydown", {key: name, bubbles: true, cancelable: true})), key);
    await WaitDrawn(page);
}

// A splitter dragged from its middle by [dx, dy], beyond the page if need be.
async function DragSplitter(page, name, [dx, dy]) {
    const box = await (await page.$(`#${name}`)).boundingBox();
    const x = Math.floor(box.x + box.width / 2), y = Math.floor(box.y + box.height / 2);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + dx / 2, y + dy / 2);
    await page.mouse.move(x + dx, y + dy);
    await page.mouse.up();
    await WaitDrawn(page);
}

// An item of the chart's menu, opened by a right click in the middle of the
// plot and chosen as a user would; a disabled item does nothing.
async function OpenMenu(page, chart) {
    const at = await page.evaluate((name) => {
        const r = document.getElementById(name).getBoundingClientRect(), l = Page.charts[name].lastLayout;
        return {x: Math.round(r.left + (l.left + l.right) / 2), y: Math.round(r.top + (l.top + l.bottom) / 2)};
    }, chart);
    await page.mouse.click(at.x, at.y, {button: "right"});
    await page.waitForSelector("#popupMenu");
}

async function ChooseFromMenu(page, chart, item) {
    await OpenMenu(page, chart);
    const choice = await page.waitForSelector(`#popupMenu [role^=menuitem]::-p-text(${item})`);
    await choice.click();
    await WaitDrawn(page);
}

// A key of a run, F8 or F9; "heard": the words it brings are waited for (the worker answers it).
// The words heard are on the line under the charts too, or the line's text is a message.
async function RunKey(page, action, messages) {
    const before = await page.evaluate(() => window.heardTexts.length);
    await page.keyboard.press(action.key);
    if (!action.heard) return;
    await page.waitForFunction((n) => window.heardTexts.length > n, {polling: 20}, before);
    const line = await page.evaluate(() => Page.parts.labRunState.textContent === window.heardTexts.at(-1) ? null : Page.parts.labRunState.textContent);
    if (line !== null) messages.push(`the line shows: ${line}`);
}

async function PlayAction(page, action, messages) {
    if (action.do === "start") await Start(page, action, messages);
    else if (action.do === "type") await Type(page, action.entry, action.text);
    else if (action.do === "closeMessage") await CloseMessage(page, action.by, messages);
    else if (action.do === "zoom" || action.do === "unzoom") await Drag(page, action.chart, "left", action.from, action.to);
    else if (action.do === "pan") await Drag(page, action.chart, "right", action.from, action.to);
    else if (action.do === "key") await PressKey(page, action.chart, action.key);
    else if (action.do === "splitter") await DragSplitter(page, action.name, action.by);
    else if (action.do === "menu") await ChooseFromMenu(page, action.chart, action.item);
    else if (action.do === "menuEsc") await EscInMenu(page, action.chart, messages);
    else if (action.do === "about") await AboutByKeys(page, messages);
    else if (action.do === "runKey") await RunKey(page, action, messages);
    else assert.fail(`an action the page cannot play: ${action.do}`);
}

async function Play(page, row) {
    for (const [entry, text] of Object.entries(row.entries || {})) await Type(page, entry, text);
    if (row.method !== undefined) await page.click(`#rgrMetChoose${row.method}`);
    const messages = [];
    for (const action of row.actions) await PlayAction(page, action, messages);
    // A box the row does not close is a difference too.
    const open = await page.$(".dialog.message #messageText");
    if (open) messages.push({text: await open.evaluate((t) => t.textContent), error: "not closed"});
    return messages;
}

// The page's own pictures of each view; RK2_SCENARIOS_WRITE_PAGE=1 writes them.
const Write = process.env.RK2_SCENARIOS_WRITE_PAGE === "1";
function Picture(file, edition = "page") {
    return fs.readFileSync(path.join(ScenarioDir, "expected", edition === "page" ? "page" : "", file));
}

function SaveDifference(row, chart, difference) {
    SaveScreenshot(Buffer.from(difference.pagePicture, "base64"), `scenario-${row.name}-${chart}.png`);
    SaveScreenshot(Buffer.from(difference.differencePicture, "base64"), `scenario-${row.name}-${chart}-difference.png`);
}

// Each chart against the window's drawing of the same view, row by row.
const acrossEditions = [];

// Where the page put a chart's parts, as the window writes them beside its
// picture (expected/*.layout.json): the plot, the legend and each label drawn
// (its text and box). Pictures may differ by antialiasing; the layout, by
// the same rule with the same measures, not at all.
function LayoutOf(page, chart) {
    return page.evaluate((name) => {
        const c = Page.charts[name], l = c.lastLayout;
        const labels = Object.entries(c.drawnLabels).filter(([, drawn]) => drawn.length)
            .map(([axis, drawn]) => [axis, drawn.map((d) => [d.text, ...d.box])]);
        return {labels: Object.fromEntries(labels), legend: l.legend, plot: [l.left, l.top, l.right - l.left, l.bottom - l.top]};
    }, chart);
}

// «Сохранить данные…» from the chart's menu (a right click on its plot): the bytes the page downloads.
async function SavedData(page, chart) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "rk2web-scenario-"));
    const session = await page.createCDPSession();
    try {
        await session.send("Browser.setDownloadBehavior", {behavior: "allowAndName", downloadPath: folder, eventsEnabled: true});
        const done = new Promise((resolve, reject) => session.on("Browser.downloadProgress", (e) => {
            if (e.state === "completed") resolve(e.guid);
            if (e.state === "canceled") reject(new Error("download cancelled"));
        }));
        await ChooseFromMenu(page, chart, "Сохранить данные…");
        return fs.readFileSync(path.join(folder, await done));
    } finally {
        await session.detach();
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

describe("the table of scenarios on the page", () => {
    for (const row of Rows) {
        test(row.name, async () => {
            const page = await OpenPage(browser);
            await ListenToAnnouncements(page);
            const messages = await Play(page, row);
            await WaitDrawn(page);
            const expect = row.expect;
            const seen = await page.evaluate((charts, entries) => ({
                focus: document.activeElement ? document.activeElement.id : "",
                // Where every part of the window's table is in the form, as the window gives them in its client area.
                parts: (() => {
                    const l = RK2_LAYOUT.main, form = document.getElementById("MForm"), f = form.getBoundingClientRect();
                    const names = [...l.areas, ...l.splitters, ...l.labels, ...l.edits, ...l.pictures, l.spinEdit, l.radioGroup, l.startButton]
                        .map((p) => p.name);
                    return Object.fromEntries(names.map((name) => {
                        const r = document.getElementById(name).getBoundingClientRect();
                        return [name, [r.left - f.left - form.clientLeft, r.top - f.top - form.clientTop, r.width, r.height].map(Math.round)];
                    }));
                })(),
                announcements: window.heardTexts.filter((text) => text !== ""),
                descriptions: Object.fromEntries(charts.map((c) => [c, document.getElementById(`${c}Description`).textContent])),
                entries: Object.fromEntries(entries.map((e) => [e, document.getElementById(e).value])),
            }), Charts, Object.keys(expect.entries || {}));
            seen.messages = messages;
            for (const part of ["messages", "focus", "announcements", "descriptions", "entries", "parts"])
                if (expect[part] !== undefined) assert.deepEqual(seen[part], expect[part], part);
            if (expect.csv) {
                const saved = await SavedData(page, "chartPath");
                const expected = fs.readFileSync(path.join(ScenarioDir, "expected", expect.csv.file));
                assert.ok(saved.equals(expected), `the saved data is not ${expect.csv.file}; it ends\n${saved.subarray(-160)}`);
            }
            for (const [chart, file] of Object.entries(expect.pictures || {})) {
                if (Write) {
                    const png = await page.$eval(`#${chart}`, (canvas) => canvas.toDataURL().split(",")[1]);
                    fs.mkdirSync(path.join(ScenarioDir, "expected", "page"), {recursive: true});
                    fs.writeFileSync(path.join(ScenarioDir, "expected", "page", file), Buffer.from(png, "base64"));
                    continue;
                }
                // Against the window's first (a row of the page alone has none), so that a
                // difference from it is told whatever the page's own pictures say.
                if (fs.existsSync(path.join(ScenarioDir, "expected", file))) {
                    acrossEditions.push({row: row.name, chart, ...await PictureDifference(page, chart, Picture(file, "window"), PictureTolerance)});
                    const layout = JSON.parse(fs.readFileSync(path.join(ScenarioDir, "expected", file.replace(/\.png$/, ".layout.json")), "utf8"));
                    assert.deepEqual(await LayoutOf(page, chart), layout, `${chart}: the page's layout is not the window's`);
                }
                const difference = await PictureDifference(page, chart, Picture(file), SameRasteriser);
                if (!difference.within) SaveDifference(row, chart, difference);
                assert.ok(difference.within, `${chart} is not the page's ${file}: ${difference.summary}`);
            }
            assert.deepEqual(page.errors, []);
            await page.close();
        });
    }

    // Both editions lay their charts out by one rule (chart/ChartLayout.*),
    // each with its own fonts' measures, so the pictures differ by
    // antialiasing alone (PictureTolerance says how much that is).
    test("each chart's picture is the window's within antialiasing", () => {
        assert.ok(acrossEditions.length > 0, "no picture of the table was compared with the window's");
        const apart = acrossEditions.filter((d) => !d.within);
        for (const d of apart) {
            console.log(`# ${d.row} ${d.chart}: ${d.summary}`);
            SaveScreenshot(Buffer.from(d.differencePicture, "base64"), `scenario-${d.row}-${d.chart}-window-difference.png`);
        }
        assert.deepEqual(apart.map((d) => `${d.row} ${d.chart}: ${d.summary}`), []);
    });
});
