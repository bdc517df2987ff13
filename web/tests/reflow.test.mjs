// Narrow screens: a phone, and a desktop browser zoomed to 200 %. Where the
// window fits the page keeps its layout exactly; below that it reflows: the
// entries above the charts, each chart the full width and at least 200 px
// tall, text of at least 12 CSS px, nothing cut off, overlapping or scrolling
// sideways. On a touch screen the fingers do what the mouse does.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {CloseAfterTest, LaunchBrowser, OpenPage, PageDir, SaveScreenshot, WaitDrawn, WaitLongPressDelay, WaitRunEnd} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

const Narrow = [
    {name: "phone-390x844", width: 390, height: 844, ratio: 3, touch: true},
    {name: "phone-844x390", width: 844, height: 390, ratio: 3, touch: true},
    {name: "phone-320x568", width: 320, height: 568, ratio: 2, touch: true},
    {name: "zoom-200-of-1280x1024", width: 640, height: 512, ratio: 2, touch: false},
];
const Charts = ["chartPath", "chartDiff", "chartGlobDiff"];

async function OpenAt(viewport) {
    const page = await OpenPage(browser);
    await page.setViewport({width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.ratio,
                            isMobile: viewport.touch, hasTouch: viewport.touch});
    await page.waitForFunction((w) => document.documentElement.clientWidth <= w && document.getElementById("MForm").offsetWidth <= w,
                               {}, viewport.width);
    return page;
}

// Every shown part of the page (and of an open dialog): its box, its text's size, whether it holds text.
function Parts(page, selector) {
    return page.$$eval(selector, (elements) => elements.filter((e) => e.getClientRects().length && getComputedStyle(e).visibility !== "hidden"
                                                                      && !e.closest(".offscreen"))
        .map((e) => {
            const r = e.getBoundingClientRect();
            const text = e.matches("input") ? e.value : [...e.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join("").trim();
            return {id: e.id || `${e.className}:${text.slice(0, 12)}`, left: r.left, right: r.right, top: r.top, bottom: r.bottom,
                    font: parseFloat(getComputedStyle(e).fontSize), text, kind: e.className};
        }));
}

function Overlaps(parts) {
    const found = [];
    for (let i = 0; i < parts.length; i++)
        for (let j = i + 1; j < parts.length; j++) {
            const a = parts[i], b = parts[j];
            if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5) found.push(`${a.id} / ${b.id}`);
        }
    return found;
}

function CheckReadable(parts, width, where) {
    for (const part of parts) {
        assert.ok(part.left >= -0.5 && part.right <= width + 0.5, `${where}: ${part.id} cut off (${part.left}..${part.right} of ${width})`);
        if (part.text) assert.ok(part.font >= 12, `${where}: ${part.id} "${part.text}" at ${part.font} px`);
    }
}

// What a finger presses (a radio button by its label) that is smaller than 24 × 24 CSS px.
function SmallTargets(page) {
    return page.$$eval("button, input:not([type=radio]), label.item, [role=menuitem]", (elements) => elements
        .filter((e) => e.getClientRects().length && !e.closest("[inert]"))
        .map((e) => ({id: e.id || e.className, box: e.getBoundingClientRect()}))
        .filter(({box}) => box.width < 24 || box.height < 24).map(({id, box}) => `${id} ${box.width}x${box.height}`));
}

// The entries' parts of a panel (labels, entries, pictures, the radio group, the button), not the panel itself.
const PanelParts = "#panEquation > *, #panMetContr > *";

async function Views(page, chart) {
    return page.evaluate((name) => Object.fromEntries(Object.entries(Page.charts[name].axes).filter(([, a]) => !a.fixed)
                                                      .map(([side, a]) => [side, a.view])), chart);
}

// The chart's view once its zoom has come to rest: a pinch waits for the next
// frame, and the zoom's animation ends with the drawing.
async function SettledViews(page, chart) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await WaitDrawn(page);
    return Views(page, chart);
}

