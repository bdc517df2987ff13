// The page in English: lang=en in its address, or the switch, which keeps
// the choice. No Russian anywhere a user or a screen reader finds text —
// every element's text, title, label and description, the charts' titles
// and legends, the messages, the About window, the run's announcement. In
// Russian the same walk finds Russian, so it is no empty check. Pictures keep
// their own texts.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {LaunchBrowser, OpenPage, PageDir, SaveScreenshot, WaitRunEnd, WaitDrawn} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

const Address = `file://${PageDir}/index.html`;

// Every text of the page: its title, the text of every element, what a
// screen reader is given, and what each chart draws as its title and legend
// (drawn on a canvas, so taken from the chart's settings).
function PageTexts(page) {
    return page.evaluate(() => {
        const texts = [document.title, document.documentElement.lang];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode())
            if (!node.parentElement.closest("script, style")) texts.push(node.textContent);
        for (const element of document.querySelectorAll("*")) {
            for (const attribute of ["aria-label", "aria-description", "title", "alt", "placeholder", "value",
                                     "data-caption"])
                if (element.hasAttribute(attribute)) texts.push(element.getAttribute(attribute));
            if (element.value !== undefined && typeof element.value === "string") texts.push(element.value);
        }
        for (const chart of Object.values(RK2_CHARTS)) texts.push(chart.title, ...chart.series.map((s) => s.title));
        return texts;
    });
}

const Cyrillic = /[\u0400-\u04FF]/;
const Russian = (texts) => [...new Set(texts.filter((text) => Cyrillic.test(text)))];

async function EveryText(page) {
    const texts = await PageTexts(page);
    await page.click("#bbtnCalcStart");
    await WaitRunEnd(page);
    await WaitDrawn(page);
    texts.push(...await PageTexts(page));  // the charts' descriptions and the run's announcement
    await page.$eval("#chartPath", (c) => c.dispatchEvent(new MouseEvent("contextmenu", {bubbles: true, cancelable: true, button: 0})));
    await page.waitForSelector("#popupMenu");
    texts.push(...await PageTexts(page));  // the chart menu
    await page.keyboard.press("Escape");
    await page.click("#ImgProgLogo");
    await page.waitForSelector(".dialog.about");
    texts.push(...await PageTexts(page));
    await page.keyboard.press("Enter");
    await page.evaluate(() => { Page.parts.edTime.value = "x"; });
    await page.click("#bbtnCalcStart");
    await page.waitForSelector(".dialog.message #messageText");
    texts.push(...await PageTexts(page));
    return texts;
}

describe("the page in English", () => {
    test("lang=en shows no Russian text anywhere; Russian, the default, is as it was", async () => {
        const english = await OpenPage(browser, {url: `${Address}?lang=en`});
        const texts = await EveryText(english);
        SaveScreenshot(await english.screenshot(), "english-page.png");
        assert.ok(texts.includes("Start!"), "no Start! button");
        assert.ok(texts.includes("Copy picture"), "no chart menu");
        assert.ok(texts.includes("Save attempts…"), "no attempts in the chart menu");
        assert.ok(texts.includes("Syntax errors in the data entered!!!"));
        assert.ok(texts.some((text) => text.startsWith("Run finished: the path reached the edge")), "no announcement");
        assert.deepEqual(Russian(texts), []);
        assert.deepEqual(english.errors, []);
        await english.evaluate(() => window.localStorage.clear());  // lang= is kept as the choice
        await english.close();

        const russian = await OpenPage(browser);
        const found = Russian(await EveryText(russian));
        for (const text of ["Старт!", "О программе...", "Синтаксические ошибки во введённых данных!!!",
                            "Траектория, построенная  методом Рунге-Кутта и точное решение ( X, Y )"])
            assert.ok(found.includes(text), text);
        assert.ok(found.length > 30, String(found.length));
        await russian.close();
    });

    test("the switch opens the page in the other language with the entries kept, and is remembered", async () => {
        const page = await OpenPage(browser, {url: `${Address}?a=2.5&method=heun`});
        assert.equal(await page.$eval("#language-ru", (b) => b.getAttribute("aria-pressed")), "true");
        // Both languages in sight, side by side: each button is what the page shows at its middle.
        const boxes = await page.$$eval(".languages button", (buttons) => buttons.map((b) => {
            const r = b.getBoundingClientRect();
            return {id: b.id, left: r.left, right: r.right, top: r.top, seen: document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)?.id};
        }));
        assert.deepEqual(boxes.map((b) => [b.id, b.seen]), [["language-ru", "language-ru"], ["language-en", "language-en"]]);
        assert.ok(boxes[0].right <= boxes[1].left && boxes[0].top === boxes[1].top, JSON.stringify(boxes));
        // Reached by Tab after the last entry, named and pressed for a screen reader.
        const order = await page.evaluate(() => RK2_LAYOUT.main.tabOrder);
        await page.focus(`#${order.at(-1)}`);
        const reached = [];
        for (let i = 0; i < 2; i++) {
            await page.keyboard.press("Tab");
            const node = await page.accessibility.snapshot({root: await page.evaluateHandle(() => document.activeElement)});
            reached.push([node.role, node.name, node.description, node.pressed ?? false]);
        }
        assert.deepEqual(reached, [["button", "RU", "Русский", true], ["button", "EN", "Английский", false]]);
        await page.evaluate(() => { Page.parts.edTime.value = "3,5"; });
        await Promise.all([page.waitForNavigation(), page.click("#language-en")]);
        await page.waitForSelector("body.ready");
        assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
        assert.equal(await page.$eval("#bbtnCalcStart .caption", (c) => c.textContent), "Start!");
        assert.equal(await page.$eval("#language-en", (b) => b.getAttribute("aria-pressed")), "true");
        assert.deepEqual(await page.evaluate(() => [Page.parts.edParamA.value, Page.parts.edTime.value,
                                                    Page.parts.rgrMetChoose1.checked]), ["2,5", "3,5", true]);
        assert.deepEqual(await page.$$eval(".languages button", (buttons) => buttons.map((b) => b.title)), ["Russian", "English"]);
        // Opened again without lang=: still English; lang=ru in the address wins, and is the choice from then on.
        const caption = async (url) => {
            await page.goto(url);
            await page.waitForSelector("body.ready");
            return page.$eval("#bbtnCalcStart .caption", (c) => c.textContent);
        };
        assert.equal(await caption(Address), "Start!");
        assert.equal(await caption(`${Address}?lang=ru`), "Старт!");
        assert.equal(await caption(Address), "Старт!");
        assert.equal(await caption(`${Address}?lang=en`), "Start!");
        assert.equal(await caption(Address), "Start!");
        await page.evaluate(() => window.localStorage.clear());
        await page.close();
    });
});
