// The page's address as a run handed out: the entries and the method filled
// from it, run=1 pressing Start, what does not read answered with the
// message a press gives after the entries are filled; and the entries given
// back as a link and as command lines.
import {after, before, describe, test} from "./browser.mjs";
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
            // Keys the link does not know are passed over: what course sites and messengers add.
            {query: "?utm_source=course&a=3&utm_medium=email&fbclid=IwAR0x&foo=bar", entries: {...Defaults, edParamA: "3"}, method: 0},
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

    test("run=1 presses Start once the page is ready, with what the address filled in, whatever keys it does not know", async () => {
        // rk2trace --a 2 --method heun --tol 1e-6 --summary: --steps 1000: accepted=256.
        for (const extra of ["", "&foo=bar&utm_source=course&fbclid=IwAR0x"]) {
            const page = await OpenPage(browser, {url: `${Address}?a=2&method=heun&tol=1e-6&steps=1000&run=1${extra}`});
            await page.waitForFunction(() => Page.lastRun !== undefined, {polling: 20});
            await WaitRunEnd(page);
            assert.equal(await page.evaluate(() => Page.steps), 256, extra);
            assert.deepEqual(await Dialogs(page), [], extra);
            await page.close();
        }
    });

    test("what does not fit fills its entry, is named with what it needs, and nothing runs; the box leaves the focus there", async () => {
        const heading = "Эти значения ссылки не читаются, расчёт по ней не запущен:";
        const number = (item) => `«${item}»: нужно число с точкой, например 0.5`;
        const cases = [
            {query: "?a=abc&tol=1e-6&method=heun&run=1", entries: {...Defaults, edParamA: "abc", edLocDifParam: "1e-6"}, method: 1,
             said: [number("a=abc")], focus: "edParamA"},
            {query: "?a=1,5&run=1", entries: {...Defaults, edParamA: "1,5"}, method: 0, said: [number("a=1,5")], focus: "edParamA"},
            {query: "?tol=1e-6&frobnicate=1&x0=nan&run=1", entries: {...Defaults, edLocDifParam: "1e-6", edX0: "nan"}, method: 0,
             said: [number("x0=nan")], focus: "edX0"},
            // The spin edit's bounds: the link does not run one step for -5.
            {query: "?steps=-5&run=1", entries: {...Defaults, cspedStepsNum: "-5"}, method: 0,
             said: ["«steps=-5»: нужно целое число от 1 до 1000000000"], focus: "cspedStepsNum"},
            {query: "?method=rk4&a=3", entries: {...Defaults, edParamA: "3"}, method: 0,
             said: ["«method=rk4»: нужно method=midpoint или method=heun"], focus: "edParamA"},
            {query: "?run=yes&time=%20x", entries: {...Defaults, edTime: " x"}, method: 0,
             said: ["«run=yes»: нужно run=1 или run=0", number("time=%20x")], focus: "edTime"},
            {query: "?run=yes", entries: Defaults, method: 0, said: ["«run=yes»: нужно run=1 или run=0"], focus: "edParamA"},
        ];
        const page = await OpenPage(browser);
        for (const {query, entries, method, said, focus} of cases) {
            await page.goto(Address + query);
            await page.waitForSelector("body.ready");
            await page.waitForSelector(".dialog.message #messageText");
            assert.deepEqual(await Dialogs(page), [[heading, ...said].join("\n")], query);
            assert.deepEqual(await EntryTexts(page), entries, query);
            assert.equal(await Method(page), method, query);
            assert.equal(await page.evaluate(() => Page.running || Page.steps > 0), false, query);
            await page.keyboard.press("Enter");
            await page.waitForFunction(() => !document.querySelector(".dialog"));
            assert.equal(await page.evaluate(() => document.activeElement.id), focus, query);
        }
        // In English too.
        await page.goto(`${Address}?lang=en&steps=0&run=1`);
        await page.waitForSelector(".dialog.message #messageText");
        assert.deepEqual(await Dialogs(page), ["These values of the link do not read; no run was started:\n" +
                                               "“steps=0”: a whole number from 1 to 1000000000 is needed"]);
        await page.goto(`${Address}?lang=ru`);  // the choice is kept: the next tests' pages are Russian again
        await page.close();
    });

    test("a set that makes no sense, run=1, gets the message a press gives", async () => {
        const page = await OpenPage(browser, {url: `${Address}?xmin=5&run=1`});
        await page.waitForSelector(".dialog.message #messageText");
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
        // Opened from the disk, as here, the link leads to a file of this computer.
        const note = "\n\nЭта ссылка ведёт к файлу на этом компьютере и откроется только на нём. Чтобы дать её другим, " +
                     "выложите папку страницы на веб-сервер и дайте ссылку оттуда.";
        const lines = `\n\nТот же расчёт в окне программы и в rk2trace:\nrk2demo ${options} --start\nrk2trace ${options}${note}`;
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
        assert.match((await Dialogs(page))[0], / --start --lang en\nrk2trace .* --lang en\n\nThis link leads to a file on this computer and opens only here\./);
        assert.deepEqual(page.errors, []);
        await page.goto(`${Address}?lang=ru`);  // the choice is kept: the next tests' pages are Russian again
        await page.close();
    });

    test("«Ссылка на эти данные» names the entries that do not read instead of handing them out", async () => {
        const page = await OpenPage(browser);
        await page.evaluate(Clipboards.taken);
        await page.evaluate(() => {
            window.copiedText = null;
            Page.parts.edTime.value = "abc";
            Page.parts.cspedStepsNum.value = "0";
        });
        await page.focus("#chartPath");
        await page.keyboard.press("ContextMenu");
        await (await page.waitForSelector("#popupMenu [role=menuitem]::-p-text(Ссылка на эти данные)")).click();
        await page.waitForSelector(".dialog.message #messageText");
        assert.deepEqual(await Dialogs(page), ["Ссылка не дана: эти поля не читаются (time, steps):\n[0, T], где T = abc\n" +
                                               "Число шагов метода: 0\nИсправьте их и выберите «Ссылка на эти данные» снова."]);
        assert.equal(await page.evaluate(() => window.copiedText), null);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("log=1 opens the error charts on their logarithmic scale, and the link handed out from it keeps the scale", async () => {
        const page = await OpenPage(browser, {url: `${Address}?lang=ru&log=1`});
        const scales = () => page.evaluate(() => ["chartPath", "chartDiff", "chartGlobDiff"].map((n) => Page.charts[n].Logarithmic()));
        assert.deepEqual(await scales(), [false, true, true]);
        await page.evaluate(Clipboards.taken);
        await page.focus("#chartGlobDiff");
        await page.keyboard.press("ContextMenu");
        await (await page.waitForSelector("#popupMenu [role=menuitem]::-p-text(Ссылка на эти данные)")).click();
        await page.waitForSelector(".dialog.message #messageText");
        const link = await page.evaluate(() => window.copiedText);
        assert.match(link, /&method=midpoint&run=1&log=1$/);
        assert.match((await Dialogs(page))[0], / --start --log-errors\nrk2trace [^\n]* --method midpoint\n/);
        await page.keyboard.press("Escape");
        // Opened, the link runs on the logarithmic scale; log=0 and no log= leave the scale linear.
        await page.goto(link);
        await page.waitForSelector("body.ready");
        await WaitRunEnd(page);
        assert.deepEqual(await scales(), [false, true, true]);
        for (const query of ["?log=0", "?a=2"]) {
            await page.goto(`${Address}${query}`);
            await page.waitForSelector("body.ready");
            assert.deepEqual(await scales(), [false, false, false], query);
        }
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
