// The browser edition in Debian's headless chromium: the run, the messages,
// the tab order, zooming, stopping, and the layout against the desktop's tables.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {CountColours, LaunchBrowser, OpenPage, PageDir, SaveScreenshot, WaitRunEnd, WaitDrawn} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

async function SetEntry(page, name, text) {
    await page.$eval(`#${name}`, (element, value) => { element.value = value; }, text);
}

async function PressStart(page) {
    await page.click("#bbtnCalcStart");
}

async function MessageText(page) {
    await page.waitForSelector(".dialog.message #messageText");
    return page.$eval(".dialog.message", (box) => ({
        caption: box.querySelector(".titlebar .caption").textContent,
        text: box.querySelector("#messageText").textContent,
        error: box.classList.contains("error"),
    }));
}

async function CloseMessage(page) {
    await page.click(".dialog.message .ok");
    await page.waitForFunction(() => !document.querySelector(".dialog.message"));
}

describe("browser edition", () => {
    test("the default run draws both trajectories as arrows and the three error curves as areas", async () => {
        const page = await OpenPage(browser);
        SaveScreenshot(await page.screenshot(), "page-after-load.png");
        await PressStart(page);
        await WaitRunEnd(page);
        await WaitDrawn(page);
        assert.equal(await page.evaluate(() => Page.steps), 70);  // as rk2trace --method midpoint reports
        const path = await CountColours(page, "chartPath", ["0,0,255", "255,0,0"]);
        assert.ok(path["0,0,255"] > 100 && path["255,0,0"] > 100, JSON.stringify(path));
        const local = await CountColours(page, "chartDiff", ["0,255,0"]);
        assert.ok(local["0,255,0"] > 1000, JSON.stringify(local));
        const global = await CountColours(page, "chartGlobDiff", ["0,128,0"]);
        assert.ok(global["0,128,0"] > 1000, JSON.stringify(global));
        assert.equal(await page.$$eval(".dialog", (boxes) => boxes.length), 0);
        SaveScreenshot(await page.screenshot(), "default-run.png");
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("a = 0 ends the run with the division-by-zero error box, and the page goes on", async () => {
        const page = await OpenPage(browser);
        await SetEntry(page, "edParamA", "0");
        await PressStart(page);
        assert.deepEqual(await MessageText(page),
                         {caption: "rk2demo", text: "Floating point division by zero.", error: true});
        SaveScreenshot(await page.screenshot(), "a-zero-error.png");
        await CloseMessage(page);
        await SetEntry(page, "edParamA", "1,0");
        await PressStart(page);
        await WaitRunEnd(page);
        assert.equal(await page.evaluate(() => Page.steps), 70);
        await page.close();
    });

    test("entries that are not numbers and sets that make no sense get their messages", async () => {
        const page = await OpenPage(browser);
        const cases = [
            {entries: {edXmin: "1 000"}, text: "Синтаксические ошибки во введённых данных!!!"},
            {entries: {edParamA: "1.0"}, text: "Синтаксические ошибки во введённых данных!!!"},
            {entries: {edXmin: "5"}, text: "Введённые данные не имеют смысла!!!"},
            {entries: {edTime: "-1"}, text: "Введённые данные не имеют смысла!!!"},
        ];
        for (const {entries, text} of cases) {
            await page.reload();
            await page.waitForSelector("body.ready");
            for (const [name, value] of Object.entries(entries)) await SetEntry(page, name, value);
            await PressStart(page);
            assert.deepEqual(await MessageText(page), {caption: "rk2demo", text, error: false}, JSON.stringify(entries));
            await CloseMessage(page);
            assert.equal(await page.evaluate(() => Page.running), false);
        }
        await page.close();
    });

    test("Tab visits the entries in the window's tab order", async () => {
        const page = await OpenPage(browser);
        const expected = await page.evaluate(() => RK2_LAYOUT.main.tabOrder.map((name) => (name === "rgrMetChoose" ? "rgrMetChoose0" : name)));
        const visited = [await page.evaluate(() => document.activeElement.id)];
        for (let i = 0; i < expected.length; i++) {
            await page.keyboard.press("Tab");
            visited.push(await page.evaluate(() => document.activeElement.id));
        }
        assert.deepEqual(visited.slice(0, expected.length), expected);
        await page.close();
    });

    test("a drag toward the lower right zooms, any other drag un-zooms to the picture before", async () => {
        const page = await OpenPage(browser);
        await PressStart(page);
        await WaitRunEnd(page);
        const chart = await page.$("#chartPath");
        const settle = () => WaitDrawn(page);
        await settle();
        const before = await chart.screenshot();
        const box = await chart.boundingBox();
        await page.mouse.move(box.x + 200, box.y + 80);
        await page.mouse.down();
        await page.mouse.move(box.x + 450, box.y + 200, {steps: 5});
        await page.mouse.up();
        await settle();
        const zoomed = await chart.screenshot();
        SaveScreenshot(await page.screenshot(), "zoomed.png");
        assert.notDeepEqual(zoomed, before);
        await page.mouse.move(box.x + 450, box.y + 200);
        await page.mouse.down();
        await page.mouse.move(box.x + 200, box.y + 80, {steps: 5});
        await page.mouse.up();
        await settle();
        assert.ok(Buffer.compare(await chart.screenshot(), before) === 0, "the un-zoomed picture differs");
        await page.close();
    });

    test("Esc ends a long run; what was drawn stays", async () => {
        const page = await OpenPage(browser);
        // A tolerance this fine keeps the run going for millions of steps.
        await SetEntry(page, "edLocDifParam", "1E-16");
        await SetEntry(page, "cspedStepsNum", "1000000000");
        await PressStart(page);
        await page.waitForFunction(() => Page.steps > 1000, {polling: 20});
        await page.keyboard.press("Escape");
        await WaitRunEnd(page);
        const steps = await page.evaluate(() => Page.steps);
        // Two answers of the worker: any report it sent before them has come.
        const held = await page.evaluate(async () => [(await RecordMemory()).steps, (await RecordMemory()).steps]);
        assert.equal(held[1], held[0], "the run went on in the worker after Esc");
        assert.equal(await page.evaluate(() => Page.steps), steps, "reports kept coming after Esc");
        assert.equal(await page.$eval("#bbtnCalcStart .caption", (c) => c.textContent), "Старт!");
        await page.close();
    });

    test("every part sits where the desktop's tables put it, within a pixel", async () => {
        const page = await OpenPage(browser);
        const misplaced = await page.evaluate(() => {
            const layout = RK2_LAYOUT.main;
            const parts = [...layout.labels, ...layout.edits, ...layout.pictures, layout.radioGroup, layout.startButton,
                           {...layout.spinEdit, name: `${layout.spinEdit.name}Box`}, ...layout.areas];
            const out = [];
            for (const part of parts) {
                const element = document.getElementById(part.name);
                const parent = part.parent ? document.getElementById(part.parent) : document.getElementById("MForm");
                // From the parent's outer corner, as the window's: a panel's bevel takes no room.
                const own = element.getBoundingClientRect(), outer = parent.getBoundingClientRect();
                const box = [own.left - outer.left, own.top - outer.top, own.width, own.height];
                // A label may be wider than its place, as wide as its text (the window's too).
                const text = document.createRange();
                text.selectNodeContents(element);
                const expected = element.classList.contains("label") && box[2] > part.box[2]
                    ? [...part.box.slice(0, 2), text.getBoundingClientRect().width, part.box[3]] : part.box;
                if (box.some((v, i) => Math.abs(v - expected[i]) > 1)) out.push({name: part.name, box, expected});
            }
            return out;
        });
        assert.deepEqual(misplaced, []);
        await page.close();
    });

    test("the About window opens modal from the logo; OK closes it, Escape does not", async () => {
        const page = await OpenPage(browser);
        await page.click("#ImgProgLogo");
        await page.waitForSelector(".dialog.about");
        assert.equal(await page.evaluate(() => document.activeElement.id), "BitBtn1");
        SaveScreenshot(await page.screenshot(), "about.png");
        await page.keyboard.press("Escape");
        assert.equal(await page.$$eval(".dialog.about", (d) => d.length), 1);
        await page.keyboard.press("Enter");
        assert.equal(await page.$$eval(".dialog.about", (d) => d.length), 0);
        await page.close();
    });

    test("served by python3 -m http.server, the page runs as it does from the disk", async () => {
        const port = 20000 + (process.pid % 20000);
        const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", PageDir, String(port)],
                             {stdio: ["ignore", "pipe", "ignore"]});
        try {
            await new Promise((ready) => server.stdout.once("data", ready));
            const page = await OpenPage(browser, {url: `http://127.0.0.1:${port}/index.html`});
            await PressStart(page);
            await WaitRunEnd(page);
            assert.equal(await page.evaluate(() => Page.steps), 70);
            assert.deepEqual(page.errors, []);
            await page.close();
        } finally {
            server.kill();
        }
    });

    test("at pixel ratio 2 the charts draw at the device's resolution", async () => {
        const page = await OpenPage(browser, {ratio: 2});
        await PressStart(page);
        await WaitRunEnd(page);
        await WaitDrawn(page);
        assert.deepEqual(await page.$eval("#chartPath", (c) => [c.width, c.height]), [1700, 528]);
        SaveScreenshot(await page.screenshot(), "ratio-2.png");
        await page.close();
    });
});
