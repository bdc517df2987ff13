// Figures of the browser edition (not a test: it prints, bench/RESULTS.md
// keeps them). On a shared machine every figure is a median of several
// rounds, native and WebAssembly taken in turns, with the load average.
// 1. The engine in WebAssembly against the native software extended type, side
//    by side: the engine corpus (410 runs, 248,356 attempts; a process each,
//    node's start and the module's compilation included, and the runs alone
//    by the corpus's own clock), and one long run of
//    1,000,000 attempts through rk2trace --summary (rk2trace_soft natively),
//    where they count for little. Wall and processor time.
// 2. A run of 105,111 accepted steps live in headless chromium, a fresh page
//    each round: from the click to the last report drawn (the run ended and
//    every chart showing all of it), the engine's share in its worker, and how
//    long typed keys waited for the page meanwhile. The click comes once the
//    worker's engine and the charts have warmed up, as a user's does after typing the entries.
//
//    Beside each round, rk2trace_soft on the same entries (its whole output,
//    and --summary): the live run's goal is at most 4 x the native program,
//    no task on the page over 50 ms and every key answered within 100 ms.
//
//   node web/bench.mjs [ROUNDS] [live] [--busy]   (after scripts/build-web.sh and a native build
//                                  of engine_corpus_soft and rk2trace_soft; "live": the live run only;
//                                  --busy: one core kept busy by another process all along)
// RK2_WASM_BUILD and RK2_WEB_DIR measure another build-wasm/ and build/web/.
import {execFileSync, spawn} from "node:child_process";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {LaunchBrowser, OpenPage, WaitRunEnd} from "./tests/browser.mjs";

const root = fileURLToPath(new URL("..", import.meta.url));
const options = process.argv.slice(2).filter((a) => a.startsWith("--"));
const words = process.argv.slice(2).filter((a) => !a.startsWith("--"));
const rounds = Number(words[0] || 5);
const liveOnly = words[1] === "live";
// Another process that keeps one core busy, as another user's build would.
const busy = options.includes("--busy")
    ? spawn(process.execPath, ["-e", "for (;;) {}"], {stdio: "ignore"}) : null;
process.on("exit", () => busy?.kill());
const build = (...parts) => path.join(root, ...parts);
const wasmBuild = process.env.RK2_WASM_BUILD || build("build-wasm");  // another WebAssembly build to measure

const Median = (values) => values.length ? [...values].sort((a, b) => a - b)[values.length >> 1] : NaN;
const Load = () => os.loadavg().map((l) => l.toFixed(1)).join(", ");

