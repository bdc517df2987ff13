// What the user's input does while a run goes on (rules/RunInput.h): the
// entries and the method are held and say so, the charts answer, Esc goes to
// the innermost open thing before it ends the run, and only a press of its
// own stops the run.
import {after, before, describe, test} from "./browser.mjs";
import assert from "node:assert/strict";
import {LaunchBrowser, OpenPage, WaitPressCounts, WaitRunEnd} from "./browser.mjs";

let browser;
before(async () => { browser = await LaunchBrowser(); });
after(async () => { await browser.close(); });

// A run that goes on until it is stopped.
async function LongRunEntries(page) {
    await page.evaluate(() => {
        Page.parts.edLocDifParam.value = "1E-16";
        Page.parts.cspedStepsNum.value = "1000000000";
    });
}

const Running = (page) => page.evaluate(() => ({running: Page.running, stopCause: Page.stopCause}));
const GoingOn = {running: true, stopCause: null};

async function EndRun(page) {
    await page.evaluate(() => StopRun(StopCauses.escKey));
    await WaitRunEnd(page, 10000);
}

describe("input during a run", () => {
    test("the entries and the method are held, disabled for a screen reader too; the charts answer; nothing typed acts after", async () => {
        const page = await OpenPage(browser);
        await LongRunEntries(page);
        const held = await page.evaluate(() => Page.module.ccall("rk2_parts_held_during_run", "string", [], []).split("\n").filter(Boolean));
        const entries = held.filter((name) => name !== "rgrMetChoose");
        const texts = () => page.evaluate((names) => names.map((name) => Page.parts[name].value), entries);
        const before = await texts();
        const disabled = () => page.evaluate(() => [...document.querySelectorAll("#MForm input, #MForm button")]
            .filter((control) => control.disabled).map((control) => control.id).sort());
        assert.deepEqual(await disabled(), []);
        // Started with the focus in an entry (as run=1 does): the entry gives it up, and has it back after.
        await page.focus("#edY0");
        await page.evaluate(() => Page.parts.bbtnCalcStart.click());
        await page.waitForFunction(() => Page.steps > 100, {polling: 20});
        assert.deepEqual(await disabled(), [...entries, "cspedStepsNumUp", "cspedStepsNumDown", "rgrMetChoose0", "rgrMetChoose1"].sort());
        for (const name of ["edXmin", "cspedStepsNum", "rgrMetChoose1"]) {
            const node = await page.accessibility.snapshot({root: await page.$(`#${name}`), interestingOnly: false});
            assert.equal(node.disabled, true, name);
        }
        assert.equal(await page.$eval("#rgrMetChoose", (group) => group.getAttribute("aria-disabled")), "true");
        // What a user types or clicks there goes nowhere, now or later.
        await page.click("#edParamA");
        await page.keyboard.type("777");
        await page.click("#rgrMetChoose1");
        await page.click("#cspedStepsNumUp");
        await page.keyboard.press("Enter");
        assert.deepEqual(await texts(), before);
        assert.equal(await page.evaluate(() => Page.parts.rgrMetChoose1.checked), false);
        await EndRun(page);
        assert.deepEqual(await disabled(), []);
        assert.deepEqual(await texts(), before);
        assert.equal(await page.evaluate(() => Page.parts.rgrMetChoose0.checked), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), "edY0");
        assert.equal(await page.$eval("#rgrMetChoose", (group) => group.getAttribute("aria-disabled")), "false");
        assert.equal(await page.evaluate(() => Page.running), false, "something pressed during the run started another");
        // The charts' gestures work during a run: a drag towards the lower right zooms.
        await page.click("#bbtnCalcStart");
        await page.waitForFunction(() => Page.steps > 100, {polling: 20});
        const box = await (await page.$("#chartPath")).boundingBox();
        await page.mouse.move(box.x + 300, box.y + 60);
        await page.mouse.down();
        await page.mouse.move(box.x + 520, box.y + 180, {steps: 3});
        await page.mouse.up();
        assert.equal(await page.evaluate(() => Page.charts.chartPath.Zoomed()), true);
        await EndRun(page);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("Esc closes the innermost open thing (a chart's menu, a box; About keeps it); with nothing open it ends the run", async () => {
        const page = await OpenPage(browser);
        await LongRunEntries(page);
        await page.evaluate(() => { navigator.clipboard.writeText = async () => {}; });
        await page.click("#bbtnCalcStart");
        await page.waitForFunction(() => Page.steps > 100, {polling: 20});
        // A chart's menu, and the picture formats' menu it leads to.
        await page.focus("#chartPath");
        await page.keyboard.press("ContextMenu");
        await page.waitForSelector("#popupMenu");
        // The run's data and its attempts are saved once the run is over.
        const itemsDisabled = () => page.$$eval("#popupMenu [role=menuitem]", (items) => items.map((i) => i.getAttribute("aria-disabled")));
        assert.deepEqual(await itemsDisabled(), [null, null, "true", "true", null, "true"], "the menu during a run");
        await page.keyboard.press("Escape");
        assert.equal(await page.$("#popupMenu"), null, "the menu stays open");
        assert.deepEqual(await Running(page), GoingOn, "Esc in a chart's menu");
        await page.keyboard.press("ContextMenu");
        await (await page.waitForSelector("#popupMenu [role=menuitem]::-p-text(Сохранить рисунок…)")).click();
        await page.waitForSelector("#popupMenu [role=menuitem]::-p-text(Рисунок PNG)");
        await page.keyboard.press("Escape");
        assert.equal(await page.$("#popupMenu"), null);
        assert.deepEqual(await Running(page), GoingOn, "Esc in the picture formats' menu");
        // A message box, opened from the menu during the run.
        await page.keyboard.press("ContextMenu");
        await (await page.waitForSelector("#popupMenu [role=menuitem]::-p-text(Ссылка на эти данные)")).click();
        await page.waitForSelector(".dialog.message");
        await page.keyboard.press("Escape");
        assert.equal(await page.$(".dialog.message"), null, "Esc does not close the box");
        assert.deepEqual(await Running(page), GoingOn, "Esc in a box");
        // About keeps Esc and stays open; Enter closes it.
        await page.keyboard.press("F1");
        await page.waitForSelector(".dialog.about");
        await page.keyboard.press("Escape");
        assert.notEqual(await page.$(".overlay .dialog.about"), null, "Esc closed About");
        assert.deepEqual(await Running(page), GoingOn, "Esc in About");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => !document.querySelector(".overlay"));
        assert.deepEqual(await Running(page), GoingOn, "Enter in About");
        // Nothing open now: Esc ends the run.
        await page.keyboard.press("Escape");
        await WaitRunEnd(page, 10000);
        assert.match(await page.$eval("#runAnnouncement", (r) => r.textContent), /^Расчёт остановлен клавишей Esc\./);
        await page.focus("#chartPath");
        await page.keyboard.press("ContextMenu");
        await page.waitForSelector("#popupMenu");
        assert.deepEqual(await itemsDisabled(), [null, null, null, null, null, "true"], "the menu after the run");
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test("only a press of its own stops the run: not the second click of the double click that started it, nor a held Enter", async () => {
        const page = await OpenPage(browser);
        await LongRunEntries(page);
        await page.click("#bbtnCalcStart", {count: 2});
        assert.deepEqual(await Running(page), GoingOn, "the double click's second click");
        await WaitPressCounts(page);
        await page.click("#bbtnCalcStart");
        await WaitRunEnd(page, 10000);
        assert.match(await page.$eval("#runAnnouncement", (r) => r.textContent), /^Расчёт остановлен кнопкой «Стоп»\./);

        // Enter held on the button: it starts a run, and its repeats neither stop it nor start another.
        await page.focus("#bbtnCalcStart");
        await page.keyboard.down("Enter");
        assert.deepEqual(await Running(page), GoingOn, "Enter pressed");
        await WaitPressCounts(page);
        for (let i = 0; i < 5; i++) await page.keyboard.down("Enter");  // the key's repeats
        assert.deepEqual(await Running(page), GoingOn, "Enter's repeats");
        await EndRun(page);
        await page.keyboard.down("Enter");
        assert.equal(await page.evaluate(() => Page.running), false, "a repeat after the run started another");
        await page.keyboard.up("Enter");
        await page.keyboard.press("Enter");
        assert.deepEqual(await Running(page), GoingOn, "Enter pressed again");
        await WaitPressCounts(page);
        await page.keyboard.press("Enter");
        await WaitRunEnd(page, 10000);
        assert.match(await page.$eval("#runAnnouncement", (r) => r.textContent), /^Расчёт остановлен кнопкой «Стоп»\./);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
