// Figures of the browser edition (not a test: it prints, bench/RESULTS.md
// keeps them).
// 1. The engine in WebAssembly against the native software extended type, side
//    by side: the engine corpus (410 runs, 248,356 attempts) under node and
//    natively, best of three each.
// 2. A run of about 100,000 accepted steps live in headless chromium: from the
//    click to the last report drawn, and how long typed keys waited for the
//    page meanwhile.
import {execFileSync} from "node:child_process";
import path from "node:path";
import {LaunchBrowser, OpenPage, WaitRunEnd} from "./tests/browser.mjs";

const root = path.resolve(import.meta.dirname, "..");
const nativeSoft = process.env.RK2_NATIVE_CORPUS || path.join(root, "build/tests/engine/engine_corpus_soft");
const wasmCorpus = path.join(root, "build-wasm/tests/engine/engine_corpus.js");

function Best(command, args) {
    let best = Infinity;
    for (let i = 0; i < 3; i++) {
        const started = process.hrtime.bigint();
        execFileSync(command, args, {stdio: ["ignore", "ignore", "inherit"]});
        best = Math.min(best, Number(process.hrtime.bigint() - started) / 1e6);
    }
    return best;
}

const native = Best(nativeSoft, []);
const wasm = Best(process.execPath, [wasmCorpus]);
console.log(`engine corpus: native software type ${native.toFixed(0)} ms, WebAssembly under node ${wasm.toFixed(0)} ms, `
            + `WebAssembly at ${(native / wasm).toFixed(2)} x native`);

const browser = await LaunchBrowser();
const page = await OpenPage(browser);
await page.$eval("#edLocDifParam", (e) => { e.value = "3E-14"; });
await page.$eval("#cspedStepsNum", (e) => { e.value = "1000000000"; });
await page.evaluate(() => {
    window.inputDelays = [];
    document.getElementById("edX0").addEventListener("keydown", (e) => inputDelays.push(performance.now() - e.timeStamp));
});
await page.click("#bbtnCalcStart");
await page.focus("#edX0");
while (await page.evaluate(() => Page.running)) {
    await page.keyboard.press("End");
    await new Promise((done) => setTimeout(done, 50));
}
await WaitRunEnd(page);
const run = await page.evaluate(() => ({...Page.lastRun, delays: inputDelays}));
const delays = run.delays.sort((a, b) => a - b);
console.log(`live run in chromium: ${run.steps} accepted steps in ${(run.milliseconds / 1000).toFixed(2)} s `
            + `(engine in its worker ${(run.engineMilliseconds / 1000).toFixed(2)} s); `
            + `${delays.length} keys typed meanwhile, waiting at most ${delays.at(-1).toFixed(0)} ms `
            + `(median ${delays[delays.length >> 1].toFixed(0)} ms)`);
await browser.close();