// Wall and processor time of one program, its output checked against the
// other's; engine: the time its runs took by its own count ("# the runs took
// N ms" on the standard error), where it gives one.
function Timed(command, args) {
    const started = process.hrtime.bigint();
    // bash's times: the processor time of its children, user and system.
    const out = execFileSync("bash", ["-c", '"$@" 2>&1 | tail -n 2; times', "timed", command, ...args],
                             {encoding: "utf8", stdio: ["ignore", "pipe", "inherit"]});
    const wall = Number(process.hrtime.bigint() - started) / 1e6;
    const lines = out.trim().split("\n");
    const seconds = (text) => text.split(/\s+/).map((t) => {
        const [, m, s] = t.match(/(\d+)m([\d.]+)s/);
        return Number(m) * 60 + Number(s);
    });
    const [user, system] = seconds(lines.at(-1));
    const took = lines.at(-3).match(/^# the runs took ([\d.]+) ms$/);
    return {wall, cpu: (user + system) * 1000, engine: took ? Number(took[1]) : NaN, last: took ? lines.at(-4) : lines.at(-3)};
}

function SideBySide(what, native, wasm) {
    const n = [], w = [];
    for (let i = 0; i < rounds; i++) {
        n.push(Timed(...native));
        w.push(Timed(...wasm));
        if (n.at(-1).last !== w.at(-1).last) throw new Error(`${what}: the outputs differ:\n${n.at(-1).last}\n${w.at(-1).last}`);
    }
    const figure = (list, key) => Median(list.map((r) => r[key]));
    const [nw, ww, nc, wc] = [figure(n, "wall"), figure(w, "wall"), figure(n, "cpu"), figure(w, "cpu")];
    console.log(`${what}: native software type ${nw.toFixed(0)} ms (processor ${nc.toFixed(0)} ms), `
                + `WebAssembly under node ${ww.toFixed(0)} ms (processor ${wc.toFixed(0)} ms): `
                + `${(nw / ww).toFixed(2)} x native (processor time ${(nc / wc).toFixed(2)} x)`);
    const [ne, we] = [figure(n, "engine"), figure(w, "engine")];
    if (ne === ne) console.log(`${what}, the runs alone (the program's own count, without the process's start): native `
                               + `${ne.toFixed(0)} ms, WebAssembly ${we.toFixed(0)} ms: ${(ne / we).toFixed(2)} x native`);
}

console.log(`${rounds} rounds; load average ${Load()} (1, 5, 15 minutes) on ${os.cpus().length} processors`
            + (busy ? "; one core kept busy by another process" : ""));
if (!liveOnly) {
SideBySide("engine corpus", [build("build/tests/engine/engine_corpus_soft"), ["--time"]],
           [process.execPath, [path.join(wasmBuild, "tests/engine/engine_corpus.js"), "--time"]]);
const longRun = ["--a", "0.001", "--xmin", "-1e30", "--xmax", "1e30", "--ymin", "-1e30", "--ymax", "1e30", "--time", "1e30",
                 "--tol", "1e-10", "--steps", "1000000", "--summary"];
SideBySide("long run (1,000,000 attempts)", [build("build/rk2trace/rk2trace_soft"), longRun],
           [process.execPath, [path.join(wasmBuild, "rk2trace/rk2trace.js"), ...longRun]]);
console.log(`load average ${Load()}`);
}

// The live run's entries: the defaults with these two, for rk2trace as for the page.
const liveEntries = {edLocDifParam: ["--tol", "3E-14", "3e-14"], cspedStepsNum: ["--steps", "1000000000", "1000000000"]};
const liveArgs = Object.values(liveEntries).flatMap(([option, , value]) => [option, value]);
const runs = [];
for (let i = 0; i < rounds; i++) {
    const full = Timed(build("build/rk2trace/rk2trace_soft"), liveArgs);  // every step printed, into a pipe
    const summary = Timed(build("build/rk2trace/rk2trace_soft"), [...liveArgs, "--summary"]);
    const browser = await LaunchBrowser();
    const page = await OpenPage(browser);
    for (const [name, [, text]] of Object.entries(liveEntries)) await page.$eval(`#${name}`, (e, t) => { e.value = t; }, text);
    await page.waitForFunction(() => Page.engineWarm !== false && Page.chartsWarm !== false, {timeout: 30000, polling: 50});  // (a page without the warm-up: at once)
    await page.evaluate(() => {
        // The click's own time, and the last chart frame's end: the last point is drawn by then.
        document.getElementById("bbtnCalcStart").addEventListener("click", (e) => { window.clickedAt = e.timeStamp; }, true);
        const paint = TChart.PaintFrame;
        TChart.PaintFrame = () => {
            paint();
            window.paintedAt = performance.now();
        };
        window.inputDelays = [];
        window.longestTask = 0;  // the longest any input could have waited
        window.longTasks = 0;  // tasks over 50 ms
        document.getElementById("edX0").addEventListener("keydown", (e) => inputDelays.push(performance.now() - e.timeStamp));
        new PerformanceObserver((list) => {
            for (const task of list.getEntries()) {
                longestTask = Math.max(longestTask, task.duration);
                longTasks++;
            }
        }).observe({type: "longtask"});
    });
    await page.click("#bbtnCalcStart");
    await page.focus("#edX0");
    // A key every 50 ms, not waiting for the page to answer the one before.
    const typing = setInterval(() => page.keyboard.press("End").catch(() => {}), 50);
    await WaitRunEnd(page);
    await page.waitForFunction(() => TChart.AllDrawn(), {polling: "raf", timeout: 30000});
    clearInterval(typing);
    const run = await page.evaluate(() => {
        const ended = Page.runStarted + Page.lastRun.milliseconds;
        return {...Page.lastRun, milliseconds: Math.max(ended, window.paintedAt || 0) - clickedAt,
                delays: inputDelays, longestTask, longTasks};
    });
    run.longest = Math.max(0, ...run.delays);
    run.native = full.wall;
    run.nativeSummary = summary.wall;
    runs.push(run);
    console.log(`live run ${i + 1}: ${run.steps} accepted steps in ${(run.milliseconds / 1000).toFixed(2)} s `
                + `(engine in its worker ${(run.engineMilliseconds / 1000).toFixed(2)} s); ${run.delays.length} keys, `
                + `longest wait ${run.longest.toFixed(0)} ms; longest task on the page ${run.longestTask.toFixed(0)} ms (${run.longTasks} over 50 ms); `
                + `rk2trace_soft ${(run.native / 1000).toFixed(2)} s (--summary ${(run.nativeSummary / 1000).toFixed(2)} s): `
                + `${(run.milliseconds / run.native).toFixed(2)} x; load average ${Load()}`);
    await browser.close();
}
const all = runs.flatMap((r) => r.delays);
console.log(`live run in chromium, medians of ${rounds}: ${(Median(runs.map((r) => r.milliseconds)) / 1000).toFixed(2)} s `
            + `(engine ${(Median(runs.map((r) => r.engineMilliseconds)) / 1000).toFixed(2)} s); longest key wait `
            + `${Median(runs.map((r) => r.longest)).toFixed(0)} ms (of all ${all.length} keys: median `
            + `${Median(all).toFixed(0)} ms, longest ${Math.max(...all).toFixed(0)} ms); longest task on the page `
            + `${Median(runs.map((r) => r.longestTask)).toFixed(0)} ms (longest of all ${Math.max(...runs.map((r) => r.longestTask)).toFixed(0)} ms, `
            + `${runs.reduce((n, r) => n + r.longTasks, 0)} tasks over 50 ms); rk2trace_soft ${(Median(runs.map((r) => r.native)) / 1000).toFixed(2)} s `
            + `(--summary ${(Median(runs.map((r) => r.nativeSummary)) / 1000).toFixed(2)} s); the page at `
            + `${Median(runs.map((r) => r.milliseconds / r.native)).toFixed(2)} x rk2trace_soft (median of the rounds' ratios, `
            + `worst ${Math.max(...runs.map((r) => r.milliseconds / r.native)).toFixed(2)} x); load average ${Load()}`);
busy?.kill();