describe("narrow screens", () => {
    for (const viewport of Narrow) {
        test(`${viewport.name}: reflowed, readable and whole`, async () => {
            const page = await OpenAt(viewport);
            await page.click("#bbtnCalcStart");
            await WaitRunEnd(page);
            await WaitDrawn(page);
            assert.equal(await page.evaluate(() => Page.steps), 70);
            const width = await page.evaluate(() => document.documentElement.clientWidth);
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width, "the page scrolls sideways");

            const parts = await Parts(page, `${PanelParts}, #panEquation, #panMetContr, .radiogroup *, #bbtnCalcStart *, .languages button`);
            CheckReadable(parts, width, viewport.name);
            assert.deepEqual(await SmallTargets(page), [], `${viewport.name}: targets smaller than a finger`);
            assert.deepEqual(Overlaps(await Parts(page, PanelParts)), []);
            // The entries' panels inside their holder, clear of its bevel.
            assert.deepEqual(await page.$eval("#panTopContr", (holder) => {
                const h = holder.getBoundingClientRect();
                return [...holder.querySelectorAll(".panel")].map((p) => [p.id, p.getBoundingClientRect()])
                    .filter(([, r]) => r.left < h.left + 1 || r.right > h.right - 1 || r.top < h.top + 1 || r.bottom > h.bottom - 1)
                    .map(([id]) => id);
            }), []);
            // The charts' own text (titles, labels, legends) is the window's 11 px and more, scaled as a whole.
            assert.ok(await page.evaluate(() => 11 * TChart.TextScale) >= 12);

            const entriesEnd = await page.$eval("#panTopContr", (e) => e.getBoundingClientRect().bottom);
            let top = entriesEnd;
            for (const name of Charts) {
                const r = await page.$eval(`#${name}`, (e) => JSON.parse(JSON.stringify(e.getBoundingClientRect())));
                assert.ok(r.top >= top - 0.5, `${name} at ${r.top}, over what is above it (${top})`);
                assert.ok(r.width >= width - 2 && r.left >= 0 && r.right <= width, `${name}: ${r.left}..${r.right} of ${width}`);
                assert.ok(r.height >= 200, `${name}: ${r.height} px tall`);
                assert.ok(r.height <= viewport.height - 20, `${name}: ${r.height} px tall, on a screen of ${viewport.height}`);
                top = r.bottom;
            }
            // No title runs off its chart: none of its colour at the canvas's left and right edges above the plot.
            for (const name of Charts) {
                const atEdges = await page.evaluate((name) => {
                    const chart = Page.charts[name], canvas = chart.canvas, g = canvas.getContext("2d");
                    const [r, gr, b] = chart.config.titleColour.match(/\w\w/g).map((h) => parseInt(h, 16));
                    const band = Math.floor(chart.lastLayout.top * canvas.height / chart.lastLayout.height);
                    let found = 0;
                    for (const x of [0, 1, 2, canvas.width - 3, canvas.width - 2, canvas.width - 1]) {
                        const data = g.getImageData(x, 0, 1, band).data;
                        for (let i = 0; i < data.length; i += 4) if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - gr) + Math.abs(data[i + 2] - b) < 60) found++;
                    }
                    return found;
                }, name);
                assert.equal(atEdges, 0, `${name}'s title runs off the chart`);
            }
            SaveScreenshot(await page.screenshot({fullPage: true}), `reflow-${viewport.name}.png`);
            // The chart's menu likewise.
            await page.$eval("#chartPath", (c) => c.dispatchEvent(new MouseEvent("contextmenu", {bubbles: true, cancelable: true, button: 0})));
            await page.waitForSelector("#popupMenu");
            CheckReadable(await Parts(page, "#popupMenu [role=menuitem]"), width, `${viewport.name}, the chart's menu`);
            assert.deepEqual(await SmallTargets(page), [], `${viewport.name}, the chart's menu: targets smaller than a finger`);
            await page.keyboard.press("Escape");

            await page.click("#ImgProgLogo");
            await page.waitForSelector(".dialog.about #BitBtn1");
            const about = await Parts(page, ".dialog.about .titlebar .caption, .dialog.about .client > *, .dialog.about button *");
            CheckReadable(about, width, `${viewport.name}, About`);
            assert.deepEqual(Overlaps(await Parts(page, ".dialog.about .client > *")), []);
            const box = await page.$eval(".dialog.about", (e) => JSON.parse(JSON.stringify(e.getBoundingClientRect())));
            assert.ok(box.left >= 0 && box.right <= width && box.top >= 0, JSON.stringify(box));
            assert.deepEqual(await SmallTargets(page), [], `${viewport.name}, About: targets smaller than a finger`);
            SaveScreenshot(await page.screenshot(), `reflow-${viewport.name}-about.png`);
            assert.deepEqual(page.errors, []);
            await page.close();
        });
    }

    test("where the window fits, its layout exactly; narrow and wide again, the same boxes", async () => {
        const page = await OpenPage(browser);
        const boxes = () => page.$$eval("#MForm *", (elements) => elements.map((e) => {
            const r = e.getBoundingClientRect();
            return `${e.id || e.className} ${r.left} ${r.top} ${r.width} ${r.height} ${getComputedStyle(e).fontSize}`;
        }));
        // The charts as drawn, their texts' size included.
        const charts = async () => { await WaitDrawn(page); return page.$$eval("#MForm canvas", (cs) => cs.map((c) => c.toDataURL())); };
        const wide = await boxes(), wideCharts = await charts();
        assert.equal(await page.evaluate(() => document.body.classList.contains("reflow")), false);
        await page.setViewport({width: 849, height: 612});
        await page.waitForFunction(() => document.body.classList.contains("reflow"));
        await page.setViewport({width: 850, height: 612});
        await page.waitForFunction(() => !document.body.classList.contains("reflow"));
        assert.deepEqual(await boxes(), wide);
        assert.ok((await charts()).every((picture, n) => picture === wideCharts[n]), "the charts are not drawn as before");
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    // Chromium without its headless default of hidden scroll bars, and Firefox ESR with classic (not overlay) ones.
    const firefox = process.env.RK2_FIREFOX || "/usr/bin/firefox-esr";
    const WithScrollBars = [
        {name: "chromium", launch: () => LaunchBrowser({scrollBars: true}), open: (browser) => OpenPage(browser)},
        {name: "Firefox ESR", skip: !fs.existsSync(firefox) && `no ${firefox}`,
         launch: async () => {
             const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rk2web-firefox-"));
             const browser = await puppeteer.launch({browser: "firefox", executablePath: firefox, headless: true, userDataDir: profile,
                                                     extraPrefsFirefox: {"security.fileuri.strict_origin_policy": false,
                                                                         "widget.gtk.overlay-scrollbars.enabled": false}});
             browser.once("disconnected", () => fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5}));
             CloseAfterTest(() => browser.close());
             return browser;
         },
         open: async (browser) => {
             const page = await browser.newPage();
             page.errors = [];
             page.on("pageerror", (error) => page.errors.push(error));
             await page.goto(`file://${PageDir}/index.html`);
             await page.waitForSelector("body.ready");
             return page;
         }},
    ];
    for (const {name, skip, launch, open} of WithScrollBars) {
        test(`${name} with scroll bars that take room: the window's layout takes the visible width`, {skip}, async () => {
            const withBars = await launch();
            try {
                const page = await open(withBars);
                // Lower than the window: a scroll bar at the right; wide enough for the window beside it.
                await page.setViewport({width: 1000, height: 400});
                await page.waitForFunction(() => document.documentElement.clientWidth < window.innerWidth
                                                 && document.getElementById("MForm").offsetWidth < 1000);
                const seen = await page.evaluate(() => ({visible: document.documentElement.clientWidth, scrolled: document.documentElement.scrollWidth,
                                                         form: document.getElementById("MForm").getBoundingClientRect().right,
                                                         reflowed: document.body.classList.contains("reflow")}));
                assert.ok(seen.visible < 1000 && seen.visible >= 850, JSON.stringify(seen));
                assert.deepEqual(seen, {...seen, scrolled: seen.visible, form: seen.visible, reflowed: false});
                await page.focus("#bbtnCalcStart");
                assert.equal(await page.evaluate(() => window.scrollX), 0, "the left edge scrolled out of view");
                // Wide enough for the window but not beside the bar: reflowed, and still nothing to scroll sideways.
                await page.setViewport({width: 860, height: 400});
                await page.waitForFunction(() => document.body.classList.contains("reflow"));
                assert.equal(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth), 0);
                assert.deepEqual(page.errors, []);
            } finally {
                await withBars.close();
            }
        });
    }
});

describe("touch", () => {
    const phone = Narrow[0];
    // Points on the upper chart, in the page's CSS pixels, from its plot's corner.
    async function PlotPoint(page, dx, dy) {
        return page.evaluate((dx, dy) => {
            const chart = Page.charts.chartPath, r = chart.canvas.getBoundingClientRect(), l = chart.lastLayout;
            return {x: Math.round(r.left + (l.left + dx) * TChart.TextScale), y: Math.round(r.top + (l.top + dy) * TChart.TextScale)};
        }, dx, dy);
    }
    async function Touch(session, type, points) {
        await session.send("Input.dispatchTouchEvent", {type, touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id}))});
    }
    async function Mouse(page, from, to, button, steps = 4) {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down({button});
        await page.mouse.move(to.x, to.y, {steps});
        await page.mouse.up({button});
    }

    test("one finger scrolls the page over a chart, zoomed or not; two pan as the right button and pinch to zoom; a held finger opens the menu", async () => {
        const page = await OpenAt(phone);
        await page.click("#bbtnCalcStart");
        await WaitRunEnd(page);
        await WaitDrawn(page);
        await page.evaluate(() => document.getElementById("chartPath").scrollIntoView());
        const session = await page.createCDPSession();
        const unzoomed = await SettledViews(page, "chartPath");
        const scrolled = () => page.evaluate(() => window.scrollY);
        // A finger's swipe from the middle of the chart by yDistance (down when positive): how far the page scrolled the other way.
        const swipe = async (yDistance) => {
            const before = await scrolled();
            const from = await PlotPoint(page, 100, 80);
            await Touch(session, "touchStart", [from]);
            // Slowly at first, as a finger starts: its first moves reach the page before the browser takes it over.
            for (let i = 1; i <= 10; i++) await Touch(session, "touchMove", [{x: from.x + i, y: from.y + yDistance * (i / 10) ** 2}]);
            await Touch(session, "touchEnd", []);
            await page.waitForFunction(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true)))));
            return before - (await scrolled());
        };
        // (The chart's top at the screen's: the page scrolled as far as it goes.)
        assert.ok(await swipe(150) > 50, "a swipe down on the chart does not scroll the page");
        assert.ok(await swipe(-150) < -50, "a swipe up on the chart does not scroll the page");
        assert.deepEqual(await SettledViews(page, "chartPath"), unzoomed, "a swipe changed the chart's view");
        await page.evaluate(() => document.getElementById("chartPath").scrollIntoView());
        const at = async (dx, dy) => PlotPoint(page, dx, dy);

        // Zoomed by the mouse, a swipe still scrolls and keeps the zoom.
        await Mouse(page, await at(40, 30), await at(160, 120), "left");
        const byMouse = await SettledViews(page, "chartPath");
        assert.notDeepEqual(byMouse, unzoomed);
        assert.ok(await swipe(150) > 50, "a swipe down on a zoomed chart does not scroll the page");
        assert.ok(await swipe(-150) < -50, "a swipe up on a zoomed chart does not scroll the page");
        assert.deepEqual(await SettledViews(page, "chartPath"), byMouse, "a swipe un-zoomed the chart");
        await page.evaluate(() => document.getElementById("chartPath").scrollIntoView());
        await Mouse(page, await at(160, 120), await at(40, 30), "left");
        assert.deepEqual(await SettledViews(page, "chartPath"), unzoomed);

        // Two fingers spread apart zoom the chart, not the page.
        const top = await scrolled();
        const middle = await at(100, 80);
        const full = await page.evaluate(() => Page.charts.chartPath.lastLayout.ranges);
        await Touch(session, "touchStart", [{x: middle.x - 20, y: middle.y}]);
        await Touch(session, "touchStart", [{x: middle.x - 20, y: middle.y}, {x: middle.x + 20, y: middle.y}]);
        for (let i = 1; i <= 10; i++)
            await Touch(session, "touchMove", [{x: middle.x - 20 - 3 * i, y: middle.y - 2 * i}, {x: middle.x + 20 + 3 * i, y: middle.y + 2 * i}]);
        await Touch(session, "touchEnd", []);
        const pinched = await SettledViews(page, "chartPath");
        for (const side of Object.keys(pinched))
            assert.ok(pinched[side] && pinched[side].max - pinched[side].min < 0.8 * (full[side].max - full[side].min),
                      `a pinch does not zoom the chart in: ${JSON.stringify([pinched, full])}`);
        assert.deepEqual(await page.evaluate(() => window.visualViewport.scale), 1, "the page zoomed");
        assert.equal(await scrolled(), top, "a pinch scrolled the page");
        await Mouse(page, await at(160, 120), await at(40, 30), "left");
        assert.deepEqual(await SettledViews(page, "chartPath"), unzoomed);

        // Two fingers moved together by (30, 20) pan as a right drag by as much.
        const shift = {x: 30, y: 20};
        const c = await at(100, 80), d = await at(160, 80);
        await Mouse(page, c, {x: c.x + shift.x, y: c.y + shift.y}, "right", 1);
        const panned = await SettledViews(page, "chartPath");
        assert.notDeepEqual(panned, unzoomed);
        await Mouse(page, await at(160, 120), await at(40, 30), "left");
        assert.deepEqual(await SettledViews(page, "chartPath"), unzoomed);
        await Touch(session, "touchStart", [c]);
        await Touch(session, "touchStart", [c, d]);
        await Touch(session, "touchMove", [{x: c.x + shift.x, y: c.y + shift.y}, {x: d.x + shift.x, y: d.y + shift.y}]);
        await Touch(session, "touchEnd", []);
        // The fingers' middle is a mean of two points: the same pan to the rounding of its last bits.
        const pannedByFingers = await SettledViews(page, "chartPath");
        for (const side of Object.keys(panned))
            for (const end of ["min", "max"])
                assert.ok(Math.abs(pannedByFingers[side][end] - panned[side][end]) <= 1e-12 * Math.abs(panned[side].max - panned[side].min),
                          `two fingers pan as the right button: ${JSON.stringify([pannedByFingers, panned])}`);
        assert.equal(await scrolled(), top, "two fingers scrolled the page");
        await Mouse(page, await at(160, 120), await at(40, 30), "left");
        assert.deepEqual(await SettledViews(page, "chartPath"), unzoomed);

        // A finger held still: the chart's menu is asked for once, where it is (as a right click asks,
        // by the browser's menu event or by the chart's own onMenu where it has one), and nothing zooms.
        await page.evaluate(() => {
            window.menuAsked = [];
            for (const name of ["chartPath", "chartDiff", "chartGlobDiff"]) {
                const chart = Page.charts[name], open = chart.onMenu;
                if (open) chart.onMenu = (x, y) => { menuAsked.push([name, x, y]); };
                else chart.canvas.addEventListener("contextmenu", (e) => menuAsked.push([name, e.clientX, e.clientY]));
            }
        });
        await Touch(session, "touchStart", [c]);
        await page.waitForFunction(() => menuAsked.length > 0, {polling: 20});
        await Touch(session, "touchMove", [{x: c.x + 3, y: c.y + 2}]);
        await Touch(session, "touchEnd", []);
        assert.deepEqual(await page.evaluate(() => menuAsked), [["chartPath", c.x, c.y]]);
        assert.deepEqual(await SettledViews(page, "chartPath"), unzoomed);
        // A short tap asks for no menu.
        await Touch(session, "touchStart", [c]);
        await Touch(session, "touchEnd", []);
        await WaitLongPressDelay(page);
        assert.equal(await page.evaluate(() => menuAsked.length), 1);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
